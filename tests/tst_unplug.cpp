// The adapter unplugged while the tool is at work: the beacon's line goes dead (the simulator's
// pseudo-terminal hangs up) during a Load, a firmware transfer and a configuration write. The
// window that owns the port takes its closed state and says the connection was lost; what was
// running ends as it would without a beacon, and the update file is let go.
#include "sim/BeaconSimulator.h"
#include "tests/support/StoryBench.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

class TestUnplug : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void duringLoad();
    void duringTransfer_data();
    void duringTransfer();
    void duringConfigWrite();
};

namespace {

const QString kLost = QStringLiteral("The connection to the beacon was lost.");
const QString kRefusedClosedPort =
    QStringLiteral("Close this window and press \"Open COM\" in the main window first.");

// The simulated beacon on its cable and the tool connected to it.
struct Desk {
    Desk()
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
        bench.pickPort([this] { return beacon.portName(); });
        bench.mainWindow().scan().setPauseAfterWrite(0);
    }

    // The cable is pulled the moment the beacon receives a sentence starting with `prefix`,
    // before it can answer.
    void unplugOnSentence(const QByteArray& prefix)
    {
        QObject::connect(&beacon, &BeaconSimulator::sentenceReceived, &beacon,
                         [this, prefix](const QByteArray& sentence) {
                             if (sentence.startsWith(prefix))
                                 beacon.hangUp();
                         });
    }

    QStringList lostMessages()
    {
        QStringList lost;
        for (const ModalAnswerer::Seen& seen : bench.dialogs.seen()) {
            if (seen.className == QLatin1String("QMessageBox") && seen.text.startsWith(kLost) &&
                seen.caption == QLatin1String("Error"))
                lost.append(seen.text);
        }
        return lost;
    }

    BeaconSimulator beacon;
    StoryBench bench;
};

