// The windows in German: their captions, the beacon's status line after Open COM, and the
// question before a doubtful Save, with Qt's own buttons in German too; answering No leaves the
// beacon unwritten.
#include "i18n/Translations.h"
#include "tests/support/SimFixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

class TranslatedWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void germanWindowAndQuestion()
    {
        const Translations german(QStringLiteral("de"));
        QVERIFY(german.loaded());
        SimFixture bench;

        QCOMPARE(bench.mainChild<QPushButton>("Button_Connect")->text(), QStringLiteral("Laden"));
        QCOMPARE(bench.mainChild<QPushButton>("Button_Save")->text(), QStringLiteral("Speichern"));
        QCOMPARE(bench.mainChild<QToolButton>("SpeedButton_COM_Port")->text(),
                 QStringLiteral("COM öffnen"));
        QCOMPARE(bench.mainChild<QGroupBox>("GroupBox1")->title(),
                 QStringLiteral("Verbindung zum Orvalo"));
        QCOMPARE(bench.mainWindow().menuBar()->actions().first()->text(), QStringLiteral("&Datei"));

        QVERIFY(bench.connectMain());
        QCOMPARE(bench.mainChild<QToolButton>("SpeedButton_COM_Port")->text(),
                 QStringLiteral("COM schließen"));
        QVERIFY2(bench.mainChild<QLabel>("Label_BeaconStatus")
                     ->text()
                     .startsWith(QStringLiteral("Sender ")),
                 qPrintable(bench.mainChild<QLabel>("Label_BeaconStatus")->text()));
        bench.mainChild<QPushButton>("Button_Connect")->click();
        QVERIFY(QTest::qWaitFor(
            [&] {
                return bench.mainWindow().scan().state() == MmsiScan::State::Done &&
                       !bench.mainWindow().scan().timer().isActive();
            },
            15000));

        // A man-overboard device in a mothership slot: the tool asks before it writes.
        auto* grid = bench.mainChild<QTableWidget>("StringGrid_ShipID");
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Schiffs-ID Nr. 1"));
        grid->setCurrentCell(3, 1);
        QTest::keyClick(grid, '9');
        auto* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("72000001"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->item(3, 1)->text(), QStringLiteral("972000001"));

        bench.beacon.clearTranscript();
        QString question;
        QStringList buttons;
        bench.dialogs.enqueue([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            QVERIFY(box);
            question = box->text();
            for (QAbstractButton* button : box->buttons())
                buttons.append(button->text());
            box->button(QMessageBox::No)->click();
        });
        bench.mainChild<QPushButton>("Button_Save")->click();
        QTRY_VERIFY(!question.isEmpty());
        QVERIFY2(question.startsWith(QStringLiteral("Bitte vor dem Speichern prüfen:")),
                 qPrintable(question));
        QVERIFY2(question.contains(QStringLiteral("Schiffs-ID Nr. 4: 972000001 ist kein Schiff "
                                                  "(Mann-über-Bord-Gerät).")),
                 qPrintable(question));
        QVERIFY(question.endsWith(QStringLiteral("Trotzdem speichern?")));
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
        // Declined: nothing was set on the beacon.
        QTest::qWait(200);
        for (const QByteArray& sentence : bench.beacon.sentences())
            QVERIFY2(!sentence.contains(",SET,"), sentence.constData());
    }
};

QTEST_MAIN(TranslatedWindowTest)
#include "tst_translatedwindow.moc"
