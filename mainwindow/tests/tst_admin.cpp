// The password prompt, admin mode and the admin-password setting.
#include "core/AdminPassword.h"
#include "tests/support/SimFixture.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

class TestAdmin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void unlock_data();
    void unlock();
    void promptKeepsItsTextBetweenShowings();
    void changePassword_data();
    void changePassword();
    void storedSetting_data();
    void storedSetting();

private:
    QString settingsFile() const;
    void setStoredValue(const QString& value);

    QTemporaryDir m_settingsDir;
};

namespace {

const QString kDefault = QStringLiteral("marlin7Q");

enum class Confirm { Ok, Enter, CloseButton };

class AdminBench : public SimFixture {
public:
    QLineEdit* ownMmsi() { return mainChild<QLineEdit>("Edit_OwnMMSI"); }
    QAction* changePasswordItem() { return mainChild<QAction>("MenuItem_ChangePassword"); }

    // Clicks into the own-MMSI field; a prompt that opens gets `text` typed (replacing what it
    // holds, unless `text` is null) and is confirmed as told. Returns the field as it showed.
    QString clickOwnMmsi(const QString& text, Confirm confirm)
    {
        QString shown;
        dialogs.enqueue([&shown, text, confirm](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
            if (!text.isNull()) {
                edit->clear();
                QTest::keyClicks(edit, text);
            }
            shown = edit->displayText();
            if (confirm == Confirm::Enter)
                QTest::keyClick(edit, Qt::Key_Return);
            else if (confirm == Confirm::Ok)
                dialog->findChild<QPushButton*>(QStringLiteral("Button_OK"))->click();
            else
                dialog->close();
        });
        QTest::mouseClick(ownMmsi(), Qt::LeftButton);
        return shown;
    }

    void verifyAdminMode(bool on)
    {
        QCOMPARE(mainWindow().isAdmin(), on);
        QCOMPARE(mainChild<QWidget>("Memo1")->isVisible(), on);
        QCOMPARE(mainChild<QWidget>("Button_Clear")->isVisible(), on);
        QCOMPARE(mainChild<QWidget>("Button_DK_Update")->isVisible(), on);
        QCOMPARE(changePasswordItem()->isVisible(), on);
        // Usable only after the first hand-over to the update window.
        QVERIFY(!mainChild<QWidget>("Button_DK_Update")->isEnabled());
        QVERIFY(mainChild<QMenu>("MenuItem_File")->menuAction()->isVisible());
        QVERIFY(!ownMmsi()->isReadOnly());
    }
};

} // namespace

void TestAdmin::initTestCase()
{
    // Never the technician's own settings: a file of this run only.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_settingsDir.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

void TestAdmin::init()
{
    QFile::remove(settingsFile());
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

    QTest::newRow("default by OK") << kDefault << Confirm::Ok << true;
    QTest::newRow("default by Enter") << kDefault << Confirm::Enter << true;
    QTest::newRow("letter case differs") << QStringLiteral("Marlin7Q") << Confirm::Ok << false;
    QTest::newRow("prefix of the default") << QStringLiteral("marlin7") << Confirm::Enter << false;
    QTest::newRow("default typed, window closed") << kDefault << Confirm::CloseButton << false;
}

void TestAdmin::unlock()
{
    QFETCH(QString, typed);
    QFETCH(Confirm, confirm);
    QFETCH(bool, unlocks);

    AdminBench bench;
    const QString shown = bench.clickOwnMmsi(typed, confirm);

    QCOMPARE(shown, QString(typed.size(), QLatin1Char('#')));
    QCOMPARE(bench.dialogs.seen().size(), 1); // the prompt, and no message about the outcome
    QCOMPARE(bench.dialogs.seen().first().caption, QStringLiteral("Password"));
    bench.verifyAdminMode(unlocks);
}

void TestAdmin::promptKeepsItsTextBetweenShowings()
{
    AdminBench bench;
    auto& prompt = bench.windows->passwordDialog;
    QCOMPARE(prompt.size(), QSize(242, 138));

    bench.clickOwnMmsi(QStringLiteral("wrong"), Confirm::Ok);
    QCOMPARE(prompt.confirmedText(), QStringLiteral("wrong"));

    // Reopened with the masked text typed last; closed by its close button, the last
    // confirmed text is compared again.
    QCOMPARE(bench.clickOwnMmsi(QString(), Confirm::CloseButton), QStringLiteral("#####"));
    QCOMPARE(prompt.confirmedText(), QStringLiteral("wrong"));
    QCOMPARE(bench.dialogs.seen().size(), 2);
    bench.verifyAdminMode(false);

    // The field stays usable after a dismissed prompt.
    QTest::keyClicks(bench.ownMmsi(), QStringLiteral("123"));
    QCOMPARE(bench.ownMmsi()->text(), QStringLiteral("123"));

    bench.clickOwnMmsi(kDefault, Confirm::Enter);
    bench.verifyAdminMode(true);
    // In admin mode a click only places the cursor.
    QTest::mouseClick(bench.ownMmsi(), Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(bench.dialogs.seen().size(), 3);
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
    QCOMPARE(bench.dialogs.texts(), expected);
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
