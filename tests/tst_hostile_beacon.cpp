// A beacon that misbehaves on the wire: noise, NUL bytes, over-long and unterminated lines,
// answers of the wrong shape, answers nobody asked for, and bursts of them. Whatever it sends,
// every command comes to an end, tells the technician what the tool makes of it, and sends the
// beacon nothing but what the command itself sends.
#include "sim/BeaconSentence.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SimFixture.h"
#include "updatewindow/tests/UpdateWindowBench.h"
#include "widgets/MessageBoxes.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>

using Fault = HostileBeacon::Fault;
using Ships = BeaconSimulator::Ships;

namespace {

const QString NoInformation = QStringLiteral("No information! Please check COM-Port.");
const QString Fail = QStringLiteral("FAIL: Programming failed!");
const QString MmsiFail = QStringLiteral("MMSI-Programming failed!");
const QString NeedsNineDigits = QStringLiteral("DK-Update needs a 9-digit MMSI from the beacon.");
// A Load whose first slot never gave a readable answer: no slot is known.
const QString NoSlotRead =
    QStringLiteral("Load incomplete: ShipID #1, ShipID #2, ShipID #3, ShipID #4, ShipID #5, "
                   "ShipID #6, ShipID #7, ShipID #8 did not answer. Load again before saving.");
// A line the answer handler could not parse: the application's standard error box.
const QString ErrorBox = QStringLiteral("<error box>");
// The end of a successful DK-Update: the update window, which finds no update file chosen.
const QStringList HandOver = {QStringLiteral("Please choose \"Update file\" first."),
                              QStringLiteral("Firmware Update")};
const QString UpdateDone = QStringLiteral("Update successfully finished.");
const QString ConfigDone = QStringLiteral("Config successfully finished.");
const QString Corrupted = QStringLiteral("Data corrupted - Cancel");
const QString RestartedEarly =
    QStringLiteral("The beacon restarted before the update was complete.");
const QString NotConfirmed =
    QStringLiteral("The beacon did not confirm the update. Check its firmware version with Load.");

QStringList times(int count, const QString& text)
{
    return QStringList(count, text);
}

// Lets the beacon and the tool talk until nothing has moved for `quietMs` and for a good many
// turns of the event loop in a row: no byte in either direction and no change in `progress`
// (log lines, dialogs). Counting turns keeps a busy machine from passing for a quiet wire.
void settle(const BeaconSimulator& beacon, int quietMs, const std::function<qsizetype()>& progress)
{
    constexpr int QuietTurns = 10;
    qsizetype last = -1;
    int quietTurns = 0;
    QElapsedTimer quiet;
    quiet.start();
    const QDeadlineTimer deadline(20000);
    while ((quiet.elapsed() < quietMs || quietTurns < QuietTurns) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
        const qsizetype now = beacon.received().size() + beacon.sent().size() + progress();
        ++quietTurns;
        if (now != last) {
            last = now;
            quietTurns = 0;
            quiet.restart();
        }
    }
}

// Every dialog is answered with OK (any other dialog is closed) and noted: a message box by its
// text, the standard error box as ErrorBox, any other dialog by its caption.
// The questions before a DK conversion and a configuration write come before the beacon is
// touched: they are answered Yes and are not what a fault shows.
QStringList withoutQuestions(QStringList shown)
{
    shown.removeIf([](const QString& text) {
        return text.startsWith(QLatin1String("Convert beacon ")) ||
               text.startsWith(QLatin1String("Write this production configuration"));
    });
    return shown;
}

void answerAndNote(ModalAnswerer& dialogs, QStringList& shown)
{
    dialogs.setDefaultAction([&shown](QWidget* dialog) {
        if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
            const bool standardError = box->icon() == QMessageBox::Critical &&
                                       box->windowTitle() == Dialogs::applicationTitle();
            shown.append(standardError ? ErrorBox : box->text());
        } else {
            shown.append(dialog->windowTitle());
        }
        ModalAnswerer::pressOk(dialog);
    });
}

