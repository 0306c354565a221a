// The windows in the pseudo-language, driven through their main paths against the built-in
// demo beacon as a technician would: the main window before and after a Load, its question
// before a doubtful Save, the port dialog, the password prompt, admin mode, changing the
// password, About, the update window with its file, its transfer and its Config page, the
// device information, the service history and its database dialog, the crew window with a
// beacon done. Every text they show must come wrapped in the pseudo-language's markers
// (tests/support/PseudoText.h), and none may be cut off: a label, button or group title
// narrower than its text, a table header or a tab that elides its text.
//
// With ORVALO_TEST_LANGUAGE set to de, da or nb the same road is taken in that language, and
// only what is cut off is looked for (the test suite runs it in each).
//
// With ORVALO_SCREENSHOTS set to a folder, a picture of each window is saved there at each
// step (run under Xvfb with QT_QPA_PLATFORM=xcb to look at them as they are on a desktop).
#include "demo/DemoBeacon.h"
#include "history/HistoryConnection.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "i18n/Translations.h"
#include "serial/DemoPortHook.h"
#include "tests/support/PseudoText.h"
#include "tests/support/StoryBench.h"
#include "tests/support/UpdateFileCopy.h"
#include "tests/support/WindowTexts.h"
#include "updatewindow/ConfigGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

const QString Technician = QStringLiteral("Anna Berg");

class Looker {
public:
    Looker()
    {
        m_text.addData(Technician);
        m_text.addData(QSysInfo::machineHostName());
        m_text.addData(QStringLiteral("bench-1"));
        // The demo beacon's device information, as the beacon reports it.
        for (const char* value : {"PN-0117-A", "HW-03", "DATE-140323", "SNR-100482731"})
            m_text.addData(QString::fromLatin1(value));
        m_shots = qEnvironmentVariable("ORVALO_SCREENSHOTS");
    }

    void addData(const QString& value) { m_text.addData(value); }

    // Reads the window as it is now: its texts, what is cut off, and a picture if asked.
    void look(QWidget* window, const QString& step)
    {
        QTest::qWait(50); // the layouts settle
        for (const WindowTexts::Text& shown : WindowTexts::of(window)) {
            const QString text = PseudoText::withoutAccelerators(shown.text);
            m_wrapped = m_wrapped || PseudoText::hasWrappedText(text);
            for (const QString& piece : m_text.unwrapped(text))
                m_findings.append(QStringLiteral("%1: %2: \"%3\"").arg(step, shown.where, piece));
        }
        for (const QString& fault : WindowTexts::cutOff(window))
            m_cutOff.append(QStringLiteral("%1: %2").arg(step, fault));
        if (!m_shots.isEmpty()) {
            QString name = step;
            name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
            window->grab().save(QDir(m_shots).filePath(
                QStringLiteral("%1-%2.png").arg(++m_count, 2, 10, QLatin1Char('0')).arg(name)));
        }
    }

    // A message box's caption and text as the answerer saw them.
    void read(const ModalAnswerer::Seen& seen)
    {
        for (const QString& text : {seen.caption, seen.text}) {
            for (const QString& piece : m_text.unwrapped(text))
                m_findings.append(
                    QStringLiteral("%1 \"%2\": \"%3\"").arg(seen.className, seen.caption, piece));
        }
    }

    bool wrapped() const { return m_wrapped; }
    QStringList findings() const
    {
        QStringList unique = m_findings;
        unique.removeDuplicates();
        return unique;
    }
    QStringList cutOff() const
    {
        QStringList unique = m_cutOff;
        unique.removeDuplicates();
        return unique;
    }

private:
    PseudoText m_text;
    QStringList m_findings;
    QStringList m_cutOff;
    QString m_shots;
    int m_count = 0;
    bool m_wrapped = false;
};

