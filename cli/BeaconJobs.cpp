/*
 * Runs scans, updates and device-information reads as blocking calls on top of signals. Each
 * function connects signals or a line listener that note the result in local variables, starts the
 * job, and sits in waitUntil() until those variables or the line say it is over. How the job ended
 * is worked out only after the wait.
 */
#include "cli/BeaconJobs.h"

#include "cli/UpdateProgress.h"
#include "cli/Wait.h"
#include "codec/CodePage.h"

#include <QElapsedTimer>

#include <optional>

ScanRun runScan(BeaconLine& line, MmsiScan& scan, const std::function<bool()>& start)
{
    line.listen(QByteArrayLiteral("\r\n"),
                [&scan](const QByteArray& received) { scan.takeLine(received); });
    std::optional<MmsiScan::Outcome> outcome;
    // Connected before start(), so an end reported during the start is not missed. The handle is
    // kept because the scan outlives this call while `outcome` does not.
    const QMetaObject::Connection finished =
        QObject::connect(&scan, &MmsiScan::finished, &scan, [&outcome](MmsiScan::Outcome ended) {
            if (!outcome)
                outcome = ended;
        });
    ScanRun run;
    if (!start()) {
        QObject::disconnect(finished);
        run.end = JobEnd::Refused;
        return run;
    }
    const WaitResult waited = waitUntil([&] { return outcome.has_value() || line.lost(); });
    // Comes before scan.stop(), so a finished signal sent by the stop can no longer turn a lost or
    // interrupted scan into one with an outcome.
    QObject::disconnect(finished);
    // An outcome that has arrived counts even if Ctrl+C or a lost line came at the same moment.
    if (outcome) {
        run.outcome = *outcome;
        return run;
    }
    scan.stop();
    run.end = waited == WaitResult::Interrupted ? JobEnd::Interrupted : JobEnd::Lost;
    return run;
}

UpdateRun runUpdate(BeaconLine& line, Console& console, Prompts& prompts, const QString& file,
                    int timeoutMs)
{
    BootloaderSession session(line.port(), prompts);
    QObject::connect(&session, &BootloaderJob::logLine, &session, [&console](const QString& text) {
        for (const QString& part : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            console.detail(part);
    });
    UpdateProgress progress(console.progressStream(), UpdateProgress::stderrIsTerminal());
    QObject::connect(&session, &BootloaderSession::progressChanged, &session, [&] {
        if (session.updateFileOpen())
            progress.show(session.imageBytesSent(), session.imageSize());
    });
    std::optional<BootloaderSession::Outcome> outcome;
    QObject::connect(&session, &BootloaderSession::finished, &session,
                     [&outcome](BootloaderSession::Outcome ended) { outcome = ended; });
    line.listen(QByteArrayLiteral("\n"), [&session](const QByteArray& received) {
        session.takeLine(fromCodePage(received));
    });

    UpdateRun run;
    if (!session.start(file)) {
        run.end = JobEnd::Refused;
        return run;
    }
    // The bootloader paces the transfer; a step that waits for it and hears nothing for the
    // whole time means nobody is listening.
    BootloaderJob::Step step = session.step();
    QElapsedTimer sinceStep;
    sinceStep.start();
    bool silent = false;
    const WaitResult waited = waitUntil([&] {
        if (outcome || line.lost())
            return true;
        // Each change of step restarts the clock, and only the two waiting steps can run out. With
        // timeoutMs at 5000, a WaitNext that has lasted 5000 ms goes on, and one found at 5001 ms
        // ends the update.
        if (session.step() != step) {
            step = session.step();
            sinceStep.restart();
        } else if ((step == BootloaderJob::Step::WaitInitialized ||
                    step == BootloaderJob::Step::WaitNext) &&
                   sinceStep.elapsed() > timeoutMs) {
            silent = true;
            return true;
        }
        return false;
    });
    progress.finish();
    if (outcome) {
        run.outcome = *outcome;
        return run;
    }
    // Whatever was handed to the port goes out whole before it closes.
    session.endTransfer();
    // Asked first: silence and a lost line both end the wait through a true condition, so `waited`
    // alone cannot tell them apart.
    if (silent)
        run.end = JobEnd::NoAnswer;
    else if (waited == WaitResult::Interrupted)
        run.end = JobEnd::Interrupted;
    else
        run.end = JobEnd::Lost;
    return run;
}

DeviceRead readDeviceInformation(BeaconLine& line, ConfigSession& session, Console& console,
                                 int timeoutMs)
{
    // Empty while no device-information sentence has come, then whether the session found it
    // complete. Only the first such sentence is taken; later ones go to the detail output.
    std::optional<bool> complete;
    line.listen(QByteArrayLiteral("\n"), [&](const QByteArray& received) {
        const QString text = fromCodePage(received);
        // "$PQXY," then "BOO,DEV": anything else is not the answer to the reset.
        if (!complete && text.mid(6, 7) == QLatin1String("BOO,DEV"))
            complete = session.takeDeviceInformation(text);
        else
            console.detail(text.trimmed());
    });
    session.requestDeviceInformation();
    const WaitResult waited =
        waitUntil([&] { return complete.has_value() || line.lost(); }, timeoutMs);
    // Ctrl+C is asked about first here, so it wins even over a sentence that has just arrived.
    if (waited == WaitResult::Interrupted)
        return DeviceRead::Interrupted;
    // Covers both the timeout and a lost line, which the caller gets as the same NoAnswer.
    if (!complete)
        return DeviceRead::NoAnswer;
    return *complete ? DeviceRead::Read : DeviceRead::Incomplete;
}
