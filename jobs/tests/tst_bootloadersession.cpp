// The firmware update without a window: a BootloaderSession against a simulated beacon, judged
// by the bytes the beacon received, what the session logged, what it told the user and how it
// ended.
#include "jobs/BootloaderSession.h"
#include "tests/support/SessionBench.h"
#include "tests/support/UpdateFiles.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <functional>

using State = BootloaderSession::State;
using Start = BootloaderJob::Start;
using Outcome = BootloaderSession::Outcome;
using Kind = RecordingPrompts::Kind;

namespace {

const QString Confirmed = QStringLiteral("Update successfully finished.");
const QString NotConfirmed =
    QStringLiteral("The beacon did not confirm the update. Check its firmware version with Load.");
const QString WaitingLine = QStringLiteral("Waiting for the beacon to restart.");
const QString RestartingLine = QStringLiteral("$PQXY,BOO,Restarting*75");
const QString SilentText =
    QStringLiteral("The beacon's bootloader does not answer. Check the cable and the beacon's "
                   "power, then try again.");
const QString StoppedLine = QStringLiteral("Firmware update stopped by the user.");

// The session on the bench, which owns the port as the update window does: every received
// line goes to the update while it runs, and an update that ended lets go of the port. The
// state machine is ticked by hand unless a test is about time itself.
class UpdateBench : public SessionBench<BootloaderSession> {
public:
    UpdateBench() : SessionBench(LineEnding::Lf)
    {
        QObject::connect(&session, &BootloaderSession::finished, &session,
                         [this](const UpdateResult& result) {
                             outcomes.append(result.outcome);
                             results.append(result);
                             if (result.outcome != Outcome::Stopped)
                                 port.closeWhenSent();
                         });
        if (!open())
            qFatal("cannot open the simulator's port: %s", qPrintable(port.failureReason()));
    }