QString bodyOf(const QByteArray& sentence)
{
    const QString text = QString::fromLatin1(sentence);
    return text.mid(1, text.lastIndexOf(QLatin1Char('*')) - 1);
}

// Every byte the beacon received belongs to one of the sentences and frames it recorded: the
// tool sent no stray bytes.
bool allBytesAccountedFor(const BeaconSimulator& beacon)
{
    qsizetype bytes = 0;
    for (const QByteArray& sentence : beacon.sentences())
        bytes += sentence.size() + 2;
    for (const BeaconSimulator::ReceivedFrame& frame : beacon.frames())
        bytes += frame.keyword.size() + frame.payload.size();
    return bytes == beacon.received().size();
}

QString saveOwn()
{
    return QStringLiteral("211234567");
}

// What Save writes into slot k: every slot gets a new MMSI, none of which the beacon holds.
QString saveShip(int slot)
{
    return QStringLiteral("21199900%1").arg(slot + 1);
}

QString shipWrite(int slot)
{
    return QStringLiteral("PQXY,SET,NSHID,%1,%2").arg(slot).arg(saveShip(slot));
}

class ScanBench : public SimFixture {
public:
    ScanBench()
    {
        answerAndNote(dialogs, shown);
        Ships ships;
        ships[0] = QStringLiteral("211000001");
        ships[3] = QStringLiteral("211000004");
        beacon.setShips(ships);
    }

    QPlainTextEdit* memo() { return mainChild<QPlainTextEdit>("Memo1"); }
    QLineEdit* ownMmsi() { return mainChild<QLineEdit>("Edit_OwnMMSI"); }
    QTableWidget* grid() { return mainChild<QTableWidget>("StringGrid_ShipID"); }
    QStringList cells()
    {
        QStringList texts;
        for (int row = 0; row < 8; ++row)
            texts.append(grid()->item(row, 1)->text());
        return texts;
    }

    void start(const QString& command)
    {
        if (command == QLatin1String("Load")) {
            mainWindow().load();
        } else if (command == QLatin1String("Save")) {
            ownMmsi()->setText(saveOwn());
            for (int row = 0; row < 8; ++row)
                grid()->item(row, 1)->setText(saveShip(row));
            mainWindow().save();
        } else {
            mainWindow().startDkUpdate();
        }
    }

    void settleWire(int quietMs = 30)
    {
        settle(beacon, quietMs,
               [this] { return qsizetype(memo()->blockCount()) + dialogs.seen().size(); });
    }

    // Runs the scan as its timer would, without the waiting: whenever the timer is armed, the
    // tick runs as soon as the beacon has had its say (a write's pause runs its course). True
    // when the scan came to rest.
    bool runScan(int maxTicks = 400)
    {
        MmsiScan& scan = mainWindow().scan();
        QTimer& timer = scan.timer();
        for (int tick = 0; tick < maxTicks; ++tick) {
            settleWire();
            if (scan.state() == MmsiScan::State::AwaitingDrain ||
                scan.state() == MmsiScan::State::PausingAfterWrite)
                continue;
            if (!timer.isActive())
                return true;
            timer.stop();
            scan.tick();
        }
        return false;
    }

    QStringList wireBodies()
    {
        QStringList bodies;
        for (const QByteArray& sentence : beacon.sentences())
            bodies.append(bodyOf(sentence));
        return bodies;
    }

    QStringList shown;
};

class BootBench : public UpdateWindowBench {
public:
    BootBench()
    {
        answerAndNote(dialogs, shown);
        memo = child<QPlainTextEdit>("Memo_Log");
        // A bootloader that never confirms is given up on without a long wait.
        window.update().setRestartTimeout(1000);
    }

    void settleWire(int quietMs)
    {
        settle(beacon, quietMs,
               [this] { return qsizetype(memo->blockCount()) + dialogs.seen().size(); });
    }

    // The timer of the job that drives the line.
    QTimer& jobTimer()
    {
        return configDrives() ? window.config().timer() : window.update().timer();
    }

