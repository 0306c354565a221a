#include "demo/DemoBeacon.h"

#include "demo/DemoFirmware.h"
#include "demo/DemoUpdateFile.h"
#include "demo/InProcessBeaconEnd.h"
#include "firmware/UpdateFile.h"
#include "serial/DemoPortHook.h"
#include "sim/BeaconWireParser.h"

#include <QFile>

namespace {

// A field of the configuration record as text: its bytes up to the first zero.
QString recordText(const QByteArray& record, qsizetype offset, qsizetype size)
{
    QByteArray field = record.mid(offset, size);
    const qsizetype zero = field.indexOf('\0');
    if (zero >= 0)
        field.truncate(zero);
    return QString::fromLatin1(field);
}

} // namespace

DemoBeacon::DemoBeacon(QObject* parent)
    : QObject(parent), m_simulator(std::make_unique<InProcessBeaconEnd>(DemoPortHook::DemoPort))
{
    // A beacon as a dealer receives it: a German own MMSI that DK-Update will turn into a
    // man-overboard number, three motherships, current firmware.
    m_simulator.setGeneration(BeaconSimulator::Generation::Indexed);
    m_simulator.setSoftwareVersion(QStringLiteral("2.3"));
    m_simulator.setOwnMmsi(FirstOwnMmsi);
    BeaconSimulator::Ships ships;
    ships[0] = QStringLiteral("211220480");
    ships[1] = QStringLiteral("218004630");
    ships[2] = QStringLiteral("244690115");
    m_simulator.setShips(ships);

    BeaconSimulator::DeviceInfo info;
    info.partNo = QStringLiteral("PN-0117-A");
    info.hwRev = QStringLiteral("HW-03");
    info.blVer = QStringLiteral("1.4");
    info.swVer = QStringLiteral("2.3");
    info.date = QStringLiteral("DATE-140323");
    info.serial = QStringLiteral("SNR-100482731");
    m_simulator.setDeviceInfo(info);

    // A transfer that completes leaves the beacon running the demo update file's firmware.
    m_simulator.setFlashedVersion(QString::fromLatin1(DemoFirmwareVersion));

    // It needs no pacing of its own: its line carries bytes no faster than a real cable, in
    // both directions, so a transfer takes its real time.

    // Looked at after the simulator has answered the frame, when it has left the bootloader
    // if the frame ended the transfer.
    connect(&m_simulator, &BeaconSimulator::frameReceived, this, &DemoBeacon::onFrame,
            Qt::QueuedConnection);

    QFile demoFile(demoUpdateFilePath());
    if (demoFile.open(QIODevice::ReadOnly) && seekUpdateHeader(demoFile)) {
        m_demoHeader = demoFile.read(UpdateHeaderSize);
        m_demoImageSize = demoFile.size() - demoFile.pos();
    }
}

DemoBeacon::~DemoBeacon()
{
    if (m_offered)
        DemoPortHook::setProvider({});
}

QString DemoBeacon::portName()
{
    if (!m_simulator.isRunning() && !m_simulator.start())
        return {};
    return m_simulator.portName();
}

void DemoBeacon::setNumber(int number)
{
    m_simulator.setOwnMmsi(QString::number(FirstOwnMmsi.toLongLong() + number));
}

void DemoBeacon::offerInPortDialog()
{
    DemoPortHook::setProvider([this] { return portName(); });
    m_offered = true;
}

void DemoBeacon::onFrame(const QByteArray& keyword, const QByteArray& payload)
{
    if (keyword == "ConfigStart") {
        takeConfigRecord(payload);
        return;
    }
    if (keyword == "DataStart") {
        // Any other image ends with its first short block, as the simulator tells it apart.
        const bool demoImage = m_demoImageSize > 0 && payload == m_demoHeader;
        m_simulator.setImageSize(demoImage ? m_demoImageSize : 0);
    }
}

// The production configuration record: hardware revision (byte 0), serial number (1 to 9),
// model number (11 to 14), production date DDMMYY (16 to 21), then the CRC.
void DemoBeacon::takeConfigRecord(const QByteArray& record)
{
    if (record.size() != BeaconWireParser::ConfigRecordSize)
        return;
    BeaconSimulator::DeviceInfo info = m_simulator.deviceInfo();
    const int hardwareRevision = static_cast<unsigned char>(record[0]);
    info.hwRev = QStringLiteral("HW-%1").arg(hardwareRevision, 2, 10, QLatin1Char('0'));
    info.serial = QStringLiteral("SNR-") + recordText(record, 1, 9);
    // The part number keeps its variant suffix ("-A") after the model number.
    info.partNo = QStringLiteral("PN-") + recordText(record, 11, 4) + info.partNo.mid(7);
    info.date = QStringLiteral("DATE-") + recordText(record, 16, 6);
    m_simulator.setDeviceInfo(info);
}