    QString writeFile(const QByteArray& bytes)
    {
        const QString path = folder.filePath(QStringLiteral("fw.qxy"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // "Start Update" with the timer left to the test.
    bool startByHand(const QString& path)
    {
        const bool started = session.start(path) == Start::Started;
        session.timer().stop();
        return started;
    }

    // A tick whenever the state has something to do, a short wait while it waits for an
    // answer, until `done` comes true (false when it did not in time).
    bool drive(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        return driveJob(done, {State::AwaitingInitialized, State::AwaitingAnswer}, timeoutMs);
    }
    bool driveToState(State state)
    {
        return drive([this, state] { return session.state() == state; });
    }
    // Drives into `state` and holds it there: where it waits for the bootloader, the beacon
    // falls silent before it would answer.
    bool reach(State state)
    {
        if (state == State::AwaitingInitialized) {
            beacon.setSilent(true);
        } else if (state == State::AwaitingAnswer) {
            QObject::connect(&beacon, &BeaconSimulator::frameReceived, &beacon,
                             [this] { beacon.setSilent(true); });
        }
        return state == State::Resetting || driveToState(state);
    }
    // Until the update has ended.
    bool driveToEnd()
    {
        return drive([this] { return !outcomes.isEmpty(); });
    }

    // Ended and let go of everything: file, timer, line and (as its owner does) the port. A
    // confirmed update leaves its progress full, any other end at the start.
    bool cleanedUp()
    {
        const int progress = !outcomes.isEmpty() && outcomes.last() == Outcome::Confirmed
                                 ? session.progressMaximum()
                                 : 0;
        return QTest::qWaitFor([this] { return !port.isOpen(); }, 5000) &&
               !session.updateFileOpen() && session.state() == State::Done &&
               !session.timer().isActive() && session.progress() == progress &&
               !link.lines().isHeld();
    }

    QTemporaryDir folder;
    QList<Outcome> outcomes;
    QList<UpdateResult> results;
};

} // namespace

class TestBootloaderSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void updateReachesTheBeaconByteForByte_data();
    void updateReachesTheBeaconByteForByte();
    void repeatSendsTheSameFrameAgain_data();
    void repeatSendsTheSameFrameAgain();
    void errorCancelsAndNextTickLetsGo();
    void secondInitializedSendsNothing();
    void restartingAnswer_data();
    void restartingAnswer();
    void restartWait_data();
    void restartWait();
    void startingAgainBeginsFromTheHeader();
    void lastBlockSurvivesTheClose();
    void pacedUpdateDeliversTheLastFrameWhole();
    void framesFollowTheirAnswersAtOnce();
    void tickDoesNothingWhilePortClosed();
    void writeFailureStopsTheUpdate_data();
    void writeFailureStopsTheUpdate();
    void silentBootloaderEndsTheWait_data();
    void silentBootloaderEndsTheWait();
    void stopBeforeTheNextFrame_data();
    void stopBeforeTheNextFrame();
    void unexpectedAnswers_data();
    void unexpectedAnswers();
    void firmwareAfterIsWhatTheBeaconReports_data();
    void firmwareAfterIsWhatTheBeaconReports();
};

// ---- The transfer -------------------------------------------------------------------------

void TestBootloaderSession::updateReachesTheBeaconByteForByte_data()
{
    QTest::addColumn<qsizetype>("dataSize");
    QTest::addColumn<int>("progress"); // at "Transmission finished"
    // The beacon knows the image's size: it confirms a last block of 1552 bytes. Else it takes
    // a full block for one of many and asks for more.
    QTest::addColumn<bool>("sizeKnown");

    const qsizetype block = UpdateBlock;
    QTest::newRow("three blocks, the last one short") << 2 * block + 100 << 2 * 6 << false;
    QTest::newRow("exact multiple of a block") << 2 * block << 2 * 6 << true;
    QTest::newRow("exact multiple, the beacon asks for more") << 2 * block << 2 * 6 << false;
    QTest::newRow("last block of 300 bytes") << block + 300 << 6 + 1 << false;
    // The whole file is under 256 bytes.
    QTest::newRow("nothing after the header") << qsizetype(0) << 0 << false;
}

void TestBootloaderSession::updateReachesTheBeaconByteForByte()
{
    QFETCH(qsizetype, dataSize);
    QFETCH(int, progress);
    QFETCH(bool, sizeKnown);

    UpdateBench bench;
    const QByteArray header = testHeader();
    const QByteArray data = testImage(dataSize);
    const QByteArray file = updateFile(header, data);
    const bool asksForMore = dataSize > 0 && dataSize % UpdateBlock == 0 && !sizeKnown;
    if (sizeKnown)
        bench.beacon.setImageSize(dataSize);
    if (asksForMore)
        bench.session.setRestartTimeout(300);
    QList<int> maxima;
    QObject::connect(&bench.session, &BootloaderSession::progressRangeChanged, &bench.session,
                     [&maxima](int maximum) { maxima.append(maximum); });

    QVERIFY(bench.startByHand(bench.writeFile(file)));
    QCOMPARE(bench.session.state(), State::Resetting);
    QCOMPARE(bench.log, QStringList{"Sending Initstring."});
    // A file under 256 bytes still gets a bar with an end, never the busy animation.
    QCOMPARE(maxima, QList<int>{std::max(1, int(file.size() / 256))});
    QCOMPARE(bench.session.progressMaximum(), maxima.first());

    int progressAtTheEnd = -1;
    QObject::connect(&bench.session, &BootloaderJob::logLine, &bench.session,
                     [&](const QString& line) {
                         if (line == QLatin1String("Transmission finished"))
                             progressAtTheEnd = bench.session.progress();
                     });
    QVERIFY(bench.driveToEnd());
    QCOMPARE(progressAtTheEnd, progress);

    // A confirmed update asks the restarted beacon what it runs, as a Load does.
    QCOMPARE(bench.beacon.received(),
             updateOnTheWire(header, data) + (asksForMore ? QByteArray() : FirmwareRequestLine));
    QCOMPARE(bench.beacon.header(), header);
    QCOMPARE(bench.beacon.image(), data);
    const qsizetype blocks = std::max<qsizetype>(1, (dataSize + UpdateBlock - 1) / UpdateBlock);
    QCOMPARE(frameKeywords(bench.beacon.frames()),
             QStringList{"DataStart"} + QStringList(blocks, QStringLiteral("DataNext")));
    QVERIFY(bench.cleanedUp());
    if (asksForMore) {
        // The "Next" after the block that ends the file got nothing, and no confirmation came.
        QCOMPARE(bench.log.count(QStringLiteral("$PQXY,BOO,Next*65")), 3);
        QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::NotConfirmed});
        QCOMPARE(bench.prompts.lines(), QStringList{"Warning: " + NotConfirmed});
    } else {
        QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Confirmed});
        QCOMPARE(bench.prompts.lines(), QStringList{"Information: " + Confirmed});
        QCOMPARE(bench.prompts.seen().first().icon, Prompts::Icon::Information);
        QCOMPARE(
            bench.log.mid(bench.log.indexOf(RestartingLine)),
            (QStringList{RestartingLine, "-->" + QString::fromLatin1(FirmwareRequestLine.trimmed()),
                         "", "$PQXY,ANS,MMSI,211234567,2.3*5A",
                         "The beacon reports firmware 2.3 after its restart."}));
    }
    QCOMPARE(bench.log.count(QStringLiteral("Got init sequence.")), 1);
}

void TestBootloaderSession::repeatSendsTheSameFrameAgain_data()
{
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("progress"); // once three frames have reached the beacon

    // A full block moves the bar by 6, the header not at all.
    QTest::newRow("header, again under DataNext") << 0 << 6;
    QTest::newRow("first block, counted twice") << 1 << 6 + 6;
}

