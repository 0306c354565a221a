// orvalo-cli speaks the language it is asked for: --lang (before or after the command) over the
// setting "language", the setting over the system's locale (LC_ALL, LC_MESSAGES, LANG), a bad
// --lang refused like any bad argument; the countries in the chosen language too; JSON keys stay
// English whatever the language.
#include "tests/support/CliRun.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Each test passes an argument list, a map of locale variables and sometimes a stored language to
// run(), which starts orvalo-cli as a separate process and hands back its exit code, output and
// error text. The language is then judged by the wording of that text alone, so the expected
// strings must follow the program's translations. Nothing is shared between tests: run() prepares
// the settings and environment afresh on each call, and has to do both before the process starts.
// The slots ending in _data supply rows to the slot of the same name.
class CliLanguageTest : public QObject {
    Q_OBJECT

private:
    using Result = CliRun;
    // orvalo-cli with its settings in a folder of its own and the locale's variables given.
    Result run(const QStringList& arguments, const QMap<QString, QString>& locale,
               const QString& setting = QString())
    {
        // Declared first so that it outlives everything below: the folder is deleted when run()
        // returns, after the result has been obtained.
        QTemporaryDir config;
#ifdef Q_OS_WIN
        // Windows keeps the settings of both programs in the registry, under the user's
        // Software\Orvalo\Orvalo: the setting goes there for this run, and what was there
        // before comes back after it.
        QSettings settings(QStringLiteral("Orvalo"), QStringLiteral("Orvalo"));
        // An absent key gives an invalid QVariant, which is how the guard below tells "put the old
        // value back" from "there was none, remove it".
        const QVariant before = settings.value(QStringLiteral("language"));
        // An empty setting means no stored language. The key is removed rather than left, or the
        // user's own choice would outrank the locale under test.
        if (setting.isEmpty())
            settings.remove(QStringLiteral("language"));
        else
            settings.setValue(QStringLiteral("language"), setting);
        // QSettings may hold writes back for a while; the new process has to find the value
        // already stored.
        settings.sync();
        // The guard captures by reference, so it must come after settings and before: locals are
        // destroyed in reverse order. It fires on return, once runCli has produced its result.
        const auto restore = qScopeGuard([&] {
            if (before.isValid())
                settings.setValue(QStringLiteral("language"), before);
            else
                settings.remove(QStringLiteral("language"));
        });
#else
        // The inner scope matters: the destructor of QSettings writes the file when the block
        // ends, before the process starts.
        if (!setting.isEmpty()) {
            QSettings settings(config.filePath(QStringLiteral("Orvalo/Orvalo.conf")),
                               QSettings::IniFormat);
            settings.setValue(QStringLiteral("language"), setting);
        }
#endif
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Makes the temporary folder the configuration root, so that Orvalo/Orvalo.conf written
        // above is the file looked up instead of the user's own.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        environment.insert(QStringLiteral("HOME"), config.path());
        // Inherited locale variables go first. With LC_ALL set on the developer's machine, for
        // instance, a row that gives only LANG would be testing the wrong language.
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.remove(QLatin1String(name));
        for (auto it = locale.cbegin(); it != locale.cend(); ++it)
            environment.insert(it.key(), it.value());
        return runCli(arguments, environment);
    }

private Q_SLOTS:
    void readSpeaksTheChosenLanguage_data()
    {
        // QFETCH finds columns by name and type, while the values of a row are streamed in the
        // order of these declarations; a new column needs a value in the same place in each row.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("firmwareLabel");
        QTest::addColumn<QString>("station"); // the own MMSI's kind and country
        const QStringList read{"read", "--port", "demo"};
        QTest::newRow("--lang da before the command")
            << (QStringList{"--lang", "da"} + read) << "C.UTF-8" << QString() << "Firmwareversion:"
            << "skibsstation, Tyskland";
        QTest::newRow("--lang=de after it")
            << (read + QStringList{"--lang=de"}) << "C.UTF-8" << QString() << "Firmware-Version:"
            << "Schiffsfunkstelle, Deutschland";
        QTest::newRow("LANG nb_NO") << read << "nb_NO.UTF-8" << QString() << "Firmwareversjon:"
                                    << "skipsstasjon, Tyskland";
        // The older code no has to give the same Norwegian text as nb.
        QTest::newRow("LANG no_NO") << read << "no_NO.UTF-8" << QString() << "Firmwareversjon:"
                                    << "skipsstasjon, Tyskland";
        QTest::newRow("LANG de_DE") << read << "de_DE.UTF-8" << QString() << "Firmware-Version:"
                                    << "Schiffsfunkstelle, Deutschland";
        QTest::newRow("the setting over LANG") << read << "de_DE.UTF-8"
                                               << "da"
                                               << "Firmwareversion:"
                                               << "skibsstation, Tyskland";
        // Three sources compete here: option en, setting nb, locale C. Were the setting to win,
        // the label would be "Firmwareversjon:".
        QTest::newRow("--lang over the setting")
            << (read + QStringList{"--lang", "en"}) << "C.UTF-8"
            << "nb"
            << "Firmware version:"
            << "ship station, Germany";
        // A locale without a translation falls back to English with exit code 0, whereas the same
        // language asked for by --lang fr is refused with code 3, as tested below.
        QTest::newRow("another language: English")
            << read << "fr_FR.UTF-8" << QString() << "Firmware version:"
            << "ship station, Germany";
    }
    void readSpeaksTheChosenLanguage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, lang);
        QFETCH(QString, setting);
        QFETCH(QString, firmwareLabel);
        QFETCH(QString, station);
        const Result result = run(arguments, {{QStringLiteral("LANG"), lang}}, setting);
        QVERIFY2(result.code == 0, qPrintable(result.err));
        // The label must open the output, and it is matched in full because Danish
        // "Firmwareversion:" and Norwegian "Firmwareversjon:" differ by a single letter.
        QVERIFY2(result.out.startsWith(firmwareLabel), qPrintable(result.out));
        QVERIFY2(result.out.contains(QStringLiteral("211538470  ") + station),
                 qPrintable(result.out));
    }

    void lcAllBeatsLang()
    {
#ifdef Q_OS_WIN
        QSKIP("LC_ALL and LANG are POSIX's: Windows has one language of the user (which Wine "
              "takes from LANG)");
#endif
        // The two variables name different languages, so the label shows which one won: German
        // from LANG would begin "Firmware-Version:".
        const Result result =
            run({"read", "--port", "demo"}, {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "nb_NO.UTF-8"}});
        QCOMPARE(result.code, 0);
        QVERIFY2(result.out.startsWith(QStringLiteral("Firmwareversjon:")), qPrintable(result.out));
    }

    void helpAndErrorsInTheLanguage()
    {
        const Result help = run({"--lang", "nb", "read", "--help"}, {});
        QCOMPARE(help.code, 0);
        QVERIFY2(help.out.startsWith(QStringLiteral("Bruk: orvalo-cli read")),
                 qPrintable(help.out));
        QVERIFY(help.out.contains(QStringLiteral("--lang <CODE>")));
        // The unknown command comes after --lang, and its error must already be in German, on the
        // error stream, with exit code 3.
        const Result unknown = run({"--lang", "de", "frobnicate"}, {});
        QCOMPARE(unknown.code, 3);
        QVERIFY2(unknown.err.contains(QStringLiteral("Unbekannter Befehl „frobnicate“.")),
                 qPrintable(unknown.err));
    }

    void badLanguageIsABadArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown code") << QStringList{"read", "--port", "demo", "--lang", "fr"};
        QTest::newRow("no value") << QStringList{"read", "--port", "demo", "--lang"};
    }
    void badLanguageIsABadArgument()
    {
        QFETCH(QStringList, arguments);
        const Result result = run(arguments, {});
        QCOMPARE(result.code, 3);
        QVERIFY2(result.err.contains(QStringLiteral("--lang")), qPrintable(result.err));
        // The demo port could have been read, yet nothing may reach standard output: the bad
        // argument has to stop the command before it prints.
        QCOMPARE(result.out, QString());
    }

    void jsonKeysStayEnglish()
    {
        const Result result = run({"read", "--port", "demo", "--json", "--lang", "de"}, {});
        QCOMPARE(result.code, 0);
        // Text that is not valid JSON gives an empty object here, so the test fails at the next
        // check.
        const QJsonObject object = QJsonDocument::fromJson(result.out.toUtf8()).object();
        QVERIFY(object.contains(QStringLiteral("own_mmsi")));
        const QJsonObject own = object.value(QStringLiteral("own_mmsi")).toObject();
        // Under the English key the value is translated: --lang de changes what a reader sees,
        // while scripts can still rely on the keys.
        QCOMPARE(own.value(QStringLiteral("kind")), QStringLiteral("Schiffsfunkstelle"));
        // The country in the language asked for, and its code the same in every language.
        QCOMPARE(own.value(QStringLiteral("country")), QStringLiteral("Deutschland"));
        QCOMPARE(own.value(QStringLiteral("country_code")), QStringLiteral("DE"));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(CliLanguageTest)
#include "tst_clilanguage.moc"
