// The service history: what recording a job costs, and how fast a search over a workshop's
// years of jobs answers.
//
// Recording: a HistoryRecorder on a SQLite file; each job (a Save with ships before and after)
// is recorded alone, as the windows and the command line record it: its result is made into an
// entry by JobHistory, which hands it to the recorder. The time runs from there to the
// recorder's stored() signal,
// which comes once the entry's transaction is committed to the disk (WAL, synchronous=FULL:
// the log is flushed to the disk before the commit returns). Next to it, the time record()
// holds the caller's thread: that, and only that, is what a Load pays, since the entry is
// recorded once the Load has ended and written on the recorder's own thread. Against the Load's
// floor (550 ms: 100 ms to the first tick, 50 ms after each of nine answers; a measured Load
// sits at its floor, see the table in README.md) it gives the Load's share.
//
// Searching: a history of 100 000 jobs on 20 000 beacons (five each over three years: a Load,
// a Save that changes a ship, a firmware update, device information, a Save), ships from a pool
// of 2 000, five firmware versions, a serial number per beacon. Each search runs on a warm
// connection; the median of its runs is printed.
//
// Usage: bench_history [jobs to record]   (default 300)

#include "bench/BenchTable.h"
#include "core/JobHistory.h"
#include "history/HistoryConnection.h"
#include "history/HistoryRecorder.h"
#include "history/HistorySearch.h"
#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr double DurableLimitMs = 5;
constexpr double LoadFloorMs = 100 + 9 * 50;
constexpr double LoadShareTarget = 1.01;
constexpr double SearchLimitMs = 50;
constexpr int Beacons = 20000;
constexpr int JobsPerBeacon = 5;
constexpr int ShipPool = 2000;
constexpr int SearchRuns = 21;

QString mmsi(int prefix, int number)
{
    return QStringLiteral("%1%2").arg(prefix).arg(number, 6, 10, QLatin1Char('0'));
}

HistoryEntry saveOn(int beacon, int job)
{
    HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::Save);
    entry.technician = QStringLiteral("Anna Berg");
    entry.port = QStringLiteral("/dev/ttyUSB0");
    entry.result = HistoryEntry::Result::Ok;
    entry.ownMmsiBefore = entry.ownMmsiAfter = mmsi(211, beacon);
    entry.firmwareBefore = entry.firmwareAfter = QStringLiteral("2.3");
    HistoryEntry::Ships ships;
    for (int slot = 0; slot < 4; ++slot)
        ships[size_t(slot)] = mmsi(244, (beacon * 7 + slot * 131 + job) % ShipPool);
    entry.shipsBefore = ships;
    ships[4] = mmsi(366, job);
    entry.shipsAfter = ships;
    return entry;
}

// The end of a Save that wrote four ships and a fifth.
ScanResult savedOn(int beacon, int job)
{
    const HistoryEntry entry = saveOn(beacon, job);
    ScanResult result;
    result.command = ScanResult::Command::Save;
    result.outcome = ScanResult::Outcome::Saved;
    result.ownMmsi = entry.ownMmsiAfter;
    result.firmwareVersion = entry.firmwareAfter;
    result.written.ownMmsi = entry.ownMmsiAfter;
    for (size_t slot = 0; slot < result.written.ships.size(); ++slot)
        result.written.ships[slot] = (*entry.shipsAfter)[slot];
    return result;
}

struct Recording {
    std::vector<double> durableMs;
    std::vector<double> callerUs;
};