void TestBootloaderSession::repeatSendsTheSameFrameAgain()
{
    QFETCH(int, frame);
    QFETCH(int, progress);

    UpdateBench bench;
    bench.beacon.setRepeatAtFrame(frame);
    const QByteArray header = testHeader();
    const QByteArray data = testImage(3 * UpdateBlock + 300);
    QVERIFY(bench.startByHand(bench.writeFile(updateFile(header, data))));
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 3; }));
    QCOMPARE(bench.session.progress(), progress);
    QVERIFY(bench.driveToEnd());

    QByteArray expected = ResetLine + BootloadLine + "DataStart" + header;
    if (frame == 0)
        expected += dataFrame(header);
    for (qsizetype at = 0; at < data.size(); at += UpdateBlock) {
        expected += dataFrame(data.mid(at, UpdateBlock));
        if (frame == 1 && at == 0)
            expected += dataFrame(data.mid(at, UpdateBlock));
    }
    QCOMPARE(bench.beacon.received(), expected + FirmwareRequestLine);
    QCOMPARE(bench.beacon.header(), header);
    QCOMPARE(bench.beacon.image(), data);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Confirmed});
}

void TestBootloaderSession::errorCancelsAndNextTickLetsGo()
{
    UpdateBench bench;
    bench.beacon.setErrorAtFrame(1);
    QVERIFY(
        bench.startByHand(bench.writeFile(updateFile(testHeader(), testImage(3 * UpdateBlock)))));

    QVERIFY(bench.driveToState(State::Stopping));
    QCOMPARE(bench.prompts.lines(), QStringList{"ERROR: Data corrupted - Cancel"});
    QCOMPARE(bench.prompts.seen().first().kind, Kind::Error);
    QVERIFY(bench.log.contains(QStringLiteral("$PQXY,BOO,Error*1A")));
    QVERIFY(bench.log.contains(QStringLiteral("Data corrupted - Cancel.")));
    QVERIFY(bench.port.isOpen());
    QVERIFY(bench.session.updateFileOpen());
    QVERIFY(bench.outcomes.isEmpty());

    bench.session.tick();
    QVERIFY(bench.cleanedUp());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Cancelled});
    QCOMPARE(bench.beacon.frames().size(), 2);
    QVERIFY(!bench.log.contains(WaitingLine));

    // A new attempt needs the port again; what to press is the port owner's to say.
    bench.prompts.clear();
    const QStringList logBefore = bench.log;
    QCOMPARE(bench.session.start(bench.folder.filePath(QStringLiteral("fw.qxy"))),
             Start::PortClosed);
    QVERIFY(bench.prompts.seen().isEmpty());
    QCOMPARE(bench.log, logBefore);
}

void TestBootloaderSession::secondInitializedSendsNothing()
{
    UpdateBench bench;
    QVERIFY(
        bench.startByHand(bench.writeFile(updateFile(testHeader(), testImage(3 * UpdateBlock)))));
    // The header is answered; the first block goes out and then the bootloader says
    // "Initialized" once more instead of "Next".
    QVERIFY(bench.driveToState(State::SendingBlock));
    bench.beacon.setSilent(true);
    bench.session.tick();
    QCOMPARE(bench.session.state(), State::AwaitingAnswer);
    QTRY_COMPARE(bench.beacon.frames().size(), 2);

    bench.beacon.sendSentence("PQXY,BOO,Initialized");
    QTRY_COMPARE(bench.log.count(QStringLiteral("$PQXY,BOO,Initialized*0E")), 2);
    for (int tick = 0; tick < 5; ++tick)
        bench.session.tick();
    QTest::qWait(100);

    // It was logged, not taken for readiness: the update still waits for its "Next".
    QCOMPARE(bench.session.state(), State::AwaitingAnswer);
    QCOMPARE(bench.beacon.frames().size(), 2);
    QCOMPARE(bench.log.count(QStringLiteral("Got init sequence.")), 1);
}

// ---- The bootloader's "Restarting" --------------------------------------------------------

void TestBootloaderSession::restartingAnswer_data()
{
    QTest::addColumn<QString>("when");
    QTest::addColumn<int>("silentAfter"); // the beacon stops answering after this many frames
    QTest::addColumn<QString>("prompt");  // "caption: text"; empty: none
    QTest::addColumn<int>("outcome");     // -1: the update did not end

    // The image is one full block and 10 bytes: header, block, last block.
    // No update runs: nobody holds the line, and the line is not even logged.
    QTest::newRow("no update running") << "idle" << -1 << "" << -1;
    QTest::newRow("blocks still to send")
        << "waiting" << 1 << "ERROR: The beacon restarted before the update was complete."
        << int(Outcome::Failed);
    QTest::newRow("after the last block")
        << "finished" << 3 << "Information: " + Confirmed << int(Outcome::Confirmed);
    QTest::newRow("after an error") << "cancelled" << -1 << "" << -1;
}