    // Ticks the driving job while its timer runs, each tick as soon as the beacon has had its
    // say, until the timer stops or the job waits for an answer that does not come.
    void run()
    {
        for (int tick = 0; tick < 200; ++tick) {
            // A last data block is over for the beacon only once the wire has been quiet for a
            // while; its answer must have its chance before the next tick.
            settleWire(BeaconSimulator::QuietMs + 30);
            if (!jobTimer().isActive() || waitsForAnAnswer())
                return;
            UpdateWindowBench::tick();
        }
    }

    QStringList shown;
    QPlainTextEdit* memo = nullptr;
};

const QStringList ConfigGrid = {"2", "123456789", "0042", "010124"};
const QByteArray ConfigRecordBytes =
    QByteArray::fromHex("0231323334353637383900303034320030313031323400008C56EF24");

void fillConfigGrid(UpdateWindowBench& bench)
{
    auto* grid = bench.child<QTableWidget>("StringGrid_Config");
    for (int row = 0; row < ConfigGrid.size(); ++row)
        grid->item(row, 1)->setText(ConfigGrid[row]);
}

} // namespace

class TestHostileBeacon : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scanAgainstFaults_data();
    void scanAgainstFaults();
    void bootloaderAgainstFaults_data();
    void bootloaderAgainstFaults();
    void configWriteTakesOneInitialized();
    void strayWordsFindNobodyInAnIdleUpdateWindow();
    void linesGoOnWhileAMessageIsOpen();
    void lineCaptureStaysBounded();
};

// ---- Load, Save and DK-Update ---------------------------------------------------------------

