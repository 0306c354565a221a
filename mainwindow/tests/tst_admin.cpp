// The password prompt, admin mode and the admin-password setting.
#include "admin/AdminPassword.h"
#include "mainwindow/AdminPasswordDialog.h"
#include "tests/support/SimFixture.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>

class TestAdmin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void unlock_data();
    void unlock();
    void promptKeepsItsTextBetweenShowings();
    void promptLaysOutItsControls();
    void onlyADeliberateActAsks_data();
    void onlyADeliberateActAsks();
    void leaveAdminMode();
    void promptNeverStaysBehindTheUpdateWindow();
    void typingOutsideAdminModeNeverReachesTheBeacon();
    void changePassword_data();
    void changePassword();
    void storedSetting_data();
    void storedSetting();

private:
    QString settingsFile() const;
    void setStoredValue(const QString& value);
};

namespace {

const QString kDefault = QStringLiteral("marlin7Q");

enum class Confirm { Ok, Enter, Cancel, CloseButton };

class AdminBench : public SimFixture {
public:
    QLineEdit* ownMmsi() { return mainChild<QLineEdit>("Edit_OwnMMSI"); }
    QAction* changePasswordItem() { return mainChild<QAction>("MenuItem_ChangePassword"); }
    AdminPasswordDialog& prompt() { return windows->passwordDialog(); }

    // Clicks into the own-MMSI field; a prompt that opens gets `text` typed (replacing what it
    // holds, unless `text` is null) and is confirmed as told. Returns the field as it showed,
    // once the prompt has closed.
    QString clickOwnMmsi(const QString& text, Confirm confirm)
    {
        answerPrompt(text, confirm);
        QTest::mouseClick(ownMmsi(), Qt::LeftButton);
        waitForPromptToClose();
        return m_shown;
    }

    // The next prompt gets `text` typed and is confirmed as told.
    void answerPrompt(const QString& text, Confirm confirm)
    {
        m_shown.clear();
        m_seenBefore = dialogs.seen().size();
        dialogs.enqueue([this, text, confirm](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
            if (!text.isNull()) {
                edit->clear();
                QTest::keyClicks(edit, text);
            }
            m_shown = edit->displayText();
            if (confirm == Confirm::Enter)
                QTest::keyClick(edit, Qt::Key_Return);
            else if (confirm == Confirm::Ok)
                dialog->findChild<QPushButton*>(QStringLiteral("Button_OK"))->click();
            else if (confirm == Confirm::Cancel)
                dialog->findChild<QPushButton*>(QStringLiteral("Button_Cancel"))->click();
            else
                dialog->close();
        });
    }

    // The prompt opens without a loop of its own: whatever opened it returns at once, and its
    // answer is taken when it has finished. False when no prompt came and went since the answer
    // was prepared (the answerer records a dialog the moment it is shown).
    bool waitForPromptToClose(int timeoutMs = 3000)
    {
        const qsizetype before = m_seenBefore;
        return QTest::qWaitFor(
            [&] { return dialogs.seen().size() > before && !prompt().isVisible(); }, timeoutMs);
    }

    void verifyAdminMode(bool on)
    {
        QCOMPARE(mainWindow().isAdmin(), on);
        QCOMPARE(logShown(), on);
        QCOMPARE(mainChild<QWidget>("Button_Clear")->isVisible(), on);
        QCOMPARE(mainChild<QWidget>("Button_DK_Update")->isVisible(), on);
        QCOMPARE(changePasswordItem()->isVisible(), on);
        // Usable only with the port open and an update file chosen.
        QVERIFY(!mainChild<QWidget>("Button_DK_Update")->isEnabled());
        QVERIFY(mainChild<QMenu>("MenuItem_File")->menuAction()->isVisible());
        // The own MMSI is only shown outside admin mode.
        QCOMPARE(ownMmsi()->isReadOnly(), !on);
    }

private:
    QString m_shown;
    qsizetype m_seenBefore = 0;
};

} // namespace

void TestAdmin::initTestCase()
{
    // Never the technician's own settings: a file of this run only.
    startWithFreshSettings();
}