// Two earlier visits of the demo beacon, one that failed: the history window and the record
// show them.
bool seedEarlierVisits(const HistoryLocation& location)
{
    const QString own = DemoBeacon::FirstOwnMmsi;
    HistoryEntry load = HistoryEntry::forJob(HistoryEntry::Job::Load);
    load.utc = QDateTime(QDate(2025, 4, 7), QTime(9, 12, 5), QTimeZone::utc());
    load.bench = QStringLiteral("bench-1");
    load.technician = Technician;
    load.port = QStringLiteral("/dev/ttyUSB0");
    load.result = HistoryEntry::Result::Failed;
    load.reason = JobReason(JobReason::Code::LoadIncomplete, {QStringLiteral("3")});
    load.ownMmsiAfter = own;
    load.firmwareAfter = QStringLiteral("2.3");
    HistoryEntry save = load;
    save.id = QUuid::createUuid();
    save.job = HistoryEntry::Job::Save;
    save.utc = save.utc.addSecs(95);
    save.result = HistoryEntry::Result::Ok;
    save.reason = JobReason();
    save.ownMmsiBefore = own;
    save.firmwareBefore = QStringLiteral("2.3");
    save.shipsBefore = HistoryEntry::Ships{QStringLiteral("211220480")};
    save.shipsAfter = HistoryEntry::Ships{QStringLiteral("211220480"), QStringLiteral("218004630")};
    HistoryConnection connection;
    QString error;
    return connection.open(location, &error) &&
           HistoryStore(connection).add({load, save}, HistoryStore::Sending::None, &error);
}

} // namespace

class PseudoWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyTextIsWrappedAndWhole();
};

