#include "serial/DemoPortHook.h"

#include <QCoreApplication>

namespace {

// One registration for the whole program; the dialog is static-called from the windows.
struct Registration {
    DemoPortHook::Provider provider;
    QString lastPortName;
};

Registration& registration()
{
    static Registration instance;
    return instance;
}

} // namespace

bool DemoPortHook::isDemoPort(const QString& portName)
{
    if (portName == DemoPort)
        return true;
    const QString prefix = DemoPort + QLatin1Char(' ');
    if (!portName.startsWith(prefix))
        return false;
    const QString number = portName.mid(prefix.size());
    return number.toInt() >= 2 && number == QString::number(number.toInt());
}

QString DemoPortHook::shownName(const QString& portName)
{
    return isDemoPort(portName) ? caption() : portName;
}

QString DemoPortHook::caption()
{
    return QCoreApplication::translate("DemoPortHook", "Demo beacon (simulated)");
}

void DemoPortHook::setProvider(Provider provider)
{
    registration().provider = std::move(provider);
    registration().lastPortName.clear();
}

bool DemoPortHook::isOffered()
{
    return static_cast<bool>(registration().provider);
}

QString DemoPortHook::portName()
{
    Registration& current = registration();
    if (!current.provider)
        return {};
    current.lastPortName = current.provider();
    return current.lastPortName;
}

QString DemoPortHook::keptName(const QString& portName)
{
    // A demo beacon's line is named neutrally already; the caption, from settings written in
    // any language, becomes that name again.
    if (portName == caption())
        return neutralName();
    return portName;
}

QString DemoPortHook::lastPortName()
{
    return registration().lastPortName;
}