void TestBootloaderSession::restartingAnswer()
{
    QFETCH(QString, when);
    QFETCH(int, silentAfter);
    QFETCH(QString, prompt);
    QFETCH(int, outcome);

    UpdateBench bench;
    // Silenced from inside the frame's own handling, before it could answer.
    QObject::connect(&bench.beacon, &BeaconSimulator::frameReceived, &bench.beacon, [&] {
        if (bench.beacon.frames().size() == silentAfter)
            bench.beacon.setSilent(true);
    });
    const QString path = bench.writeFile(updateFile(testHeader(), testImage(UpdateBlock + 10)));
    if (when == QLatin1String("cancelled"))
        bench.beacon.setErrorAtFrame(1);
    if (when == QLatin1String("waiting")) {
        QVERIFY(bench.startByHand(path));
        QVERIFY(bench.drive([&] { return bench.beacon.isSilent(); }));
    } else if (when == QLatin1String("finished")) {
        // The silent beacon does not report its firmware after the restart: not waited for long.
        bench.session.setFirmwareReportTimeout(300);
        QVERIFY(bench.startByHand(path));
        QVERIFY(bench.drive([&] { return bench.log.contains(WaitingLine); }));
    } else if (when == QLatin1String("cancelled")) {
        QVERIFY(bench.startByHand(path));
        QVERIFY(bench.driveToState(State::Stopping));
    }
    if (when != QLatin1String("idle"))
        bench.session.timer().start(100000);
    const State stateBefore = bench.session.state();
    const bool fileBefore = bench.session.updateFileOpen();
    bench.prompts.clear();
    const QStringList logBefore = bench.log;

    bench.beacon.sendSentence("PQXY,BOO,Restarting");
    if (when == QLatin1String("idle")) {
        QTest::qWait(2 * BeaconSimulator::QuietMs);
        QCOMPARE(bench.log, logBefore);
    } else {
        QTRY_COMPARE(bench.log.mid(0, logBefore.size() + 1),
                     logBefore + QStringList{RestartingLine});
    }

    QTRY_COMPARE(bench.prompts.lines(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
    if (outcome >= 0) {
        QVERIFY(bench.cleanedUp());
        QCOMPARE(bench.outcomes, QList<Outcome>{Outcome(outcome)});
    } else {
        // Only logged (or not even that): the line stays open and the state where it was.
        QVERIFY(bench.outcomes.isEmpty());
        QVERIFY(bench.port.isOpen());
        QCOMPARE(bench.session.updateFileOpen(), fileBefore);
        QCOMPARE(bench.session.state(), stateBefore);
        QCOMPARE(bench.session.timer().isActive(), when != QLatin1String("idle"));
    }
}

void TestBootloaderSession::restartWait_data()
{
    QTest::addColumn<int>("restartDelay"); // -1: the bootloader never confirms
    QTest::addColumn<int>("timeout");      // 0: the session's own 5 s
    // A "Restarting" comes once the wait has ended: the update is over by then.
    QTest::addColumn<bool>("lateConfirmation");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("confirmed 1 s after the last block") << 1000 << 0 << false << Outcome::Confirmed;
    QTest::newRow("never confirmed") << -1 << 700 << false << Outcome::NotConfirmed;
    QTest::newRow("confirmed too late") << -1 << 700 << true << Outcome::NotConfirmed;
}

void TestBootloaderSession::restartWait()
{
    // In real time, on the session's own timer: the wait for "Restarting" is about time.
    QFETCH(int, restartDelay);
    QFETCH(int, timeout);
    QFETCH(bool, lateConfirmation);
    QFETCH(Outcome, outcome);

    UpdateBench bench;
    if (restartDelay < 0)
        bench.beacon.setRestartSilent(true);
    else
        bench.beacon.setRestartDelay(restartDelay);
    if (timeout > 0)
        bench.session.setRestartTimeout(timeout);
    // When each line was logged, on the beacon's clock.
    QHash<QString, qint64> loggedAt;
    QObject::connect(&bench.session, &BootloaderJob::logLine, &bench.session,
                     [&](const QString& line) {
                         if (!loggedAt.contains(line))
                             loggedAt.insert(line, bench.beacon.elapsedMs());
                     });
    qint64 promptAt = -1;
    bool portOpenAtPrompt = false;
    bool fileOpenAtPrompt = false;
    bench.prompts.setOnPrompt([&](const RecordingPrompts::Seen&) {
        promptAt = bench.beacon.elapsedMs();
        portOpenAtPrompt = bench.port.isOpen();
        fileOpenAtPrompt = bench.session.updateFileOpen();
        if (lateConfirmation)
            bench.beacon.sendSentence("PQXY,BOO,Restarting");
    });
    const QByteArray data = testImage(UpdateBlock + 300);

    QCOMPARE(bench.session.start(bench.writeFile(updateFile(testHeader(), data))), Start::Started);
    QTRY_VERIFY_WITH_TIMEOUT(!bench.outcomes.isEmpty(), 15000);

    QCOMPARE(bench.outcomes, QList<Outcome>{outcome});
    QCOMPARE(bench.beacon.image(), data);
    // The wait begins once the last frame is out, and the prompt comes at its end, before the
    // clean-up: the port stays open for the bootloader's answer all along. The update file is
    // let go once the bootloader has confirmed (the restarted beacon is asked what it runs
    // before the prompt), and held until the end otherwise.
    QVERIFY(loggedAt.contains(WaitingLine));
    QVERIFY(loggedAt.value(QStringLiteral("Transmission finished")) <= loggedAt.value(WaitingLine));
    QVERIFY(portOpenAtPrompt);
    QCOMPARE(fileOpenAtPrompt, outcome != Outcome::Confirmed);
    const qint64 lastFrameAt = bench.beacon.frames().last().atMs;
    const QStringList fromWaiting = bench.log.mid(bench.log.indexOf(WaitingLine));
    if (outcome == Outcome::Confirmed) {
        QCOMPARE(bench.prompts.lines(), QStringList{"Information: " + Confirmed});
        QCOMPARE(bench.prompts.seen().first().icon, Prompts::Icon::Information);
        QCOMPARE(fromWaiting.mid(0, 2), (QStringList{WaitingLine, RestartingLine}));
        QCOMPARE(fromWaiting.last(), QStringLiteral("The beacon reports firmware 2.3 after its "
                                                    "restart."));
        // The bootloader took its second for the image check.
        QVERIFY2(promptAt - lastFrameAt >= restartDelay - 5,
                 qPrintable(QString::number(promptAt - lastFrameAt)));
    } else {
        QCOMPARE(bench.prompts.lines(), QStringList{"Warning: " + NotConfirmed});
        // A confirmation that comes too late finds the update over: nobody takes it.
        QCOMPARE(fromWaiting, (QStringList{WaitingLine, NotConfirmed}));
        QVERIFY2(promptAt - loggedAt.value(WaitingLine) >= timeout,
                 qPrintable(QString::number(promptAt - loggedAt.value(WaitingLine))));
    }
    QVERIFY(bench.cleanedUp());
    QTest::qWait(lateConfirmation ? 300 : 50);
    QCOMPARE(bench.outcomes.size(), 1);
    QCOMPARE(bench.prompts.seen().size(), 1);
}

// ---- Starting, closing, the port ----------------------------------------------------------

void TestBootloaderSession::startingAgainBeginsFromTheHeader()
{
    UpdateBench bench;
    const QByteArray header = testHeader();
    const QByteArray data = testImage(UpdateBlock + 10);
    const QString path = bench.writeFile(updateFile(header, data));
    QVERIFY(bench.startByHand(path));
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 2; }));

    QVERIFY(bench.startByHand(path));
    QCOMPARE(bench.session.state(), State::Resetting);
    QCOMPARE(bench.session.progress(), 0);
    QVERIFY(bench.driveToEnd());
    QCOMPARE(frameKeywords(bench.beacon.frames()),
             (QStringList{"DataStart", "DataNext", "DataStart", "DataNext", "DataNext"}));
    QCOMPARE(bench.beacon.received().count(ResetLine), 2);
    QCOMPARE(bench.beacon.header(), header);
    QCOMPARE(bench.beacon.image(), data);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Confirmed});
}

