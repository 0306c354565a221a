// A sample service record with the values of a typical visit to the bench, for the README's
// picture of it:
//
//   orvalo_service_record_sample <file.pdf>       (writes <file.pdf> and <file.html>)
//   pdftoppm -png -r 80 -singlefile <file.pdf> docs/screenshots/service-record
//
// The local-time line follows the time zone of the run (TZ=Europe/Berlin for the README).
#include "record/ServiceRecord.h"

#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

QDateTime utc(int hour, int minute, int second)
{
    return QDateTime(QDate(2024, 5, 6), QTime(hour, minute, second), Qt::UTC);
}

ServiceRecord sampleRecord()
{
    ServiceRecord record;
    record.createdUtc = utc(14, 3, 12);
    record.toolVersion = QStringLiteral("2.3.0");
    record.port = QStringLiteral("/dev/ttyUSB0");
    record.technician = QStringLiteral("Marta Kowalczyk");
    record.ownMmsi = QStringLiteral("972234567");
    record.firmwareVersion = QStringLiteral("2.3");
    record.ships[0] = QStringLiteral("211000001");
    record.ships[1] = QStringLiteral("232000004");
    record.ships[2] = QStringLiteral("366000007");
    record.device = ServiceRecord::DeviceInformation{
        QStringLiteral("OMB-100-02"), QStringLiteral("C"),          QStringLiteral("1.07"),
        QStringLiteral("2.3.0"),      QStringLiteral("2023-11-14"), QStringLiteral("OM23110471")};
    record.jobs = {
        {utc(13, 48, 31), QStringLiteral("Load"), QStringLiteral("Own MMSI and ship list read"),
         true},
        {utc(13, 55, 2), QStringLiteral("Save"),
         QStringLiteral("No answer from the beacon for ShipID #3"), false},
        {utc(14, 1, 47), QStringLiteral("Save"), QStringLiteral("Save verified"), true},
    };
    return record;
}

} // namespace

int main(int argc, char* argv[])
{
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: orvalo_service_record_sample <file.pdf>\n");
        return 2;
    }
    QString error;
    if (!writeServiceRecord(sampleRecord(), arguments.at(1), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::printf("%s\n%s\n", qPrintable(arguments.at(1)),
                qPrintable(serviceRecordHtmlPath(arguments.at(1))));
    return 0;
}