void TestAdmin::init()
{
    startWithFreshSettings();
}

QString TestAdmin::settingsFile() const
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QLatin1String("Orvalo"),
                     QLatin1String("Orvalo"))
        .fileName();
}

void TestAdmin::setStoredValue(const QString& value)
{
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QLatin1String("Orvalo"),
                       QLatin1String("Orvalo"));
    settings.setValue(QLatin1String(AdminPassword::Key), value);
}

// ---- The prompt -----------------------------------------------------------------------------

void TestAdmin::unlock_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Confirm>("confirm");
    QTest::addColumn<bool>("unlocks");

    QTest::addColumn<QString>("message"); // after the prompt; empty: none

    const QString wrong = QStringLiteral("Wrong password.");
    QTest::newRow("default by OK") << kDefault << Confirm::Ok << true << "";
    QTest::newRow("default by Enter") << kDefault << Confirm::Enter << true << "";
    QTest::newRow("letter case differs")
        << QStringLiteral("Marlin7Q") << Confirm::Ok << false << wrong;
    QTest::newRow("prefix of the default")
        << QStringLiteral("marlin7") << Confirm::Enter << false << wrong;
    // Only a confirmed text is compared: closing the prompt says nothing and changes nothing.
    QTest::newRow("default typed, window closed")
        << kDefault << Confirm::CloseButton << false << "";
    QTest::newRow("default typed, Cancel") << kDefault << Confirm::Cancel << false << "";
}

void TestAdmin::unlock()
{
    QFETCH(QString, typed);
    QFETCH(Confirm, confirm);
    QFETCH(bool, unlocks);
    QFETCH(QString, message);

    AdminBench bench;
    const QString shown = bench.clickOwnMmsi(typed, confirm);

    QCOMPARE(shown, QString(typed.size(), QLatin1Char('#')));
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Password"));
    if (message.isEmpty()) {
        QTest::qWait(50);
        QCOMPARE(bench.dialogs.seen().size(), 1);
    } else {
        QTRY_COMPARE(bench.dialogs.seen().size(), 2);
        QCOMPARE(bench.dialogs.seen().last().text, message);
        QCOMPARE(bench.dialogs.seen().last().caption, QStringLiteral("Password"));
    }
    bench.verifyAdminMode(unlocks);
}

void TestAdmin::promptKeepsItsTextBetweenShowings()
{
    AdminBench bench;
    auto& prompt = bench.windows->passwordDialog();
    QCOMPARE(prompt.size(), QSize(242, 138));

    bench.clickOwnMmsi(QStringLiteral("wrong"), Confirm::Ok);
    QCOMPARE(prompt.confirmedText(), QStringLiteral("wrong"));
    QTRY_COMPARE(bench.dialogs.texts().last(), QStringLiteral("Wrong password."));

    // Reopened with the masked text typed last; closed by its close button or Cancel, nothing
    // is compared and nothing said.
    QCOMPARE(bench.clickOwnMmsi(QString(), Confirm::CloseButton), QStringLiteral("#####"));
    QCOMPARE(prompt.confirmedText(), QStringLiteral("wrong"));
    QCOMPARE(bench.clickOwnMmsi(kDefault, Confirm::Cancel), QStringLiteral("########"));
    QCOMPARE(prompt.confirmedText(), QStringLiteral("wrong"));
    QTest::qWait(50);
    QCOMPARE(bench.dialogs.seen().size(), 4);
    bench.verifyAdminMode(false);

    // Outside admin mode the field takes no typing, whatever the prompt's end.
    QTest::keyClicks(bench.ownMmsi(), QStringLiteral("123"));
    QCOMPARE(bench.ownMmsi()->text(), QString());

    bench.clickOwnMmsi(kDefault, Confirm::Enter);
    bench.verifyAdminMode(true);
    QTest::keyClicks(bench.ownMmsi(), QStringLiteral("123"));
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("123"));
    // In admin mode a click only places the cursor.
    QTest::mouseClick(bench.ownMmsi(), Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(bench.dialogs.seen().size(), 5);
}