void TestBootloaderSession::lastBlockSurvivesTheClose()
{
    UpdateBench bench;
    const QByteArray data = testImage(UpdateBlock);
    QVERIFY(bench.startByHand(bench.writeFile(updateFile(testHeader(), data))));
    QVERIFY(bench.driveToState(State::SendingBlock));

    // The last block is handed to the port, and the port's owner lets it go before the event
    // loop has had a chance to write anything out: it closes once the block has gone.
    bench.session.tick();
    QCOMPARE(bench.session.state(), State::AwaitingLastFrameSent);
    bench.port.closeWhenSent();
    QTRY_VERIFY(!bench.port.isOpen());
    QTRY_COMPARE(bench.beacon.image(), data);
}

void TestBootloaderSession::pacedUpdateDeliversTheLastFrameWhole()
{
    // In real time at 19200 baud: the last frame is still on its way long after it was handed
    // to the port.
    UpdateBench bench;
    bench.beacon.setPaced(true);
    const QByteArray header = testHeader();
    const QByteArray data = testImage(UpdateBlock + 700);
    QCOMPARE(bench.session.start(bench.writeFile(updateFile(header, data))), Start::Started);

    QTRY_VERIFY_WITH_TIMEOUT(!bench.outcomes.isEmpty(), 15000);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Confirmed});
    QCOMPARE(bench.beacon.received(), updateOnTheWire(header, data) + FirmwareRequestLine);
    QCOMPARE(bench.beacon.image(), data);
}