void TestHostileBeacon::scanAgainstFaults_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<QString>("own");        // the own-MMSI field at the end
    QTest::addColumn<QStringList>("writes"); // write sentences, each once, in order of first use
    QTest::addColumn<QStringList>("ships");  // the ship grid after a Load; not looked at else

    const QStringList none;
    const QString ok = QStringLiteral("211234567");
    QStringList allSaveWrites{QStringLiteral("PQXY,SET,MMSI,211234567")};
    for (int slot = 0; slot < 8; ++slot)
        allSaveWrites.append(shipWrite(slot));
    const QStringList ownWrite{QStringLiteral("PQXY,SET,MMSI,211234567")};
    const QStringList dkWrite{QStringLiteral("PQXY,SET,MMSI,972234567")};

    // Load: only requests go out; no readable own MMSI means "No information!". A ship answer
    // fills its row only when its slot reads as 0 to 7.
    const QStringList nothing(8);
    QStringList held(8);
    held[0] = QStringLiteral("211000001");
    held[3] = QStringLiteral("211000004");
    // Free slots ("000000000") whose NUL bytes arrived as blanks no longer read as free.
    const QStringList nul{"211000001", "0000000        00", " 000000000",   "211000004",
                          "",          "0       00000000",  "000000000   ", ""};
    QTest::newRow("Load, correct beacon") << "Load" << Fault::None << none << ok << none << held;
    QTest::newRow("Load, noise") << "Load" << Fault::RandomBytes << QStringList{NoInformation} << ""
                                 << none << nothing;
    // NUL bytes arrive as blanks: the answers that keep their kind are taken as they stand.
    QTest::newRow("Load, NUL bytes") << "Load" << Fault::NulBytes << none << ok << none << nul;
    // Only the last 998 bytes of a 5,000-byte line arrive: no sentence is left of it.
    QTest::newRow("Load, 5,000-byte lines")
        << "Load" << Fault::LongLine << QStringList{NoInformation} << "" << none << nothing;
    QTest::newRow("Load, no line ends")
        << "Load" << Fault::NoDelimiter << QStringList{NoInformation} << "" << none << nothing;
    QTest::newRow("Load, own MMSI without its field")
        << "Load" << Fault::TooFewFields << times(10, ErrorBox) + QStringList{NoInformation} << ""
        << none << nothing;
    // The own MMSI is shown as received; ship answers without a readable slot are dropped, and
    // the Load says that it is incomplete.
    QTest::newRow("Load, non-numeric fields")
        << "Load" << Fault::NonNumeric << QStringList{NoSlotRead} << "3.0" << none << nothing;
    QTest::newRow("Load, numbers beyond 32 bits")
        << "Load" << Fault::HugeNumbers << QStringList{NoSlotRead} << "2147483648" << none
        << nothing;
    QTest::newRow("Load, unasked answers")
        << "Load" << Fault::Unsolicited << none << ok << none << held;
    QTest::newRow("Load, bursts") << "Load" << Fault::Burst << none << ok << none << held;

    // Save: only the values the technician entered are written; a read-back that is garbage,
    // or reports what the beacon held before, fails the Save.
    QTest::newRow("Save, correct beacon")
        << "Save" << Fault::None << QStringList{QStringLiteral("Programming successful.")} << ok
        << allSaveWrites << none;
    QTest::newRow("Save, noise") << "Save" << Fault::RandomBytes << QStringList{NoInformation, Fail}
                                 << "" << ownWrite << none;
    QTest::newRow("Save, NUL bytes")
        << "Save" << Fault::NulBytes << QStringList{Fail} << ok << allSaveWrites << none;
    QTest::newRow("Save, 5,000-byte lines")
        << "Save" << Fault::LongLine << QStringList{NoInformation, Fail} << "" << ownWrite << none;
    QTest::newRow("Save, no line ends")
        << "Save" << Fault::NoDelimiter << QStringList{NoInformation, Fail} << "" << ownWrite
        << none;
    QTest::newRow("Save, own MMSI without its field")
        << "Save" << Fault::TooFewFields << times(10, ErrorBox) + QStringList{NoInformation, Fail}
        << "" << ownWrite << none;
    QTest::newRow("Save, non-numeric fields")
        << "Save" << Fault::NonNumeric << QStringList{Fail} << "3.0"
        << ownWrite + QStringList{shipWrite(0)} << none;
    QTest::newRow("Save, numbers beyond 32 bits")
        << "Save" << Fault::HugeNumbers << QStringList{Fail} << "2147483648"
        << ownWrite + QStringList{shipWrite(0)} << none;
    // Unasked ship answers report the old slots before they are written: they end those items
    // unwritten, and the Save fails.
    QTest::newRow("Save, unasked answers")
        << "Save" << Fault::Unsolicited << QStringList{Fail} << ok
        << ownWrite + QStringList{shipWrite(0), shipWrite(1), shipWrite(2), shipWrite(6)} << none;
    QTest::newRow("Save, bursts") << "Save" << Fault::Burst << QStringList{Fail} << ok << ownWrite
                                  << none;

    // DK-Update: nothing is written before a readable own MMSI has arrived.
    QTest::newRow("DK-Update, correct beacon")
        << "DK" << Fault::None << HandOver << "972234567" << dkWrite << none;
    QTest::newRow("DK-Update, noise")
        << "DK" << Fault::RandomBytes << QStringList{NoInformation} << "" << none << none;
    QTest::newRow("DK-Update, NUL bytes")
        << "DK" << Fault::NulBytes << HandOver << "972234567" << dkWrite << none;
    QTest::newRow("DK-Update, 5,000-byte lines")
        << "DK" << Fault::LongLine << QStringList{NoInformation} << "" << none << none;
    QTest::newRow("DK-Update, no line ends")
        << "DK" << Fault::NoDelimiter << QStringList{NoInformation} << "" << none << none;
    QTest::newRow("DK-Update, own MMSI without its field")
        << "DK" << Fault::TooFewFields << times(10, ErrorBox) + QStringList{NoInformation} << ""
        << none << none;
    // Only nine digits are converted: whatever else the beacon reports is shown and refused,
    // and nothing is written.
    QTest::newRow("DK-Update, non-numeric fields")
        << "DK" << Fault::NonNumeric << QStringList{NeedsNineDigits} << "3.0" << none << none;
    QTest::newRow("DK-Update, numbers beyond 32 bits")
        << "DK" << Fault::HugeNumbers << QStringList{NeedsNineDigits} << "2147483648" << none
        << none;
    // An unasked ship answer during the write reports a slot the DK-Update never wrote: no
    // success, no hand-over.
    QTest::newRow("DK-Update, unasked answers")
        << "DK" << Fault::Unsolicited << QStringList{Fail} << "972234567" << dkWrite << none;
    // The burst repeats the unconverted MMSI while the technician is asked (it is not taken
    // then); after Yes the write goes out, and a repeated unconverted MMSI is taken as its
    // read-back, which differs: no success, no hand-over.
    QTest::newRow("DK-Update, bursts")
        << "DK" << Fault::Burst << QStringList{Fail} << "972234567" << dkWrite << none;
}