void TestAdmin::promptLaysOutItsControls()
{
    AdminBench bench;
    AdminPasswordDialog& prompt = bench.prompt();
    // Opened without a loop of its own, modal to the main window only: the click has returned
    // while the prompt is up.
    bench.dialogs.setHolding(true);
    QTest::mouseClick(bench.ownMmsi(), Qt::LeftButton);
    QVERIFY(prompt.isVisible());
    QCOMPARE(prompt.windowModality(), Qt::WindowModal);
    QTRY_COMPARE(bench.dialogs.current(), &prompt);

    QCOMPARE(prompt.size(), QSize(242, 138));
    auto* label = prompt.findChild<QLabel*>(QStringLiteral("Label_Passwort"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Admin password:"));
    const QList<QWidget*> controls = {label,
                                      prompt.findChild<QWidget*>(QStringLiteral("Edit_Passwort")),
                                      prompt.findChild<QWidget*>(QStringLiteral("Button_OK")),
                                      prompt.findChild<QWidget*>(QStringLiteral("Button_Cancel"))};
    for (int i = 0; i < controls.size(); ++i) {
        QVERIFY(prompt.rect().contains(controls[i]->geometry()));
        for (int j = i + 1; j < controls.size(); ++j)
            QVERIFY(!controls[i]->geometry().intersects(controls[j]->geometry()));
    }
    QCOMPARE(qobject_cast<QPushButton*>(controls[3])->text(), QStringLiteral("Cancel"));
    // Escape is the close button too.
    QTest::keyClick(controls[1], Qt::Key_Escape);
    QVERIFY(!prompt.isVisible());
    bench.dialogs.setHolding(false);
    bench.verifyAdminMode(false);
}

void TestAdmin::onlyADeliberateActAsks_data()
{
    QTest::addColumn<QString>("act");
    QTest::addColumn<bool>("asks");

    // The keyboard's focus passing through the field asks nothing; a click, Enter or a digit
    // typed into it, and File -> "Admin mode…" (or its shortcut) ask.
    QTest::newRow("Tab") << "tab" << false;
    QTest::newRow("Shift+Tab") << "backtab" << false;
    QTest::newRow("focus set by another program") << "other focus" << false;
    QTest::newRow("window activated again") << "window focus" << false;
    QTest::newRow("a letter typed") << "letter" << false;
    QTest::newRow("click") << "click" << true;
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("a digit typed") << "digit" << true;
    QTest::newRow("File -> Admin mode") << "menu" << true;
    QTest::newRow("Ctrl+Shift+A") << "shortcut" << true;
}

void TestAdmin::onlyADeliberateActAsks()
{
    QFETCH(QString, act);
    QFETCH(bool, asks);

    AdminBench bench;
    bench.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&bench.mainWindow()));
    QLineEdit* field = bench.ownMmsi();
    bench.answerPrompt(QString(), Confirm::Cancel);
    if (act == QLatin1String("tab")) {
        bench.mainChild<QWidget>("Button_Save")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(bench.mainChild<QWidget>("Button_Save"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), field);
    } else if (act == QLatin1String("backtab")) {
        field->setFocus(Qt::BacktabFocusReason);
    } else if (act == QLatin1String("other focus")) {
        field->setFocus(Qt::OtherFocusReason);
    } else if (act == QLatin1String("window focus")) {
        field->setFocus(Qt::ActiveWindowFocusReason);
    } else if (act == QLatin1String("letter")) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A);
    } else if (act == QLatin1String("click")) {
        QTest::mouseClick(field, Qt::LeftButton);
    } else if (act == QLatin1String("enter")) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_Return);
    } else if (act == QLatin1String("digit")) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_7);
    } else if (act == QLatin1String("menu")) {
        bench.mainChild<QAction>("MenuItem_AdminMode")->trigger();
    } else if (act == QLatin1String("shortcut")) {
        QTest::keyClick(&bench.mainWindow(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    }
    QCOMPARE(bench.waitForPromptToClose(asks ? 3000 : 300), asks);
    QCOMPARE(bench.dialogs.seen().size(), asks ? 1 : 0);
    // The field shows the beacon's MMSI only: the key that asked is not typed into it.
    QCOMPARE(field->text(), QString());
    bench.verifyAdminMode(false);
}

void TestAdmin::leaveAdminMode()
{
    AdminBench bench;
    auto* adminItem = bench.mainChild<QAction>("MenuItem_AdminMode");
    auto* leaveItem = bench.mainChild<QAction>("MenuItem_LeaveAdminMode");
    QVERIFY(adminItem->isVisible());
    QVERIFY(!leaveItem->isVisible());
    QCOMPARE(adminItem->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    const QSize before = bench.mainWindow().size();

    bench.answerPrompt(kDefault, Confirm::Enter);
    adminItem->trigger();
    QVERIFY(bench.waitForPromptToClose());
    bench.verifyAdminMode(true);
    QVERIFY(!adminItem->isVisible());
    QVERIFY(leaveItem->isVisible());

    leaveItem->trigger();
    bench.verifyAdminMode(false);
    QVERIFY(adminItem->isVisible());
    QVERIFY(!leaveItem->isVisible());
    QCOMPARE(bench.mainWindow().size(), before);

    // The way back asks for the password afresh: nothing typed before is kept, and Cancel
    // leaves admin mode off.
    QCOMPARE(bench.clickOwnMmsi(QString(), Confirm::Cancel), QString());
    bench.verifyAdminMode(false);
    bench.clickOwnMmsi(kDefault, Confirm::Ok);
    bench.verifyAdminMode(true);
}

void TestAdmin::promptNeverStaysBehindTheUpdateWindow()
{
    // The prompt is open when the update window comes (here File -> Update; at the end of a
    // DK-Update's conversion as well): it goes, rather than waiting out of reach behind it.
    AdminBench bench;
    QVERIFY(bench.connectMain());
    bench.dialogs.setHolding(true);
    bench.mainChild<QAction>("MenuItem_AdminMode")->trigger();
    QVERIFY(bench.prompt().isVisible());
    QTRY_COMPARE(bench.dialogs.current(), &bench.prompt());
    UpdateWindow& update = bench.windows->updateWindow();
    bench.mainChild<QAction>("MenuItem_Update")->trigger();
    QTRY_VERIFY(update.isVisible());
    QVERIFY(!bench.prompt().isVisible());
    bench.dialogs.setHolding(false);
    update.reject();
    QTRY_VERIFY(!update.isVisible());
    bench.verifyAdminMode(false);
    // Once back, the prompt opens and closes as ever.
    bench.clickOwnMmsi(QString(), Confirm::Cancel);
    QVERIFY(!bench.prompt().isVisible());
    bench.verifyAdminMode(false);
}

void TestAdmin::typingOutsideAdminModeNeverReachesTheBeacon()
{
    // The keyboard's way into the own-MMSI field: Tab from Save (no prompt), a new MMSI typed
    // (the first digit asks; the prompt is cancelled), Save. Only the MMSI the beacon reported
    // goes back to it.
    AdminBench bench;
    QVERIFY(bench.connectMain());
    bench.mainChild<QPushButton>("Button_Connect")->click();
    QTRY_COMPARE(bench.ownMmsi()->text(), QStringLiteral("211234567"));
    QTRY_VERIFY(!bench.mainWindow().scan().timer().isActive());
    bench.beacon.clearTranscript();

    bench.mainWindow().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&bench.mainWindow()));
    auto* save = bench.mainChild<QPushButton>("Button_Save");
    save->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(save, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), bench.ownMmsi());
    QVERIFY(bench.dialogs.seen().isEmpty());

    bench.answerPrompt(QString(), Confirm::Cancel);
    bench.ownMmsi()->selectAll();
    QTest::keyClick(bench.ownMmsi(), Qt::Key_2);
    QVERIFY(bench.waitForPromptToClose());
    QCOMPARE(bench.dialogs.seen().first().objectName, QStringLiteral("Form_Passwort"));
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("211234567"));
    // Even a text put into the field by other means than typing is not what is written.
    bench.ownMmsi()->setText(QStringLiteral("211000999"));
    save->click();
    QTRY_VERIFY_WITH_TIMEOUT(
        bench.dialogs.texts().contains(QStringLiteral("Programming successful.")), 15000);

    for (const QByteArray& sentence : bench.beacon.sentences())
        QVERIFY2(!sentence.contains("211000999"), sentence.constData());
    QVERIFY(bench.beacon.sentences().first().startsWith("$PQXY,SET,MMSI,211234567*"));
    QCOMPARE(bench.beacon.ownMmsi(), QStringLiteral("211234567"));
}