void TestBootloaderSession::framesFollowTheirAnswersAtOnce()
{
    // In real time, on the session's own timer: the bootloader asks for a frame with its
    // answer, and the frame goes out as soon as that answer is complete, not at the next of the
    // 100 ms ticks. The waits of the way in stay as they are.
    UpdateBench bench;
    bench.beacon.setRepeatAtFrame(2);
    const QByteArray header = testHeader();
    const QByteArray data = testImage(5 * UpdateBlock + 10);
    const qint64 startedAtMs = bench.beacon.elapsedMs();
    QCOMPARE(bench.session.start(bench.writeFile(updateFile(header, data))), Start::Started);
    QTRY_VERIFY_WITH_TIMEOUT(!bench.outcomes.isEmpty(), 15000);
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Confirmed});
    QCOMPARE(bench.beacon.image(), data);

    // The beacon answers each frame as it takes it: "Initialized" at the entry command, "Next"
    // (once "Repeat") at every frame. The next frame follows on the beacon's clock at once;
    // a frame that waited for the tick would come a tick later. The median keeps a moment of
    // a busy machine out of the figure.
    // The reset and the entry command; after "Restarting", the question which firmware runs.
    const QList<BeaconSimulator::ReceivedSentence> sentences = bench.beacon.sentenceLog();
    QCOMPARE(sentences.size(), 3);
    const QList<BeaconSimulator::ReceivedFrame> frames = bench.beacon.frames();
    QCOMPARE(frames.size(), 1 + 7); // the header, six blocks and the block again
    QVERIFY(sentences.at(2).atMs >= frames.last().atMs);
    QList<qint64> gaps{frames.first().atMs - sentences.at(1).atMs};
    for (qsizetype i = 1; i < frames.size() - 1; ++i)
        gaps.append(frames.at(i).atMs - frames.at(i - 1).atMs);
    std::sort(gaps.begin(), gaps.end());
    QStringList shown;
    for (const qint64 gap : gaps)
        shown.append(QString::number(gap));
    QVERIFY2(gaps.at(gaps.size() / 2) < BootloaderJob::TickMs / 2,
             qPrintable(QStringLiteral("gaps after the answers (ms): ") + shown.join(u' ')));
    // The reset 1000 ms after the start, the entry command 800 ms after the reset. A sentence
    // arrives at the beacon no earlier than it was sent, though a busy machine may read it
    // later: so the entry command is checked against the start, which no delay can shorten.
    QVERIFY(sentences.at(0).atMs - startedAtMs >= BootloaderJob::FirstStepMs - 5);
    QVERIFY(sentences.at(1).atMs - startedAtMs >=
            BootloaderJob::FirstStepMs + BootloaderJob::AfterResetMs - 5);
}

void TestBootloaderSession::tickDoesNothingWhilePortClosed()
{
    UpdateBench bench;
    QCOMPARE(bench.session.start(bench.writeFile(updateFile(testHeader(), testImage(10)))),
             Start::Started);
    bench.port.close();

    bench.session.tick();
    bench.session.tick();
    QCOMPARE(bench.session.state(), State::Resetting);
    QVERIFY(bench.session.timer().isActive());
    QCOMPARE(bench.log, QStringList{"Sending Initstring."});
    QVERIFY(bench.prompts.seen().isEmpty());
    QTest::qWait(20);
    QVERIFY(bench.beacon.received().isEmpty());
}

void TestBootloaderSession::writeFailureStopsTheUpdate_data()
{
    // The write in this state fails, after the beacon has received this many frames.
    QTest::addColumn<State>("at");
    QTest::addColumn<int>("frames");
    QTest::addColumn<QByteArray>("received"); // sentences the beacon got before

    const QByteArray entry = ResetLine + BootloadLine;
    QTest::newRow("the reset") << State::Resetting << 0 << QByteArray();
    QTest::newRow("the bootloader entry") << State::Entering << 0 << ResetLine;
    QTest::newRow("the header") << State::SendingHeader << 0 << entry;
    QTest::newRow("a block") << State::SendingBlock << 1 << entry;
    QTest::newRow("the last block") << State::SendingBlock << 2 << entry;
}

void TestBootloaderSession::writeFailureStopsTheUpdate()
{
    QFETCH(State, at);
    QFETCH(int, frames);
    QFETCH(QByteArray, received);

    UpdateBench bench;
    QVERIFY(
        bench.startByHand(bench.writeFile(updateFile(testHeader(), testImage(UpdateBlock + 10)))));
    QVERIFY(bench.drive(
        [&] { return bench.session.state() == at && bench.beacon.frames().size() == frames; }));
    QTest::qWait(2 * BeaconSimulator::QuietMs);

    QVERIFY(bench.breakWrites());
    bench.session.tick();

    const QString text = QStringLiteral("Writing to the beacon failed: ") + qt_error_string(ENOSPC);
    QCOMPARE(bench.prompts.lines(), QStringList{"ERROR: " + text});
    QCOMPARE(bench.prompts.seen().first().kind, Kind::Error);
    QCOMPARE(bench.log.last(), text);
    QVERIFY(bench.cleanedUp());
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Failed});

    // Nothing more goes out, and nothing comes later that looks like success.
    bench.session.tick();
    QTest::qWait(100);
    QCOMPARE(bench.prompts.seen().size(), 1);
    QCOMPARE(bench.outcomes.size(), 1);
    QVERIFY(!bench.log.contains(WaitingLine));
    QCOMPARE(bench.beacon.frames().size(), frames);
    QVERIFY(bench.beacon.received().startsWith(received));
    QCOMPARE(bench.beacon.sentences().size(), received.count('\n'));
}