void TestHostileBeacon::scanAgainstFaults()
{
    QFETCH(QString, command);
    QFETCH(Fault, fault);
    QFETCH(QStringList, dialogs);
    QFETCH(QString, own);
    QFETCH(QStringList, writes);
    QFETCH(QStringList, ships);

    ScanBench bench;
    QVERIFY(bench.connectMain());
    if (command == QLatin1String("Save")) {
        // A Load earlier in the run found indexed firmware and read every slot.
        bench.start(QStringLiteral("Load"));
        QVERIFY(bench.runScan());
        bench.memo()->clear();
        bench.beacon.clearTranscript();
    }
    bench.beacon.setFault(fault, 1);

    bench.start(command);
    QVERIFY(bench.runScan());

    QCOMPARE(withoutQuestions(bench.shown), dialogs);
    QCOMPARE(bench.mainWindow().scan().state(), MmsiScan::State::Done);
    QCOMPARE(bench.ownMmsi()->text(), own);
    if (command == QLatin1String("Load"))
        QCOMPARE(bench.cells(), ships);

    // Nothing but what the command sends: Load only asks; Save writes what was entered and
    // asks for it back; DK-Update asks for the own MMSI and writes it converted.
    QStringList allowed{QStringLiteral("PQXY,GET,MMSI")};
    for (int slot = 0; slot < 8; ++slot)
        allowed.append(QStringLiteral("PQXY,GET,NSHID,%1").arg(slot));
    if (command == QLatin1String("Save")) {
        allowed.append(QStringLiteral("PQXY,SET,MMSI,") + saveOwn());
        for (int slot = 0; slot < 8; ++slot)
            allowed.append(shipWrite(slot));
    }
    QStringList written;
    for (const QString& body : bench.wireBodies()) {
        if (command != QLatin1String("DK") || !body.startsWith(QLatin1String("PQXY,SET,MMSI,")))
            QVERIFY2(allowed.contains(body), qPrintable(body));
        if (body.startsWith(QLatin1String("PQXY,SET,")) && !written.contains(body))
            written.append(body);
    }
    QCOMPARE(written, writes);
    QVERIFY(allBytesAccountedFor(bench.beacon));
    QCOMPARE(bench.beacon.badChecksums(), 0);

    // Bounded: the unfinished line never holds more than 999 bytes, NUL bytes arrive as blanks.
    QVERIFY(bench.mainWindow().capture().unfinishedLine().size() <= LineCapture::LongestLine);
    QVERIFY(!bench.memo()->toPlainText().contains(QChar(0)));

    if (dialogs == HandOver) {
        // No update file was chosen: nothing was updated, and the main window does not claim
        // it was.
        QCOMPARE(bench.mainLog().last(), QStringLiteral("Bootload not confirmed."));
        QVERIFY(!bench.mainWindow().dkUpdate());
    }
}

// ---- Firmware update and configuration write ------------------------------------------------

