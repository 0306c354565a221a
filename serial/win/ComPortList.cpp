// The machine's COM ports on Windows: SetupAPI lists each port's device with its description
// and hardware id (the USB vendor and product); ports that a driver registered without a
// device (Wine's mapped ports, some virtual ports) are found in the registry's SERIALCOMM map
// and listed without a description.

#include "serial/ComPortNames.h"
#include "serial/PortList.h"

#include <QSet>

#include <algorithm>

#include <windows.h>
// initguid.h first: devguid.h then defines the ports class's GUID here.
#include <initguid.h>

#include <devguid.h>
#include <setupapi.h>

namespace {

QString deviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property)
{
    wchar_t buffer[512] = {};
    DWORD size = 0;
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr,
                                           reinterpret_cast<BYTE*>(buffer), sizeof buffer - 2,
                                           &size))
        return {};
    // A multi-string (the hardware ids) ends at its first string, the most specific one.
    return QString::fromWCharArray(buffer);
}

QString registryText(HKEY key, const wchar_t* name)
{
    wchar_t buffer[256] = {};
    DWORD size = sizeof buffer - 2;
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) !=
            ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return QString::fromWCharArray(buffer);
}

void addDevicePorts(QList<PortEntry>& ports)
{
    HDEVINFO devices =
        SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof device;
    for (DWORD index = 0; SetupDiEnumDeviceInfo(devices, index, &device); ++index) {
        HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV,
                                        KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        const QString name = registryText(key, L"PortName");
        RegCloseKey(key);
        // The ports class also holds printer ports (LPT1).
        if (ComPortNames::number(name) == 0)
            continue;
        PortEntry entry;
        entry.name = name;
        entry.description = deviceProperty(devices, device, SPDRP_FRIENDLYNAME);
        if (entry.description.isEmpty())
            entry.description = deviceProperty(devices, device, SPDRP_DEVICEDESC);
        entry.usbIds = ComPortNames::usbIds(deviceProperty(devices, device, SPDRP_HARDWAREID));
        ports.append(entry);
    }
    SetupDiDestroyDeviceInfoList(devices);
}

void addMappedPorts(QList<PortEntry>& ports)
{
    HKEY map = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ,
                      &map) != ERROR_SUCCESS)
        return;
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256] = {};
        DWORD valueNameSize = 255;
        wchar_t data[64] = {};
        DWORD dataSize = sizeof data - 2;
        DWORD type = 0;
        if (RegEnumValueW(map, index, valueName, &valueNameSize, nullptr, &type,
                          reinterpret_cast<BYTE*>(data), &dataSize) != ERROR_SUCCESS)
            break;
        const QString name = QString::fromWCharArray(data);
        if (type != REG_SZ || ComPortNames::number(name) == 0)
            continue;
        const bool listed = std::any_of(ports.cbegin(), ports.cend(), [&](const PortEntry& port) {
            return port.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            ports.append(PortEntry{name, {}, {}});
    }
    RegCloseKey(map);
}

} // namespace

QList<PortEntry> PortList::machinePorts()
{
    QList<PortEntry> ports;
    addDevicePorts(ports);
    addMappedPorts(ports);
    std::sort(ports.begin(), ports.end(), [](const PortEntry& left, const PortEntry& right) {
        return ComPortNames::number(left.name) < ComPortNames::number(right.name);
    });
    return ports;
}