// ---- A silent bootloader, the user's stop, answers out of turn -----------------------------

void TestBootloaderSession::silentBootloaderEndsTheWait_data()
{
    QTest::addColumn<int>("framesAnswered"); // -1: not even "Initialized"
    QTest::addColumn<State>("waiting");

    QTest::newRow("no Initialized") << -1 << State::AwaitingInitialized;
    QTest::newRow("no answer to the header") << 0 << State::AwaitingAnswer;
    QTest::newRow("no answer to a block") << 1 << State::AwaitingAnswer;
}

void TestBootloaderSession::silentBootloaderEndsTheWait()
{
    QFETCH(int, framesAnswered);
    QFETCH(State, waiting);

    UpdateBench bench;
    bench.session.setAnswerTimeout(300);
    if (framesAnswered < 0) {
        bench.beacon.setSilent(true);
    } else {
        QObject::connect(&bench.beacon, &BeaconSimulator::frameReceived, &bench.beacon, [&] {
            if (bench.beacon.frames().size() > framesAnswered)
                bench.beacon.setSilent(true);
        });
    }
    QVERIFY(
        bench.startByHand(bench.writeFile(updateFile(testHeader(), testImage(3 * UpdateBlock)))));
    QVERIFY(bench.driveToState(waiting));
    QVERIFY(bench.drive([&] { return bench.beacon.isSilent(); }));
    const qsizetype framesBefore = bench.beacon.frames().size();

    // Nothing comes: the wait ends by its bound, with the warning, and nothing more goes out.
    QTRY_COMPARE_WITH_TIMEOUT(bench.outcomes, QList<Outcome>{Outcome::BootloaderSilent}, 3000);
    QCOMPARE(bench.prompts.lines(), QStringList{"Warning: " + SilentText});
    QCOMPARE(bench.log.last(), SilentText);
    QCOMPARE(bench.results.first().reason.text(), SilentText);
    QVERIFY(bench.cleanedUp());
    QCOMPARE(bench.beacon.frames().size(), framesBefore);
}

void TestBootloaderSession::stopBeforeTheNextFrame_data()
{
    QTest::addColumn<State>("at");

    QTest::newRow("before the reset") << State::Resetting;
    QTest::newRow("waiting for Initialized") << State::AwaitingInitialized;
    QTest::newRow("the header due") << State::SendingHeader;
    QTest::newRow("waiting for Next") << State::AwaitingAnswer;
    QTest::newRow("a block due") << State::SendingBlock;
    QTest::newRow("waiting for the restart") << State::AwaitingRestart;
}

void TestBootloaderSession::stopBeforeTheNextFrame()
{
    QFETCH(State, at);

    UpdateBench bench;
    bench.beacon.setRestartSilent(true);
    QVERIFY(bench.startByHand(
        bench.writeFile(updateFile(testHeader(), testImage(2 * UpdateBlock + 10)))));
    QVERIFY(bench.reach(at));
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    const QByteArray received = bench.beacon.received();

    bench.session.stop();
    QCOMPARE(bench.session.state(), State::Stopping);
    QCOMPARE(bench.log.last(), StoppedLine);
    // An answer while it stops is logged and changes nothing.
    bench.beacon.sendSentence("PQXY,BOO,Next");
    QTRY_COMPARE(bench.log.last(), QStringLiteral("$PQXY,BOO,Next*65"));
    QCOMPARE(bench.session.state(), State::Stopping);
    bench.session.stop();

    bench.session.tick();
    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Stopped});
    QCOMPARE(bench.results.first().reason.text(), StoppedLine);
    QCOMPARE(bench.session.state(), State::Done);
    QVERIFY(!bench.session.updateFileOpen());
    QVERIFY(!bench.session.timer().isActive());
    QCOMPARE(bench.session.progress(), 0);
    // Nothing went out after the stop, and nothing looks like success. The port is its
    // owner's to close.
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.beacon.received(), received);
    QVERIFY(bench.prompts.seen().isEmpty());
    QVERIFY(bench.port.isOpen());
}