// ---- Changing the password ------------------------------------------------------------------

void TestAdmin::changePassword_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("stored");

    QTest::newRow("both the same")
        << "N3w-Secret"
        << "N3w-Secret" << true << "The admin password has been changed." << true;
    QTest::newRow("mismatch")
        << "N3w-Secret"
        << "N3w-secret" << true
        << "The two passwords are not the same. The admin password has not been changed." << false;
    QTest::newRow("empty") << ""
                           << "" << true
                           << "The admin password must not be empty. It has not been changed."
                           << false;
    QTest::newRow("cancelled") << "N3w-Secret"
                               << "N3w-Secret" << false << "" << false;
}

void TestAdmin::changePassword()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, confirmed);
    QFETCH(QString, message);
    QFETCH(bool, stored);

    AdminBench bench;
    bench.clickOwnMmsi(kDefault, Confirm::Ok);
    QVERIFY(bench.mainWindow().isAdmin());
    bench.dialogs.clear();

    bench.dialogs.enqueue([=](QWidget* dialog) {
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Edit_NewPassword")), first);
        QTest::keyClicks(dialog->findChild<QLineEdit*>(QStringLiteral("Edit_RepeatPassword")),
                         second);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        buttons->button(confirmed ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
    bench.changePasswordItem()->trigger();

    QStringList expected{QStringLiteral("Change admin password")};
    if (!message.isEmpty())
        expected.append(message);
    QTRY_COMPARE(bench.dialogs.texts(), expected);
    QCOMPARE(AdminPassword::isStored(), stored);
    QCOMPARE(AdminPassword::matches(kDefault), !stored);
    if (stored) {
        QVERIFY(AdminPassword::matches(first));
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        QVERIFY(contents.contains("AdminPassword"));
        QVERIFY(!contents.contains(first.toUtf8()));
        QVERIFY(!contents.contains(first.toUtf8().toBase64()));
        QVERIFY(!contents.contains(kDefault.toUtf8()));
    }
}

// ---- The stored setting ---------------------------------------------------------------------

void TestAdmin::storedSetting_data()
{
    QTest::addColumn<QString>("value"); // null: nothing stored
    QTest::addColumn<QString>("candidate");
    QTest::addColumn<bool>("unlocks");

    const QString other = PasswordDigest::create(QStringLiteral("0ther"), 1000).toText();
    QString truncated = other;
    truncated.chop(8);
    const QStringList parts = other.split(QLatin1Char('$'));

    QTest::newRow("nothing stored, default") << QString() << kDefault << true;
    QTest::newRow("nothing stored, empty") << QString() << QString() << false;
    QTest::newRow("stored digest, its password") << other << QStringLiteral("0ther") << true;
    QTest::newRow("stored digest, default") << other << kDefault << false;
    QTest::newRow("not a digest") << QStringLiteral("marlin7Q") << kDefault << false;
    QTest::newRow("truncated hash") << truncated << QStringLiteral("0ther") << false;
    QTest::newRow("iterations beyond reason")
        << QStringList{parts[0], QStringLiteral("2000000000"), parts[2], parts[3]}.join('$')
        << QStringLiteral("0ther") << false;
}

void TestAdmin::storedSetting()
{
    QFETCH(QString, value);
    QFETCH(QString, candidate);
    QFETCH(bool, unlocks);

    if (!value.isNull())
        setStoredValue(value);
    QCOMPARE(AdminPassword::matches(candidate), unlocks);
}

QTEST_MAIN(TestAdmin)
#include "tst_admin.moc"
