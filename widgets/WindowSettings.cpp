#include "widgets/WindowSettings.h"

#include "serial/DemoPortHook.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr char PortName[] = "Port/name";
constexpr char PortBaudRate[] = "Port/baudRate";
constexpr char PortDataBits[] = "Port/dataBits";
constexpr char PortParity[] = "Port/parity";
constexpr char PortStopBits[] = "Port/stopBits";
constexpr char PortFlowControl[] = "Port/flowControl";
constexpr char Geometry[] = "/geometry";
constexpr char Frame[] = "/frame";

// The same store as the admin password: the platform's own (the registry on Windows); tests
// point the default format at a file of their own.
QSettings userSettings()
{
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Orvalo"),
                     QStringLiteral("Orvalo"));
}

bool stored(QSettings& settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

// The kept number when it is one of `allowed`, else `fallback`.
int oneOf(const QSettings& settings, const char* key, std::initializer_list<int> allowed,
          int fallback)
{
    bool ok = false;
    const int value = settings.value(QLatin1String(key)).toInt(&ok);
    return ok && std::find(allowed.begin(), allowed.end(), value) != allowed.end() ? value
                                                                                   : fallback;
}

// A screen still shows the window when the middle of its title bar lies on one and at least
// half of the window is on that screen: the technician can see it and take hold of it.
bool shownOnAScreen(const QRect& frame)
{
    if (!frame.isValid())
        return false;
    const QPoint titleBar(frame.center().x(), frame.top() + 8);
    const qint64 area = qint64(frame.width()) * frame.height();
    const QList<QScreen*> screens = QGuiApplication::screens();
    return std::any_of(screens.begin(), screens.end(), [&](const QScreen* screen) {
        const QRect shown = screen->availableGeometry().intersected(frame);
        return shown.contains(titleBar) && 2 * qint64(shown.width()) * shown.height() >= area;
    });
}

} // namespace

std::optional<PortSettings> WindowSettings::lastPort()
{
    const QSettings settings = userSettings();
    const QString name = settings.value(QLatin1String(PortName)).toString();
    if (name.isEmpty())
        return std::nullopt;
    const PortSettings defaults;
    PortSettings port;
    // The demo beacon is kept by its name in every language; a setting kept by an earlier
    // version under the entry's caption of this language is the demo beacon too.
    port.portName = name == DemoPortHook::caption() ? DemoPortHook::neutralName() : name;
    bool ok = false;
    const qint32 baudRate = settings.value(QLatin1String(PortBaudRate)).toInt(&ok);
    port.baudRate = ok && baudRate > 0 ? baudRate : defaults.baudRate;
    port.dataBits = oneOf(settings, PortDataBits, {4, 5, 6, 7, 8}, defaults.dataBits);
    port.parity = Parity(oneOf(settings, PortParity,
                               {int(Parity::None), int(Parity::Even), int(Parity::Odd),
                                int(Parity::Space), int(Parity::Mark)},
                               int(defaults.parity)));
    port.stopBits = StopBits(oneOf(
        settings, PortStopBits,
        {int(StopBits::One), int(StopBits::OneAndHalf), int(StopBits::Two)},
        int(defaults.stopBits)));
    port.flowControl = FlowControl(oneOf(
        settings, PortFlowControl,
        {int(FlowControl::None), int(FlowControl::Hardware), int(FlowControl::Software)},
        int(defaults.flowControl)));
    return port;
}

bool WindowSettings::storeLastPort(const PortSettings& port)
{
    // The demo beacon's pseudo-terminal is a new one at every run: it is kept by the demo
    // beacon's name, the same in every language, which the next dialog preselects.
    QSettings settings = userSettings();
    settings.setValue(QLatin1String(PortName), DemoPortHook::keptName(port.portName));
    settings.setValue(QLatin1String(PortBaudRate), port.baudRate);
    settings.setValue(QLatin1String(PortDataBits), port.dataBits);
    settings.setValue(QLatin1String(PortParity), int(port.parity));
    settings.setValue(QLatin1String(PortStopBits), int(port.stopBits));
    settings.setValue(QLatin1String(PortFlowControl), int(port.flowControl));
    return stored(settings);
}

bool WindowSettings::storeGeometry(const QWidget& window, const char* windowKey)
{
    const QString key = QLatin1String(windowKey);
    QSettings settings = userSettings();
    settings.setValue(key + QLatin1String(Geometry), window.saveGeometry());
    settings.setValue(key + QLatin1String(Frame), window.frameGeometry());
    return stored(settings);
}

bool WindowSettings::restoreGeometry(QWidget& window, const char* windowKey)
{
    const QString key = QLatin1String(windowKey);
    const QSettings settings = userSettings();
    const QByteArray geometry = settings.value(key + QLatin1String(Geometry)).toByteArray();
    if (geometry.isEmpty() || !shownOnAScreen(settings.value(key + QLatin1String(Frame)).toRect()))
        return false;
    return window.restoreGeometry(geometry);
}