void TestHostileBeacon::bootloaderAgainstFaults_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<Fault>("fault");
    // "done": the image or record reached the beacon and the one message says so.
    // "waits": no "Initialized" was recognised; the machine waits for it (its 5 s bound has not
    // run out yet), with no message.
    // "any": the bootloader's words come in any order, or not at all; every message is one of
    // `dialogs`.
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("dialogs");

    const QStringList updateWords{UpdateDone, Corrupted, RestartedEarly, NotConfirmed};
    const QList<std::pair<const char*, Fault>> faults = {
        {"noise", Fault::RandomBytes},
        {"NUL bytes", Fault::NulBytes},
        {"5,000-byte lines", Fault::LongLine},
        {"no line ends", Fault::NoDelimiter},
        {"too few fields", Fault::TooFewFields},
        {"non-numeric fields", Fault::NonNumeric},
        {"huge numbers", Fault::HugeNumbers},
        {"unasked answers", Fault::Unsolicited},
        {"bursts", Fault::Burst},
    };
    for (const auto& [name, fault] : faults) {
        // The shape faults touch only MMSI answers: the bootloader's words come through.
        const bool shapeOnly = fault == Fault::TooFewFields || fault == Fault::NonNumeric ||
                               fault == Fault::HugeNumbers;
        const bool unasked = fault == Fault::Unsolicited || fault == Fault::Burst;
        QString updateOutcome = QStringLiteral("waits");
        QStringList updateDialogs;
        if (shapeOnly) {
            updateOutcome = QStringLiteral("done");
            updateDialogs = QStringList{UpdateDone};
        } else if (unasked) {
            updateOutcome = QStringLiteral("any");
            updateDialogs = updateWords;
        }
        QTest::addRow("update, %s", name) << "Update" << fault << updateOutcome << updateDialogs;
        // The configuration write looks at "Initialized" alone, once.
        const bool configDone = shapeOnly || unasked;
        QTest::addRow("config write, %s", name)
            << "Config" << fault << (configDone ? "done" : "waits")
            << (configDone ? QStringList{ConfigDone} : QStringList());
    }
}

void TestHostileBeacon::bootloaderAgainstFaults()
{
    QFETCH(QString, command);
    QFETCH(Fault, fault);
    QFETCH(QString, outcome);
    QFETCH(QStringList, dialogs);

    BootBench bench;
    QVERIFY(bench.show(true));
    const QByteArray header = testHeader();
    const QByteArray data = testImage(2 * UpdateBlock + 100);
    const QString path = bench.writeFile("fw.qxy", updateFile(header, data));
    bench.chooseFile(path);
    bench.beacon.setFault(fault, 1);

    if (command == QLatin1String("Update")) {
        bench.window.startUpdate();
    } else {
        fillConfigGrid(bench);
        bench.window.writeConfiguration();
    }
    bench.run();

    if (outcome == QLatin1String("any")) {
        for (const QString& shown : withoutQuestions(bench.shown))
            QVERIFY2(dialogs.contains(shown), qPrintable(shown));
    } else {
        QCOMPARE(withoutQuestions(bench.shown), dialogs);
    }
    if (outcome == QLatin1String("waits")) {
        if (command == QLatin1String("Update"))
            QCOMPARE(bench.window.update().state(), BootloaderSession::State::AwaitingInitialized);
        else
            QCOMPARE(bench.window.config().state(), ConfigSession::State::AwaitingInitialized);
        QVERIFY(bench.jobTimer().isActive());
        QVERIFY(bench.beacon.frames().isEmpty());
    }
    if (outcome == QLatin1String("done")) {
        QVERIFY(!bench.jobTimer().isActive());
        if (command == QLatin1String("Update")) {
            QCOMPARE(bench.beacon.header(), header);
            QCOMPARE(bench.beacon.image(), data);
            // Confirmed: the update let go of the line; the window keeps its port for the next
            // job.
            QTRY_VERIFY(!bench.window.update().isRunning());
            QVERIFY(bench.window.port().isOpen());
        } else {
            QCOMPARE(bench.beacon.configRecord(), ConfigRecordBytes);
        }
    }

    // Only the reset, the bootloader entry and the command's own frames went out: the header
    // and blocks of the file (a block sent again counts again), or the one record; after a
    // confirmed update, the question what the restarted beacon runs.
    for (const QByteArray& sentence : bench.beacon.sentences())
        QVERIFY2(sentence == ResetLine.chopped(2) || sentence == BootloadLine.chopped(2) ||
                     (sentence == FirmwareRequestLine.chopped(2) && bench.window.updateConfirmed()),
                 sentence.constData());
    const QByteArray image = header + data;
    for (const BeaconSimulator::ReceivedFrame& frame : bench.beacon.frames()) {
        if (command == QLatin1String("Update")) {
            QVERIFY(frame.keyword == "DataStart" || frame.keyword == "DataNext");
            QVERIFY(image.contains(frame.payload));
        } else {
            QCOMPARE(frame.keyword, QByteArray("ConfigStart"));
            QCOMPARE(frame.payload, ConfigRecordBytes);
        }
    }
    QVERIFY(allBytesAccountedFor(bench.beacon));
    QVERIFY(bench.window.capture().unfinishedLine().size() <= LineCapture::LongestLine);
    QVERIFY(!bench.memo->toPlainText().contains(QChar(0)));

    // However it went, closing the window (a job still running is stopped: the technician
    // answers Yes) lets go of the file; the session's port stays for the main window.
    bench.answerNext(QMessageBox::Yes);
    bench.window.reject();
    QTRY_VERIFY(!bench.window.isVisible());
    QVERIFY(!bench.window.update().updateFileOpen());
    QVERIFY(!bench.window.update().isRunning());
    QVERIFY(!bench.window.config().isRunning());
}

