#include "app/StartupStyle.h"

#include <QDateTime>
#include <QFileInfo>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmapCache>
#include <QPointer>

namespace {

// A standard icon of a style, asked of that style the first time it is needed.
class DeferredStandardIcon : public QIconEngine {
public:
    DeferredStandardIcon(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style), m_which(which)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // `size` is in device pixels; the icon is asked in the widget's.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return m_made ? m_icon.isNull() : m_style.isNull(); }
    QIconEngine* clone() const override
    {
        auto* copy = new DeferredStandardIcon(m_style, m_which);
        copy->m_icon = m_icon;
        copy->m_made = m_made;
        return copy;
    }

private:
    const QIcon& icon()
    {
        if (!m_made) {
            m_made = true;
            if (m_style)
                m_icon = m_style->standardIcon(m_which);
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_made = false;
    QIcon m_icon;
};

// A number as the pixmap cache's keys write it: its bytes in memory order, each as its low and
// then its high hex digit.
template <typename Number> QString keyDigits(Number number)
{
    static constexpr char Digits[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(&number);
    QString text;
    for (std::size_t i = 0; i < sizeof number; ++i) {
        text += QLatin1Char(Digits[bytes[i] & 0xf]);
        text += QLatin1Char(Digits[bytes[i] >> 4]);
    }
    return text;
}

} // namespace

const QString StartupStyle::GroupBoxFrameImage =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

QImage StartupStyle::readPng(const QString& fileName)
{
    QImageReader reader(fileName, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QString StartupStyle::pixmapCacheKey(const QString& fileName)
{
    // As QPixmap::load() makes it: the path, the file's time and size, and the pixel type of a
    // pixmap (0; a bitmap is 1).
    const QFileInfo file(fileName);
    return QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
           keyDigits(uint(file.lastModified().toSecsSinceEpoch())) +
           keyDigits(quint64(file.size())) + keyDigits(uint(0));
}

void StartupStyle::polish(QApplication* application)
{
    QProxyStyle::polish(application);
    if (baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return;
    const QImage frame = readPng(GroupBoxFrameImage);
    if (!frame.isNull())
        QPixmapCache::insert(pixmapCacheKey(GroupBoxFrameImage), QPixmap::fromImage(frame));
}

QIcon StartupStyle::standardIcon(StandardPixmap which, const QStyleOption* option,
                                 const QWidget* widget) const
{
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
        return QIcon(new DeferredStandardIcon(baseStyle(), which));
    return QProxyStyle::standardIcon(which, option, widget);
}
