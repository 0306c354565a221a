#pragma once
// The application's style: the platform's own (or the one -style names), unchanged but for the
// menu bar's overflow arrow. Every menu bar makes that arrow's icon as it is made, and the
// platform style decodes its images there and then, which makes Qt look through all of its
// image format plugins and load them: work and memory before the main window is first shown,
// for an arrow that appears only when a window is too narrow for its menus. Here the arrow's
// icon is the platform style's own, decoded when it is first drawn or measured.
//
// The same look through the plugins comes with the first group box that Fusion (the style on
// Linux) draws: it draws their frames from an image in Qt's resources, loaded by file name.
// That image is decoded here as the PNG it is and put in Qt's pixmap cache where the loading
// looks first.

#include <QImage>
#include <QProxyStyle>

class StartupStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override;
    void polish(QApplication* application) override;
    using QProxyStyle::polish;

    // A PNG file decoded by Qt's own PNG reader. Left to find a reader by the file's name, Qt
    // would first load every image format plugin to ask it.
    static QImage readPng(const QString& fileName);
    // The key under which loading an image file by its name finds it in the pixmap cache.
    static QString pixmapCacheKey(const QString& fileName);
    // Fusion's group box frame.
    static const QString GroupBoxFrameImage;
};
