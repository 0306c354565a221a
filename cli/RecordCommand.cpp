// record: a service record of the beacon on the port, as a PDF with the same content in HTML.
#include "cli/AdminPasswordInput.h"
#include "cli/BeaconReading.h"
#include "cli/Commands.h"
#include "cli/TerminalPrompts.h"
#include "core/ConfigSession.h"
#include "record/ServiceRecord.h"
#include "record/TechnicianSetting.h"

int runRecord(const CliOptions& options, Console& console)
{
    if (options.deviceInfo) {
        QString error;
        if (!adminPasswordAccepted(options.adminPasswordFile, &error)) {
            console.message(QStringLiteral("Admin command refused: ") + error + QLatin1Char('.'));
            return ExitCode::BadInput;
        }
    }
    TerminalPrompts prompts(console);
    BeaconLine line(console);
    if (!line.openFor(options.port))
        return ExitCode::PortFailed;

    ServiceRecord record;
    record.toolVersion = QStringLiteral(ORVALO_VERSION);
    record.port = options.port;
    record.technician =
        options.technician.isEmpty() ? TechnicianSetting::load() : options.technician;

    MmsiScan scan(line.port(), prompts);
    QObject::connect(&scan, &MmsiScan::logLine, &scan,
                     [&console](const QString& text) { console.detail(text); });
    BeaconReading reading;
    const int code = readBeacon(line, scan, console, &reading);
    if (code != ExitCode::Done)
        return code;
    record.ownMmsi = reading.ownMmsi;
    record.firmwareVersion = reading.dialect.version();
    record.ships = reading.ships;
    record.jobs.append({QDateTime::currentDateTimeUtc(), QStringLiteral("Load"),
                        QStringLiteral("Own MMSI and ship MMSIs read"), true});

    if (options.deviceInfo) {
        ConfigSession session(line.port(), prompts);
        const DeviceRead read = readDeviceInformation(line, session, console, options.timeoutMs);
        if (read == DeviceRead::Interrupted) {
            console.message(QStringLiteral("Interrupted."));
            return ExitCode::Interrupted;
        }
        if (read == DeviceRead::Read) {
            const DeviceInformation& device = session.deviceInformation();
            record.device = ServiceRecord::DeviceInformation{
                device.partNumber,      device.hardwareRevision, device.bootloaderVersion,
                device.softwareVersion, device.productionDate,   device.serialNumber};
            record.jobs.append({QDateTime::currentDateTimeUtc(),
                                QStringLiteral("Device information"),
                                QStringLiteral("Device information read"), true});
        } else {
            console.message(QStringLiteral("No device information from the beacon: the record "
                                           "is written without it."));
            record.jobs.append({QDateTime::currentDateTimeUtc(),
                                QStringLiteral("Device information"),
                                QStringLiteral("No device information from the beacon"), false});
        }
    }
    line.close();

    record.createdUtc = QDateTime::currentDateTimeUtc();
    QString error;
    if (!writeServiceRecord(record, options.out, &error)) {
        console.message(error);
        return ExitCode::BadInput;
    }
    console.result(QStringLiteral("Service record written: %1 and %2")
                       .arg(options.out, serviceRecordHtmlPath(options.out)));
    if (console.verbose())
        console.detail(serviceRecordText(record));
    return ExitCode::Done;
}
