// One bench of several writing into a shared history at once: records COUNT jobs through a
// HistoryRecorder as fast as it can, and ends once the shared database has every one of them
// (exit 0), or after two minutes (exit 1). Started twice at once by the PostgreSQL test.
//
//   history_write_jobs ADDRESS LOCAL_FILE COUNT BENCH

#include "history/HistoryRecorder.h"
#include "tests/support/TestSettings.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The settings remember the local file as healthy: this program's own, never the user's.
    QTemporaryDir settings;
    keepSettingsIn(settings.path());
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        std::fprintf(stderr, "usage: history_write_jobs ADDRESS LOCAL_FILE COUNT BENCH\n");
        return 2;
    }
    QString error;
    const std::optional<HistoryLocation> shared = HistoryLocation::fromText(arguments[1], &error);
    const std::optional<HistoryLocation> local = HistoryLocation::fromText(arguments[2], &error);
    const int count = arguments[3].toInt();
    if (!shared || !local || count <= 0) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 2;
    }
    HistoryRecorder::Setup setup;
    setup.local = *local;
    setup.shared = *shared;
    setup.retryIntervalMs = 200;
    HistoryRecorder recorder(setup);
    int sent = 0;
    QObject::connect(&recorder, &HistoryRecorder::sent, &application, [&] {
        if (++sent == count)
            application.exit(0);
    });
    QObject::connect(&recorder, &HistoryRecorder::unreachable, &application,
                     [](const QString& message, const QString& detail) {
                         std::fprintf(stderr, "%s (%s)\n", qPrintable(message), qPrintable(detail));
                     });
    QObject::connect(
        &recorder, &HistoryRecorder::problem, &application,
        [](const QString& message) { std::fprintf(stderr, "%s\n", qPrintable(message)); });
    QTimer::singleShot(120000, &application, [&] {
        std::fprintf(stderr, "only %d of %d jobs reached the shared history\n", sent, count);
        application.exit(1);
    });
    for (int job = 0; job < count; ++job) {
        HistoryEntry entry = HistoryEntry::forJob(HistoryEntry::Job::CrewRow);
        entry.bench = arguments[4];
        entry.result = HistoryEntry::Result::Ok;
        entry.ownMmsiAfter = QStringLiteral("2110%1").arg(job, 5, 10, QLatin1Char('0'));
        entry.shipsAfter =
            HistoryEntry::Ships{QStringLiteral("211220480"), QStringLiteral("218004630")};
        recorder.record(entry);
    }
    return application.exec();
}