void TestHostileBeacon::configWriteTakesOneInitialized()
{
    // A bootloader that announces itself twice: the second "Initialized" must neither stand in
    // for the record nor push the write past its end.
    BootBench bench;
    QObject::connect(&bench.beacon, &BeaconSimulator::sentenceReceived, &bench.beacon,
                     [&bench](const QByteArray& sentence) {
                         if (sentence.startsWith("$PQXY,BOO,QXbootload"))
                             bench.beacon.sendSentence("PQXY,BOO,Initialized");
                     });
    QVERIFY(bench.show(true));
    fillConfigGrid(bench);
    bench.window.writeConfiguration();
    bench.run();

    QCOMPARE(withoutQuestions(bench.shown), QStringList{ConfigDone});
    QCOMPARE(bench.beacon.frames().size(), 1);
    QCOMPARE(bench.beacon.configRecord(), ConfigRecordBytes);
    QCOMPARE(bench.memo->toPlainText().count(QStringLiteral("Got init sequence.")), 1);
    QCOMPARE(bench.window.config().state(), ConfigSession::State::Done);
}

void TestHostileBeacon::strayWordsFindNobodyInAnIdleUpdateWindow()
{
    // Bootloader words while no job runs in the update window belong to nobody: they are
    // dropped unread, change nothing, and the window keeps its connection.
    BootBench bench;
    QVERIFY(bench.show());
    bench.beacon.sendSentence("PQXY,BOO,Next");
    bench.beacon.sendSentence("PQXY,BOO,Restarting");
    bench.beacon.sendSentence("PQXY,BOO,Error");
    bench.settleWire(30);

    QVERIFY(bench.log().isEmpty());
    QVERIFY(bench.shown.isEmpty());
    QVERIFY(bench.window.port().isOpen());
    QVERIFY(!bench.window.update().isRunning());
    QVERIFY(bench.beacon.received().isEmpty());
}

// ---- Lines that arrive while a message is open ----------------------------------------------