std::optional<Recording> measureRecording(const QString& file, int jobs)
{
    QString error;
    const std::optional<HistoryLocation> location = HistoryLocation::fromText(file, &error);
    if (!location)
        return std::nullopt;
    HistoryRecorder recorder(HistoryRecorder::Setup::forLocation(*location));
    JobHistory history(&recorder);
    history.setTechnicianSource([] { return QStringLiteral("Anna Berg"); });
    Recording recording;
    QEventLoop loop;
    QUuid awaited;
    QObject::connect(&recorder, &HistoryRecorder::stored, &loop, [&](const QUuid& id) {
        if (id == awaited)
            loop.quit();
    });
    bool failed = false;
    QObject::connect(&recorder, &HistoryRecorder::problem, &loop, [&](const QString& message) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        failed = true;
        loop.quit();
    });
    // The first entry opens and makes the file: not counted.
    for (int job = -1; job < jobs && !failed; ++job) {
        const ScanResult result = savedOn(job + 1, job);
        QElapsedTimer clock;
        clock.start();
        awaited = history.recordScan(result, QStringLiteral("/dev/ttyUSB0")).id;
        const qint64 callerNs = clock.nsecsElapsed();
        QTimer::singleShot(10000, &loop, [&] {
            failed = true;
            loop.quit();
        });
        loop.exec();
        if (job >= 0) {
            recording.durableMs.push_back(double(clock.nsecsElapsed()) / 1e6);
            recording.callerUs.push_back(double(callerNs) / 1e3);
        }
    }
    if (failed)
        return std::nullopt;
    return recording;
}

// The workshop's years: five jobs per beacon, oldest first.
bool fillHistory(HistoryConnection& connection)
{
    HistoryStore store(connection);
    const QDateTime start(QDate(2023, 1, 2), QTime(8, 0), Qt::UTC);
    const char* const firmware[] = {"2.0", "2.1", "2.2", "2.3", "2.4"};
    QList<HistoryEntry> batch;
    for (int beacon = 0; beacon < Beacons; ++beacon) {
        const QString own = mmsi(211, beacon);
        const QString oldFirmware = QString::fromLatin1(firmware[beacon % 4]);
        const QString newFirmware = QString::fromLatin1(firmware[beacon % 4 + 1]);
        for (int job = 0; job < JobsPerBeacon; ++job) {
            HistoryEntry entry = saveOn(beacon, job);
            // Spread over three years, each beacon's jobs in order.
            entry.utc = start.addSecs(qint64(job) * 200 * 86400 + qint64(beacon) * 470);
            entry.firmwareBefore = entry.firmwareAfter = job < 2 ? oldFirmware : newFirmware;
            switch (job) {
            case 0:
                entry.job = HistoryEntry::Job::Load;
                entry.shipsBefore.reset();
                entry.ownMmsiBefore.clear();
                entry.firmwareBefore.clear();
                break;
            case 2:
                entry.job = HistoryEntry::Job::FirmwareUpdate;
                entry.firmwareBefore = oldFirmware;
                entry.shipsBefore.reset();
                entry.shipsAfter.reset();
                entry.updateFileName = QStringLiteral("orvalo-%1.qxy").arg(newFirmware);
                entry.updateFileVersion = newFirmware;
                break;
            case 3:
                entry.job = HistoryEntry::Job::DeviceInformation;
                entry.shipsBefore.reset();
                entry.shipsAfter.reset();
                entry.device = HistoryEntry::Device{
                    QStringLiteral("OMB-100"),
                    QStringLiteral("C"),
                    QStringLiteral("1.07"),
                    newFirmware,
                    QStringLiteral("2022-11"),
                    QStringLiteral("SN-%1").arg(beacon, 6, 10, QLatin1Char('0'))};
                break;
            default:
                break;
            }
            batch.append(entry);
        }
        if (batch.size() >= 1000) {
            QString error;
            if (!store.add(batch, HistoryStore::Sending::None, &error)) {
                std::fprintf(stderr, "%s\n", qPrintable(error));
                return false;
            }
            batch.clear();
        }
    }
    return batch.isEmpty();
}