// Answers that the state does not wait for are logged and ignored: the state stays, nothing
// goes out.
void TestBootloaderSession::unexpectedAnswers_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<QByteArray>("answer");

    QTest::newRow("Next before the reset") << State::Resetting << QByteArray("PQXY,BOO,Next");
    QTest::newRow("Repeat before the entry command")
        << State::Entering << QByteArray("PQXY,BOO,Repeat");
    QTest::newRow("Next before Initialized")
        << State::AwaitingInitialized << QByteArray("PQXY,BOO,Next");
    QTest::newRow("Initialized when the header is due")
        << State::SendingHeader << QByteArray("PQXY,BOO,Initialized");
    QTest::newRow("Initialized after a frame")
        << State::AwaitingAnswer << QByteArray("PQXY,BOO,Initialized");
    QTest::newRow("Repeat when a block is due")
        << State::SendingBlock << QByteArray("PQXY,BOO,Repeat");
    QTest::newRow("Next when a block is to go again")
        << State::RepeatingBlock << QByteArray("PQXY,BOO,Next");
    QTest::newRow("Initialized while the last frame leaves")
        << State::AwaitingLastFrameSent << QByteArray("PQXY,BOO,Initialized");
    QTest::newRow("Next once the image is out")
        << State::AwaitingRestart << QByteArray("PQXY,BOO,Next");
    QTest::newRow("a stranger line") << State::AwaitingAnswer << QByteArray("GPRMC,1,2");
}

void TestBootloaderSession::unexpectedAnswers()
{
    QFETCH(State, state);
    QFETCH(QByteArray, answer);

    UpdateBench bench;
    bench.beacon.setRestartSilent(true);
    if (state == State::RepeatingBlock)
        bench.beacon.setRepeatAtFrame(1);
    QVERIFY(
        bench.startByHand(bench.writeFile(updateFile(testHeader(), testImage(UpdateBlock + 10)))));
    QVERIFY(bench.reach(state));
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    bench.beacon.setSilent(true);
    const QByteArray received = bench.beacon.received();

    bench.beacon.sendSentence(answer);
    QTRY_VERIFY(bench.log.last().startsWith(QLatin1Char('$') + QString::fromLatin1(answer)));
    QCOMPARE(bench.session.state(), state);
    QVERIFY(bench.outcomes.isEmpty());
    QVERIFY(bench.prompts.seen().isEmpty());
    QTest::qWait(2 * BeaconSimulator::QuietMs);
    QCOMPARE(bench.beacon.received(), received);
}

// ---- What the beacon runs after the update --------------------------------------------------

void TestBootloaderSession::firmwareAfterIsWhatTheBeaconReports_data()
{
    QTest::addColumn<BeaconSimulator::Generation>("generation");
    QTest::addColumn<bool>("answers");  // the restarted beacon answers at all
    QTest::addColumn<QString>("after"); // "Firmware after" in the result and the history
    QTest::addColumn<QString>("logged");

    using Generation = BeaconSimulator::Generation;
    QTest::newRow("indexed firmware reports its version")
        << Generation::Indexed << true << "2.4.7"
        << "The beacon reports firmware 2.4.7 after its restart.";
    QTest::newRow("older firmware reports none")
        << Generation::Older << true << ""
        << "The beacon reports no firmware version (older firmware).";
    QTest::newRow("the restarted beacon keeps silent")
        << Generation::Indexed << false << ""
        << "The beacon did not report its firmware version after its restart.";
}

// The update file claims 9.9; what the update leaves is what the restarted beacon says.
void TestBootloaderSession::firmwareAfterIsWhatTheBeaconReports()
{
    QFETCH(BeaconSimulator::Generation, generation);
    QFETCH(bool, answers);
    QFETCH(QString, after);
    QFETCH(QString, logged);

    UpdateBench bench;
    bench.beacon.setGeneration(generation);
    bench.beacon.setFlashedVersion(QStringLiteral("2.4.7"));
    bench.session.setFirmwareReportTimeout(1500);
    if (!answers) {
        // "Restarting" went out; the beacon says nothing more.
        QObject::connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
                         [&](const QByteArray& sentence) {
                             if (sentence.startsWith("$PQXY,GET,MMSI"))
                                 bench.beacon.setSilent(true);
                         });
    }
    const QByteArray header = testHeader();
    const QByteArray data = testImage(UpdateBlock + 50);
    QVERIFY(bench.startByHand(bench.writeFile(updateFile(header, data, "9.9"))));
    QVERIFY(bench.drive([&] { return !bench.outcomes.isEmpty(); }, 15000));

    QCOMPARE(bench.outcomes, QList<Outcome>{Outcome::Confirmed});
    QCOMPARE(bench.results.first().firmwareAfter, after);
    QVERIFY(bench.log.contains(logged));
    QCOMPARE(bench.prompts.lines(), QStringList{"Information: " + Confirmed});
    // Asked as a Load asks, once or (when nobody answers) once a second.
    const QByteArray wire = bench.beacon.received();
    QVERIFY(wire.startsWith(updateOnTheWire(header, data) + FirmwareRequestLine));
    QCOMPARE(wire.count(FirmwareRequestLine), answers ? 1 : 2);
}

QTEST_MAIN(TestBootloaderSession)
#include "tst_bootloadersession.moc"