void TestHostileBeacon::linesGoOnWhileAMessageIsOpen()
{
    // A message box never holds the line up: while the error box of a short MMSI answer
    // stands open, a burst that follows is taken, each line once and in order.
    ScanBench bench;
    // Older firmware: its ship answers read the same whichever dialect the last own-MMSI
    // answer named, so the burst itself opens no further error box.
    bench.beacon.setGeneration(BeaconSimulator::Generation::Older);
    QVERIFY(bench.connectMain());
    bench.beacon.setSilent(true);
    bench.start(QStringLiteral("Load"));
    QTRY_VERIFY(bench.beacon.sentences().size() == 1);

    QStringList logWhileOpen;
    bool burstLogged = false;
    bench.dialogs.setHolding(true);
    const QByteArray opener("PQXY,ANS,MMSI");
    QObject::connect(&bench.dialogs, &ModalAnswerer::dialogSeen, &bench.dialogs, [&] {
        if (bench.dialogs.seen().size() != 1)
            return;
        bench.beacon.setBurstLines(50);
        bench.beacon.sendFault(Fault::Burst);
    });
    bench.beacon.sendSentence(opener);
    const auto burstLines = [&] {
        QStringList lines;
        const QByteArrayList sent =
            bench.beacon.sent().mid(frameBeaconLine(opener).size()).split('\n');
        for (const QByteArray& line : sent) {
            if (!line.isEmpty())
                lines.append(QString::fromLatin1(line.chopped(1)));
        }
        return lines;
    };
    QTRY_VERIFY(burstLines().size() == 50);
    QTRY_VERIFY(bench.mainLog().filter(QStringLiteral("$PQXY")).size() >= 51);
    // The box still stands: the burst went on regardless.
    QVERIFY(bench.dialogs.current() && bench.dialogs.current()->isVisible());
    logWhileOpen = bench.mainLog();
    burstLogged = true;
    bench.dialogs.setHolding(false);

    QVERIFY(burstLogged);
    const QStringList logged = logWhileOpen.filter(QStringLiteral("$PQXY,ANS"));
    QCOMPARE(logged,
             QStringList{QString::fromLatin1(frameBeaconLine(opener).chopped(2))} + burstLines());
    QTRY_COMPARE(bench.shown.size(), 1);
    QCOMPARE(bench.shown.first(), ErrorBox);
    // Only the Load's own requests went to the beacon.
    for (const QString& body : bench.wireBodies())
        QVERIFY2(body.startsWith(QLatin1String("PQXY,GET,")), qPrintable(body));
}

// ---- Memory -------------------------------------------------------------------------------

void TestHostileBeacon::lineCaptureStaysBounded()
{
    ScanBench bench;
    // Older firmware: its ship answers read the same whichever dialect the tool assumes.
    bench.beacon.setGeneration(BeaconSimulator::Generation::Older);
    QVERIFY(bench.connectMain());
    const LineCapture& capture = bench.mainWindow().capture();

    // A beacon that never ends its lines: the unfinished line holds the last 999 bytes.
    for (int i = 0; i < 100; ++i)
        bench.beacon.sendFault(Fault::NoDelimiter);
    bench.settleWire();
    QCOMPARE(capture.unfinishedLine().size(), LineCapture::LongestLine);
    const QByteArray tail = bench.beacon.sent().right(LineCapture::LongestLine);
    QCOMPARE(capture.unfinishedLine(), tail);
    // The line end that finally comes delivers the last 998 bytes as one line.
    bench.beacon.sendRaw("\r\n");
    bench.settleWire();
    QVERIFY(capture.unfinishedLine().isEmpty());
    QCOMPARE(bench.mainLog().last(), QString::fromLatin1(tail.right(LineCapture::LongestLine - 1)));

    // Ten thousand lines at once: the log grows by a line per line, and nothing else grows.
    bench.dialogs.clear();
    const qint64 before = peakResidentKiB();
    const int blocksBefore = bench.memo()->blockCount();
    bench.beacon.setBurstLines(10000);
    bench.beacon.sendFault(Fault::Burst);
    QTRY_VERIFY_WITH_TIMEOUT(bench.memo()->blockCount() >= blocksBefore + 10000, 60000);
    bench.settleWire();
    QCOMPARE(bench.memo()->blockCount(), blocksBefore + 10000);
    QVERIFY(capture.unfinishedLine().isEmpty());
    // A loose bound: the lines and their log take a few megabytes.
    const qint64 grownKiB = peakResidentKiB() - before;
    if (PeakMeansWhatIsKept)
        QVERIFY2(grownKiB < 128 * 1024, qPrintable(QStringLiteral("%1 KiB").arg(grownKiB)));
    QVERIFY(bench.beacon.received().isEmpty());
}

QTEST_MAIN(TestHostileBeacon)
#include "tst_hostile_beacon.moc"