struct Search {
    const char* name;
    std::function<qsizetype(QString*)> run; // the rows found
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const int jobs = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    const std::optional<Recording> recording =
        measureRecording(folder.filePath(QStringLiteral("recording.sqlite")), jobs);
    if (!recording) {
        std::fprintf(stderr, "recording failed\n");
        return 1;
    }
    const double durableMs = BenchTable::median(recording->durableMs);
    const double callerUs = BenchTable::median(recording->callerUs);
    char title[120];
    std::snprintf(title, sizeof title, "Service history: recording a job (median of %d)", jobs);
    BenchTable::head(title);
    BenchTable::limitRow("record() to durable on SQLite", durableMs, "ms", DurableLimitMs);
    BenchTable::ratioRow("Load + record() on its thread", LoadFloorMs + callerUs / 1000,
                         LoadFloorMs, "ms", LoadShareTarget, 3);
    std::vector<double> sorted = recording->durableMs;
    std::sort(sorted.begin(), sorted.end());
    BenchTable::note("to durable: fastest %.2f ms, 90th percentile %.2f ms, slowest %.2f ms",
                     sorted.front(), sorted[sorted.size() * 9 / 10], sorted.back());
    BenchTable::note("record() holds the caller %.1f us (median); a Load's floor is %.0f ms",
                     callerUs, LoadFloorMs);
    BenchTable::note("had the Load waited until its entry was durable: %.3f of its floor",
                     (LoadFloorMs + durableMs) / LoadFloorMs);

    // ---- Searching ------------------------------------------------------------------------
    const QString file = folder.filePath(QStringLiteral("workshop.sqlite"));
    QString error;
    QElapsedTimer clock;
    clock.start();
    {
        HistoryConnection connection;
        if (!connection.open(*HistoryLocation::fromText(file, &error), &error) ||
            !fillHistory(connection)) {
            std::fprintf(stderr, "filling the history: %s\n", qPrintable(error));
            return 1;
        }
    }
    const double fillSeconds = double(clock.elapsed()) / 1000;
    clock.restart();
    HistoryConnection connection;
    if (!connection.open(*HistoryLocation::fromText(file, &error), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    const double openMs = double(clock.nsecsElapsed()) / 1e6;
    const HistorySearch search(connection);
    const auto entries = [&search](HistoryQuery query) {
        return [&search, query](QString* failure) { return search.entries(query, failure).size(); };
    };
    const auto beacons = [&search](HistoryQuery query) {
        return [&search, query](QString* failure) { return search.beacons(query, failure).size(); };
    };
    HistoryQuery own;
    own.ownMmsi = mmsi(211, 12345);
    HistoryQuery ship;
    ship.shipMmsi = mmsi(244, 777);
    HistoryQuery serial;
    serial.serialNumber = QStringLiteral("SN-012345");
    HistoryQuery firmware;
    firmware.firmware = QStringLiteral("2.1");
    firmware.limit = 200;
    HistoryQuery anyShip;
    anyShip.anyOf = mmsi(244, 777);
    HistoryQuery everyBeacon;
    everyBeacon.limit = 200;
    HistoryQuery since;
    since.since = QDateTime(QDate(2025, 6, 1), QTime(0, 0), Qt::UTC);
    since.limit = 200;
    const std::vector<Search> searches = {
        {"own MMSI: its jobs", entries(own)},
        {"timeline of a beacon",
         [&](QString* failure) { return search.timeline(mmsi(211, 12345), failure).size(); }},
        {"ship MMSI: beacons, last job", beacons(ship)},
        {"one field, a ship: beacons", beacons(anyShip)},
        {"serial number: its jobs", entries(serial)},
        {"firmware: 200 newest beacons", beacons(firmware)},
        {"every beacon: 200 newest", beacons(everyBeacon)},
        {"since a date: 200 newest jobs", entries(since)},
    };
    std::snprintf(title, sizeof title,
                  "Service history: searches over %d jobs of %d beacons (median of %d)",
                  Beacons * JobsPerBeacon, Beacons, SearchRuns);
    BenchTable::head(title);
    for (const Search& each : searches) {
        std::vector<double> times;
        qsizetype rows = 0;
        for (int run = 0; run < SearchRuns; ++run) {
            QString failure;
            clock.restart();
            rows = each.run(&failure);
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (!failure.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", each.name, qPrintable(failure));
                return 1;
            }
        }
        BenchTable::limitRow(each.name, BenchTable::median(times), "ms", SearchLimitMs);
        BenchTable::note("%lld rows", static_cast<long long>(rows));
    }
    BenchTable::note("filling the history took %.1f s (batches of 1000 jobs); opening it %.0f ms "
                     "(with the integrity check)",
                     fillSeconds, openMs);
    return 0;
}