QString updateFileWith(QTemporaryDir& folder, qsizetype dataBytes)
{
    QByteArray data(dataBytes, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char((i * 11 + 1) & 0xFF);
    const QString path = folder.filePath(QStringLiteral("fw.qxy"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("Orvalo MOB firmware\r\nSWver: 2.4.1\r\n\r\n" + QByteArray(32, '\x42') + data);
    return path;
}

// The main window as it stands without a connection.
void verifyMainWindowClosed(StoryBench& bench)
{
    QVERIFY(!bench.mainWindow().port().isOpen());
    QCOMPARE(bench.mainChild<QToolButton>("SpeedButton_COM_Port")->text(),
             QStringLiteral("Open COM"));
    QCOMPARE(bench.mainChild<QLabel>("Panel_Connected")->text(), QStringLiteral("disconnected"));
    QVERIFY(!bench.mainChild<QPushButton>("Button_Connect")->isEnabled());
    QVERIFY(!bench.mainChild<QPushButton>("Button_Save")->isEnabled());
    QVERIFY(!bench.mainChild<QAction>("MenuItem_Update")->isVisible());
}

// The update window after its transfer or configuration write was cut off.
void verifyUpdateWindowLetGo(StoryBench& bench)
{
    UpdateWindow& window = bench.updateWindow();
    QVERIFY(!window.port().isOpen());
    QVERIFY(!window.update().updateFileOpen());
    QVERIFY(!window.update().isRunning());
    QVERIFY(!window.config().isRunning());
    QVERIFY(!window.update().timer().isActive());
    QVERIFY(!window.config().timer().isActive());
    QCOMPARE(bench.updateChild<QProgressBar>("ProgressBar_Trans")->value(), 0);
    QVERIFY(!bench.updateLog()
                 .filter(QRegularExpression(QStringLiteral("^Connection lost")))
                 .isEmpty());
}

} // namespace

void TestUnplug::duringLoad()
{
    Desk desk;
    desk.unplugOnSentence("$PQXY,GET,NSHID,2");
    StoryBench& bench = desk.bench;
    QVERIFY(bench.clickComButton());

    bench.mainChild<QPushButton>("Button_Connect")->click();
    QTRY_COMPARE(desk.lostMessages().size(), 1);
    verifyMainWindowClosed(bench);
    QCOMPARE(bench.mainChild<QLineEdit>("Edit_OwnMMSI")->text(), QString());
    QCOMPARE(bench.mainChild<QTableWidget>("StringGrid_ShipID")->item(0, 1)->text(), QString());

    // The scan goes on without a port: its sends are skipped until the retry limit stops it.
    MmsiScan& scan = bench.mainWindow().scan();
    scan.timer().stop();
    for (int tick = 0; tick < 20 && scan.state() != MmsiScan::State::Done; ++tick)
        scan.tick();
    QCOMPARE(scan.state(), MmsiScan::State::Done);
    QVERIFY(!scan.timer().isActive());
    const QStringList sent = bench.mainLog().filter(QRegularExpression(QStringLiteral("^--> ")));
    QCOMPARE(sent.last(), QStringLiteral("--> $PQXY,GET,NSHID,2*10"));
    QCOMPARE(sent.count(sent.last()), 1);
    QCOMPARE(bench.messageBoxes().last(), QStringLiteral("No information! Please check COM-Port."));
    QCOMPARE(bench.mainChild<QProgressBar>("ProgressBar_Comm")->value(), 0);
    QCOMPARE(desk.lostMessages().size(), 1);

    // Plugged in again, the beacon is reached as before.
    QVERIFY(desk.beacon.start());
    QVERIFY(bench.clickComButton());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QTRY_COMPARE(bench.mainChild<QLineEdit>("Edit_OwnMMSI")->text(), QStringLiteral("211234567"));
}

void TestUnplug::duringTransfer_data()
{
    QTest::addColumn<bool>("dkUpdate");
    QTest::newRow("Start Update") << false;
    QTest::newRow("DK-Update") << true;
}

void TestUnplug::duringTransfer()
{
    QFETCH(bool, dkUpdate);

    Desk desk;
    StoryBench& bench = desk.bench;
    UpdateWindow& update = bench.updateWindow();
    QTemporaryDir folder;
    const QString path = updateFileWith(folder, 3 * 1552 + 100);
    update.setFileChooser([path](QWidget*, auto answered) { answered(path); });
    // The header and the first block arrive; the second block finds the line dead.
    desk.beacon.setHangUpAtFrame(2);
    QVERIFY(bench.clickComButton());

    QStringList afterwards;
    if (dkUpdate) {
        // The update file is chosen at a first showing; then DK-Update leads into the transfer.
        bench.handOver([&] { bench.updateChild<QPushButton>("BitBtnOpenCrypt")->click(); });
        // Back from the update window the port is open again.
        QVERIFY(bench.mainWindow().port().isOpen());
        QVERIFY(bench.waitForProbe());
        bench.planUntilDone({}, true);
        bench.mainWindow().startDkUpdate();
        // The image never reached the beacon whole: the road ends unconfirmed.
        QTRY_VERIFY_WITH_TIMEOUT(
            bench.mainLog().contains(QStringLiteral("Bootload not confirmed.")), 30000);
        QVERIFY(!bench.mainLog().contains(QStringLiteral("Bootload finished.")));
        QVERIFY(bench.mainChild<QProgressBar>("ProgressBar_Comm")->value() < 100);
    } else {
        bench.handOver(
            [&] {
                bench.updateChild<QPushButton>("BitBtnOpenCrypt")->click();
                bench.updateChild<QPushButton>("BitBtn_Send")->click();
                QTRY_VERIFY_WITH_TIMEOUT(bench.updateWindowDone(), 30000);
                verifyUpdateWindowLetGo(bench);
                // The file is free again: "About update" can read it, and "Start Update" asks
                // for a new connection.
                const qsizetype before = bench.messageBoxes().size();
                bench.updateChild<QPushButton>("BitBtn_Info")->click();
                bench.updateChild<QPushButton>("BitBtn_Send")->click();
                afterwards = bench.messageBoxes().mid(before);
            },
            true);
        QCOMPARE(afterwards, QStringList{kRefusedClosedPort});
    }

    QCOMPARE(desk.lostMessages().size(), 1);
    QVERIFY(!update.isVisible());
    verifyUpdateWindowLetGo(bench);
    QCOMPARE(desk.beacon.frames().size(), 3);
    QVERIFY(!bench.messageBoxes().contains(QStringLiteral("Update successfully finished.")));
    verifyMainWindowClosed(bench);
    QVERIFY(!bench.mainWindow().dkUpdate());
}

void TestUnplug::duringConfigWrite()
{
    Desk desk;
    StoryBench& bench = desk.bench;
    // The beacon takes the reset and is unplugged as the bootloader is called for.
    desk.unplugOnSentence("$PQXY,BOO,QXbootload");
    QVERIFY(bench.clickComButton());
    // Who answers was asked at Open COM: that is not the write's traffic.
    QVERIFY(bench.waitForProbe());
    desk.beacon.clearTranscript();
    QVERIFY(bench.unlockAdmin());

    QStringList afterwards;
    bench.handOver(
        [&] {
            auto* grid = bench.updateChild<QTableWidget>("StringGrid_Config");
            const QStringList values{"2", "123456789", "0042", "010124"};
            for (int row = 0; row < values.size(); ++row)
                grid->item(row, 1)->setText(values[row]);
            bench.updateChild<QPushButton>("BitBtn_SendConfig")->click();
            QTRY_VERIFY_WITH_TIMEOUT(bench.updateWindowDone(), 30000);
            verifyUpdateWindowLetGo(bench);
            // Nothing is left to tick: the record is never sent, and a new attempt asks for a
            // new connection.
            QTest::qWait(50);
            const qsizetype before = bench.messageBoxes().size();
            bench.updateChild<QPushButton>("BitBtn_SendConfig")->click();
            afterwards = bench.messageBoxes().mid(before);
        },
        true);

    QCOMPARE(afterwards, QStringList{kRefusedClosedPort});
    QCOMPARE(desk.lostMessages().size(), 1);
    QVERIFY(desk.beacon.frames().isEmpty());
    QVERIFY(!bench.updateLog().contains(QStringLiteral("ConfigStart")));
    QVERIFY(!bench.messageBoxes().contains(QStringLiteral("Config successfully finished.")));
    QCOMPARE(desk.beacon.sentences(),
             (QByteArrayList{"$PQXY,SET,RESET*17", "$PQXY,BOO,QXbootload*5B"}));
    verifyUpdateWindowLetGo(bench);
    verifyMainWindowClosed(bench);
}

QTEST_MAIN(TestUnplug)
#include "tst_unplug.moc"