void PseudoWindowsTest::everyTextIsWrappedAndWhole()
{
    const QString language = qEnvironmentVariable("ORVALO_TEST_LANGUAGE", QStringLiteral("pseudo"));
    const bool pseudoLanguage = language == QLatin1String("pseudo");
    if (pseudoLanguage)
        qputenv("ORVALO_PSEUDO_TRANSLATIONS", ORVALO_PSEUDO_TRANSLATIONS_DIR);
    const Translations translations(pseudoLanguage ? QStringLiteral("en") : language);
    QVERIFY(translations.loaded());
    QCOMPARE(translations.pseudo(), pseudoLanguage);

    QTemporaryDir folder;
    Looker looker;
    looker.addData(folder.path());
    looker.addData(DemoPortHook::neutralName());
    const QString updateFile = copyOfUpdateFile(QStringLiteral(ORVALO_DEMO_UPDATE_FILE), folder);
    QVERIFY(!updateFile.isEmpty());
    looker.addData(QFileInfo(updateFile).fileName());
    looker.addData(QFileInfo(updateFile).absolutePath());
    // The update file's preamble, shown as the file has it.
    QFile file(updateFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray start = file.read(4096);
    for (const QByteArray& line : start.left(start.indexOf("\r\n\r\n")).split('\n'))
        looker.addData(QString::fromLatin1(line).trimmed());

    HistoryRecorder::Setup history;
    history.local.filePath = QDir(folder.path()).filePath(QStringLiteral("history.sqlite"));
    QVERIFY(seedEarlierVisits(history.local));
    HistoryRecorder recorder(history);

    DemoBeacon demo;
    demo.offerInPortDialog();
    StoryBench bench;
    bench.windows->setHistory(&recorder);
    MainWindow& mainWindow = bench.mainWindow();
    UpdateWindow& update = bench.updateWindow();
    update.setOfferedUpdateFolder(QFileInfo(updateFile).absolutePath());
    update.setFileChooser([updateFile](QWidget*, auto answered) { answered(updateFile); });
    looker.look(&mainWindow, QStringLiteral("main window at the start"));

    // A Save before anything was read is refused in plain words.
    bench.mainChild<QPushButton>("Button_Save")->click();
    QTest::qWait(200);

    // "Open COM": the port dialog with the demo beacon.
    bench.answerNext([&looker](QWidget* dialog) {
        auto* ports = dialog->findChild<QComboBox*>(QStringLiteral("ComboBox_Port"));
        ports->setCurrentIndex(ports->findText(DemoPortHook::caption()));
        looker.look(dialog, QStringLiteral("port dialog"));
        QMetaObject::invokeMethod(dialog->findChild<QPushButton*>(QStringLiteral("Button_OK")),
                                  &QPushButton::click, Qt::QueuedConnection);
    });
    QVERIFY(bench.clickComButton());
    QVERIFY(bench.waitForProbe());
    looker.look(&mainWindow, QStringLiteral("main window connected"));

    // Load, then a doubtful Save: the question, answered No.
    const auto scanOver = [&mainWindow] {
        return mainWindow.scan().state() == MmsiScan::State::Done &&
               !mainWindow.scan().timer().isActive();
    };
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QVERIFY(QTest::qWaitFor(scanOver, 20000));
    looker.look(&mainWindow, QStringLiteral("main window after Load"));
    auto* grid = bench.mainChild<QTableWidget>("StringGrid_ShipID");
    grid->item(3, 1)->setText(QStringLiteral("972000001"));
    bench.answerNext([&looker](QWidget* box) {
        looker.look(box, QStringLiteral("question before Save"));
        static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    bench.mainChild<QPushButton>("Button_Save")->click();
    QTest::qWait(300);

    // The password prompt, then admin mode.
    bench.answerNext([&looker](QWidget* dialog) {
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
        QTest::keyClicks(edit, QStringLiteral("marlin7Q"));
        looker.look(dialog, QStringLiteral("password prompt"));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QTest::mouseClick(bench.mainChild<QLineEdit>("Edit_OwnMMSI"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&mainWindow] { return mainWindow.isAdmin(); }));
    looker.look(&mainWindow, QStringLiteral("main window in admin mode"));

    // Changing the admin password, and About.
    bench.answerNext([&looker](QWidget* dialog) {
        looker.look(dialog, QStringLiteral("change password"));
        static_cast<QDialog*>(dialog)->reject();
    });
    bench.mainChild<QAction>("MenuItem_ChangePassword")->trigger();
    QTest::qWait(300);
    bench.answerNext([&looker](QWidget* box) {
        looker.look(box, QStringLiteral("about"));
        ModalAnswerer::pressOk(box);
    });
    bench.mainChild<QAction>("MenuItem_About")->trigger();
    QTest::qWait(300);

    // File -> Update: the demo update file, the device information, a configuration write and
    // a firmware transfer to its end.
    bench.handOver([&] {
        auto* pages = bench.updateChild<QTabWidget>("PageControl2");
        bench.updateChild<QPushButton>("BitBtnOpenCrypt")->click();
        looker.look(&update, QStringLiteral("update window with its file"));

        pages->setCurrentWidget(bench.updateChild<QWidget>("TabSheet_Config"));
        auto* config = bench.updateChild<QTableWidget>("StringGrid_Config");
        bench.answerNext([&looker](QWidget* box) {
            looker.look(box, QStringLiteral("device information"));
            ModalAnswerer::pressOk(box);
        });
        bench.updateChild<QPushButton>("BitBtn_ReadConf")->click();
        QVERIFY(QTest::qWaitFor(
            [config] {
                return !config->item(static_cast<int>(ConfigGridRow::SerialNumber), 1)
                            ->text()
                            .isEmpty();
            },
            20000));
        looker.look(&update, QStringLiteral("update window, Config page"));
        bench.updateChild<QPushButton>("BitBtn_SendConfig")->click();
        // One job at a time: the transfer below waits until the write has ended.
        const auto written = [&mainWindow] {
            const QList<HistoryEntry>& jobs = mainWindow.session().entries();
            return !jobs.isEmpty() && jobs.last().job == HistoryEntry::Job::ConfigurationWrite;
        };
        QVERIFY(QTest::qWaitFor(written, 30000));
        looker.look(&update, QStringLiteral("update window after the configuration write"));

        pages->setCurrentWidget(bench.updateChild<QWidget>("TabSheet3"));
        auto* progress = bench.updateChild<QProgressBar>("ProgressBar_Trans");
        bench.updateChild<QPushButton>("BitBtn_Send")->click();
        QVERIFY(QTest::qWaitFor([progress] { return progress->value() * 2 > progress->maximum(); },
                                60000));
        looker.look(&update, QStringLiteral("update window during the transfer"));
        QVERIFY(QTest::qWaitFor(
            [&update, &demo] {
                return !update.update().isRunning() && !demo.simulator().inBootloader();
            },
            60000));
        looker.look(&update, QStringLiteral("update window after the transfer"));
    });
    QVERIFY(QTest::qWaitFor([&mainWindow] { return mainWindow.port().isOpen(); }, 10000));
    QVERIFY(bench.waitForProbe());
    looker.look(&mainWindow, QStringLiteral("main window after the update"));

    // The service history: the beacon's visits and this session's jobs, and where it is kept.
    bool flushed = false;
    QObject::connect(&recorder, &HistoryRecorder::flushed, &recorder,
                     [&flushed] { flushed = true; });
    recorder.flush();
    QVERIFY(QTest::qWaitFor([&flushed] { return flushed; }, 20000));
    HistoryWindow& historyWindow = bench.windows->historyWindow();
    bench.mainChild<QAction>("MenuItem_ServiceHistory")->trigger();
    QVERIFY(
        QTest::qWaitFor([&historyWindow] { return historyWindow.timeline().size() >= 4; }, 20000));
    looker.look(&historyWindow, QStringLiteral("service history"));
    historyWindow.close();

    HistoryDatabaseDialog& databaseDialog = bench.windows->historyDatabaseDialog();
    bench.answerNext([&looker](QWidget* dialog) {
        looker.look(dialog, QStringLiteral("history database"));
        dialog->findChild<QCheckBox*>(QStringLiteral("CheckBox_LocalHistory"))->setChecked(false);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_HistoryDatabase"));
        edit->setText(QStringLiteral("postgresql://anna:secret@workshop-server/orvalo"));
        dialog->findChild<QDialogButtonBox*>(QStringLiteral("ButtonBox_HistoryDatabase"))
            ->button(QDialogButtonBox::Ok)
            ->click();
        looker.look(dialog, QStringLiteral("history database, an address with a password"));
        static_cast<QDialog*>(dialog)->reject();
    });
    bench.mainChild<QAction>("MenuItem_HistoryDatabase")->trigger();
    QVERIFY(QTest::qWaitFor([&databaseDialog] { return !databaseDialog.isVisible(); }, 5000));
    looker.addData(QStringLiteral("postgresql://anna:secret@workshop-server/orvalo"));

    // A crew of two demo beacons, with the first beacon done.
    CrewWindow& crew = bench.windows->crewWindow();
    CrewRow::Ships ships;
    ships[0] = QStringLiteral("211220480");
    ships[1] = QStringLiteral("218004630");
    crew.setShips(ships);
    crew.setReportFile(QDir(folder.path()).filePath(QStringLiteral("crew.csv")));
    crew.addDemoLane();
    crew.addDemoLane();
    crew.show();
    looker.look(&crew, QStringLiteral("crew window before the start"));
    crew.start();
    QVERIFY(QTest::qWaitFor([&crew] { return crew.station().counts().done >= 1; }, 60000));
    looker.look(&crew, QStringLiteral("crew window with a beacon done"));
    crew.stop();
    QVERIFY(QTest::qWaitFor([&crew] { return !crew.station().isRunning(); }, 10000));
    looker.look(&crew, QStringLiteral("crew window stopped"));

    // And every message box the windows showed on the way.
    for (const ModalAnswerer::Seen& seen : bench.dialogs.seen())
        looker.read(seen);

    for (const QString& fault : looker.cutOff())
        qWarning("cut off: %s", qPrintable(fault));
    if (pseudoLanguage) {
        QVERIFY2(looker.wrapped(), "the pseudo-language was not loaded");
        for (const QString& finding : looker.findings())
            qWarning("not translated: %s", qPrintable(finding));
        QVERIFY2(looker.findings().isEmpty(),
                 qPrintable(QStringLiteral("%1 texts never went through a translation (above)")
                                .arg(looker.findings().size())));
    }
    QVERIFY2(
        looker.cutOff().isEmpty(),
        qPrintable(QStringLiteral("%1 texts are cut off (above)").arg(looker.cutOff().size())));
}

QTEST_MAIN(PseudoWindowsTest)
#include "tst_pseudo_windows.moc"
