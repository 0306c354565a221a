// A job's reason kept as a code and its values: its English text as the history stores it for
// other readers, the same reason in the reader's language, and what a history holds that this
// version does not know (a text of an older version, a code of a newer one) shown as it is.
#include "history/JobReason.h"
#include "i18n/Translations.h"

#include <QSet>
#include <QTest>

Q_DECLARE_METATYPE(JobReason)

using Code = JobReason::Code;

class JobReasonTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void englishText_data()
    {
        QTest::addColumn<JobReason>("reason");
        QTest::addColumn<QString>("english");
        QTest::newRow("no reason") << JobReason() << QString();
        QTest::newRow("a text kept as it is")
            << JobReason::plain(QStringLiteral("Die MMSI ist keine Zahl!"))
            << QStringLiteral("Die MMSI ist keine Zahl!");
        QTest::newRow("without values") << JobReason(Code::NoInformation)
                                        << QStringLiteral("No information! Please check COM-Port.");
        QTest::newRow("the own MMSI refused")
            << JobReason(Code::NotANumber) << QStringLiteral("MMSI is not a number !");
        QTest::newRow("a cell refused") << JobReason(Code::NotANumber, {QStringLiteral("3")})
                                        << QStringLiteral("ShipID #3: MMSI is not a number !");
        QTest::newRow("one slot not read")
            << JobReason(Code::SlotsNotRead, {QStringLiteral("2")})
            << QStringLiteral("ShipID #2 was not read from the beacon. Load again before saving.");
        QTest::newRow("slots not read")
            << JobReason(Code::SlotsNotRead, {QStringLiteral("2"), QStringLiteral("5")})
            << QStringLiteral("ShipID #2, ShipID #5 were not read from the beacon. Load again "
                              "before saving.");
        QTest::newRow("slots that did not answer")
            << JobReason(Code::LoadIncomplete, {QStringLiteral("8")})
            << QStringLiteral("Load incomplete: ShipID #8 did not answer. Load again before "
                              "saving.");
        QTest::newRow("read-backs that differ")
            << JobReason(Code::ProgrammingFailed,
                         {QStringLiteral("3=211999999"), QStringLiteral("5=")})
            << QStringLiteral("FAIL: Programming failed! ShipID #3 reads 211999999, ShipID #5 "
                              "reads free");
        QTest::newRow("the port's own words")
            << JobReason(Code::WriteFailed, {QStringLiteral("Input/output error")})
            << QStringLiteral("Writing to the beacon failed: Input/output error");
    }
    void englishText()
    {
        QFETCH(JobReason, reason);
        QFETCH(QString, english);
        QCOMPARE(reason.englishText(), english);
        // Without a translation the program speaks English.
        QCOMPARE(reason.text(), english);
    }

    // Every code has a stable text of its own, and what is stored comes back as it was.
    void everyCodeStoredAndReadBack()
    {
        QSet<QString> seen;
        for (int value = int(Code::Stopped); value <= int(Code::CrewRestartInterrupted); ++value) {
            const JobReason reason(Code(value), {QStringLiteral("4")});
            const QString code = reason.codeText();
            QVERIFY2(!code.isEmpty() && !seen.contains(code), qPrintable(code));
            seen.insert(code);
            QVERIFY2(!reason.englishText().isEmpty(), qPrintable(code));
            QVERIFY(JobReason::fromStored(code, reason.values(), reason.englishText()) == reason);
        }
    }

    // A newer version's code, or a reason stored before reasons had codes: its stored text.
    void unknownCodesShowTheStoredText()
    {
        const JobReason newer =
            JobReason::fromStored(QStringLiteral("battery-low"), {QStringLiteral("12")},
                                  QStringLiteral("The battery is low."));
        QCOMPARE(newer.code(), Code::Plain);
        QCOMPARE(newer.text(), QStringLiteral("The battery is low."));
        QCOMPARE(newer.codeText(), QString());
        const JobReason older =
            JobReason::fromStored(QString(), {}, QStringLiteral("Keine Antwort vom Sender"));
        QCOMPARE(older.text(), QStringLiteral("Keine Antwort vom Sender"));
        QVERIFY(JobReason::fromStored(QString(), {}, QString()).isEmpty());
    }

    // One reason, shown in each reader's language; the English text stays as it is stored.
    void inTheReadersLanguage()
    {
        const JobReason reason(Code::LoadIncomplete, {QStringLiteral("2"), QStringLiteral("5")});
        QStringList texts{reason.text()};
        for (const char* language : {"de", "da", "nb"}) {
            const Translations translations(QString::fromLatin1(language));
            QVERIFY(translations.loaded());
            const QString text = reason.text();
            QVERIFY2(!texts.contains(text), qPrintable(text));
            QVERIFY2(text.contains(QLatin1String("2")) && text.contains(QLatin1String("5")),
                     qPrintable(text));
            texts.append(text);
            QCOMPARE(reason.englishText(), texts.first());
        }
    }
};

QTEST_GUILESS_MAIN(JobReasonTest)
#include "tst_jobreason.moc"
