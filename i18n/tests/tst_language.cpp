// The language of a run: --lang taken out of the arguments, a locale's language, the setting
// over the system's locale and --lang over both, and the translations installed and removed.
#include "i18n/Language.h"
#include "i18n/LanguageOption.h"
#include "i18n/Translations.h"
#include "tests/support/TestSettings.h"

#include <QCoreApplication>
#include <QTest>

// Qt Test runs each private slot as a test; a slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class LanguageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each table row, so a language stored by one test cannot decide the
    // outcome of another.
    void init() { startWithFreshSettings(); }

    // Each row gives the arguments, the code expected, whether an error is expected, and the
    // arguments that must be left for the command itself.
    void takesTheOption_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QStringList>("remaining");
        // The lists start with the program's name, as the application's own argument list does.
        const QString program = QStringLiteral("orvalo-cli");
        // Without the option there is neither a code nor an error, and the list stays as it was.
        QTest::newRow("absent") << QStringList{program, "read", "--port", "demo"} << QString()
                                << false << QStringList{program, "read", "--port", "demo"};
        // The option and its value are two arguments here, and both must go.
        QTest::newRow("before the command")
            << QStringList{program, "--lang", "da", "read", "--port", "demo"} << "da" << false
            << QStringList{program, "read", "--port", "demo"};
        QTest::newRow("with =") << QStringList{program, "read", "--lang=nb"} << "nb" << false
                                << QStringList{program, "read"};
        QTest::newRow("English") << QStringList{program, "--lang", "en"} << "en" << false
                                 << QStringList{program};
        // A refused language is still taken out together with its value, so "read" remains in its
        // place.
        QTest::newRow("unknown") << QStringList{program, "--lang", "fr", "read"} << QString()
                                 << true << QStringList{program, "read"};
        // "de_DE" is refused here although fromLocale() accepts that locale below: the option
        // wants the bare code.
        QTest::newRow("a locale name is not a code")
            << QStringList{program, "--lang=de_DE"} << QString() << true << QStringList{program};
        QTest::newRow("no value") << QStringList{program, "read", "--lang"} << QString() << true
                                  << QStringList{program, "read"};
        // What follows "--" is no option, so "--lang" stays in the list and causes no error.
        QTest::newRow("after --, a file name")
            << QStringList{program, "update", "--", "--lang"} << QString() << false
            << QStringList{program, "update", "--", "--lang"};
    }
    void takesTheOption()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, code);
        QFETCH(bool, refused);
        QFETCH(QStringList, remaining);
        // take() changes the list it is given, which is why `arguments` itself is compared with
        // the remaining ones afterwards.
        const LanguageOption option = LanguageOption::take(arguments);
        QCOMPARE(option.code, code);
        QCOMPARE(!option.error.isEmpty(), refused);
        QCOMPARE(arguments, remaining);
    }

    // The country makes no difference (de_DE and de_AT both give "de"), the Norwegian locales all
    // give "nb", and a language without a translation gives "en".
    void localesLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::newRow("de_DE") << "de_DE"
                               << "de";
        QTest::newRow("de_AT") << "de_AT"
                               << "de";
        QTest::newRow("da_DK") << "da_DK"
                               << "da";
        QTest::newRow("nb_NO") << "nb_NO"
                               << "nb";
        QTest::newRow("no_NO") << "no_NO"
                               << "nb";
        QTest::newRow("nn_NO") << "nn_NO"
                               << "nb";
        QTest::newRow("sv_SE") << "sv_SE"
                               << "en";
        QTest::newRow("en_GB") << "en_GB"
                               << "en";
        QTest::newRow("C") << "C"
                           << "en";
    }
    void localesLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QCOMPARE(Language::fromLocale(QLocale(locale)), code);
    }

    void settingOverridesTheSystemAndTheOptionBoth()
    {
        // The tests run with LC_ALL=C: the system asks for English.
        QCOMPARE(Language::fromSystem(), QStringLiteral("en"));
        // An empty text stands for a run without --lang.
        QCOMPARE(Language::choose(QString()), QStringLiteral("en"));
        QVERIFY(Language::store(QStringLiteral("da")));
        QCOMPARE(Language::stored(), QStringLiteral("da"));
        QCOMPARE(Language::choose(QString()), QStringLiteral("da"));
        // The stored "da" is still in place here, so "nb" shows that the option wins over the
        // setting.
        QCOMPARE(Language::choose(QStringLiteral("nb")), QStringLiteral("nb"));
        // A setting the tool does not know is no setting.
        QVERIFY(Language::store(QStringLiteral("fr")));
        // "fr" was stored successfully, yet the choice falls through to the system's language.
        QCOMPARE(Language::choose(QString()), QStringLiteral("en"));
    }

    void translationsLastAsLongAsTheObject()
    {
        // translate() returns the source text itself when no installed translator knows it, so
        // this is what must come back once the German texts are gone.
        const QString english = QStringLiteral("Load");
        {
            // The inner block ends this object's life before the next check; without it "Load"
            // would still read "Laden" there.
            Translations german(QStringLiteral("de"));
            QVERIFY(german.loaded());
            QCOMPARE(QCoreApplication::translate("MainWindow", "Load"), QStringLiteral("Laden"));
            // Qt's own texts come along: the standard dialogs' buttons.
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
        }
        QCOMPARE(QCoreApplication::translate("MainWindow", "Load"), english);
        Translations norwegian(QStringLiteral("nb"));
        QVERIFY(norwegian.loaded());
        QCOMPARE(QCoreApplication::translate("MainWindow", "Save"), QStringLiteral("Lagre"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&No"), QStringLiteral("&Nei"));
        Translations none(QStringLiteral("en"));
        // For English, false is the normal result and no failure, as there is nothing to load.
        QVERIFY(!none.loaded());
    }
};

// Creates a QCoreApplication, which Translations needs, and no GUI: the dialog texts are looked up
// by their context name alone, so the test runs without a display.
QTEST_GUILESS_MAIN(LanguageTest)
#include "tst_language.moc"
