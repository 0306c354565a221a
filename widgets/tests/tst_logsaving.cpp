// "Save log…" on a log memo: the menu entry, the file it writes and what the technician sees
// when saving fails.
#include "tests/support/ModalAnswerer.h"
#include "widgets/LogSaving.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

// Three tests work inwards from the outside: the context menu, then writeLogFile() alone, then the
// whole path from the menu action through the file dialog to the file. Qt Test runs a slot once
// per row of its _data partner.
class TestLogSaving : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menuEndsWithSaveLog();
    void writtenBytes_data();
    void writtenBytes();
    void saveFromMemo_data();
    void saveFromMemo();
};

void TestLogSaving::menuEndsWithSaveLog()
{
    QPlainTextEdit memo;
    memo.setReadOnly(true); // as the windows' logs are
    addSaveLogAction(&memo);
    addSaveLogAction(&memo); // a second call adds nothing

    std::unique_ptr<QMenu> menu(createLogContextMenu(&memo));
    const QList<QAction*> actions = menu->actions();
    // Guards the size() - 2 index below; QVERIFY leaves the test when it fails.
    QVERIFY(actions.size() > 2);
    QCOMPARE(actions.last()->text(), QStringLiteral("Save log\u2026"));
    QVERIFY(actions[actions.size() - 2]->isSeparator());
    // The standard entries stay (copying a line is what support asks for most).
    int selectAllEntries = 0;
    int saveEntries = 0;
    // Counting, rather than stopping at the first match, catches a duplicate entry: had the second
    // addSaveLogAction() added one, saveEntries would be 2.
    for (const QAction* action : actions) {
        selectAllEntries += action->text().contains(QLatin1String("Select All")) ? 1 : 0;
        saveEntries += action->text() == QStringLiteral("Save log\u2026") ? 1 : 0;
    }
    QCOMPARE(selectAllEntries, 1);
    QCOMPARE(saveEntries, 1);
    // With this policy the memo signals a right click instead of opening its built-in menu, which
    // would lack the added entry.
    QCOMPARE(memo.contextMenuPolicy(), Qt::CustomContextMenu);
}

void TestLogSaving::writtenBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("lines as they stand, a line end after the last")
        << QStringLiteral("--> $PQXY,GET,MMSI*4C\n$PQXY,ANS,MMSI,211538470,2.3*1B")
        << QByteArray("--> $PQXY,GET,MMSI*4C\n$PQXY,ANS,MMSI,211538470,2.3*1B\n");
    QTest::newRow("a final line end is not doubled")
        << QStringLiteral("Got init sequence.\n") << QByteArray("Got init sequence.\n");
    // A CR does not count as a line end, so the text still gets its LF and the file ends in CR LF.
    QTest::newRow("CR inside a line kept")
        << QStringLiteral("-->$PQXY,SET,RESET*17\r") << QByteArray("-->$PQXY,SET,RESET*17\r\n");
    QTest::newRow("non-ASCII as UTF-8")
        << QStringLiteral("Pr\u00fcfung 5\u00b0") << QByteArray("Pr\303\274fung 5\302\260\n");
    // The exception to the added line end: no text gives zero bytes, not a lone LF.
    QTest::newRow("empty log, empty file") << QString() << QByteArray();
}

void TestLogSaving::writtenBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("log.txt"));
    {
        // An older, longer log at the same place is replaced, not overwritten in part.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Longer than any row's expected bytes (the longest is 54), so a write without truncation
        // would leave x's behind. The block's end closes the file before writeLogFile() opens the
        // same path.
        old.write(QByteArray(200, 'x'));
    }
    QCOMPARE(writeLogFile(path, text), QString());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestLogSaving::saveFromMemo_data()
{
    QTest::addColumn<QString>("fileName"); // as typed in the file dialog; empty: "Cancel"
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("errorText");

    QTest::newRow("saved") << QStringLiteral("support.txt") << true << QString();
    QTest::newRow("cancelled") << QString() << false << QString();
    // Nothing creates the "missing" folder, so the write must fail. Only the start of the message
    // is compared, because the temporary path differs at each run.
    QTest::newRow("folder missing") << QStringLiteral("missing/support.txt") << false
                                    << QStringLiteral("The log could not be saved to ");
}

void TestLogSaving::saveFromMemo()
{
    QFETCH(QString, fileName);
    QFETCH(bool, saved);
    QFETCH(QString, errorText);

    QTemporaryDir folder;
    const QString path = fileName.isEmpty() ? QString() : folder.filePath(fileName);
    QPlainTextEdit memo;
    memo.appendPlainText(QStringLiteral("--> $PQXY,GET,MMSI*4C"));
    memo.appendPlainText(QStringLiteral("$PQXY,ANS,MMSI,211538470,2.3*1B"));
    addSaveLogAction(&memo);

    ModalAnswerer dialogs;
    dialogs.enqueue([path](QWidget* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (path.isEmpty() || !files) {
            dialog->close();
            return;
        }
        // Typed into the name field, as the technician would: selectFile() leaves that field
        // alone while it has the keyboard focus, which depends on when the dialog got active.
        auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        static_cast<QDialog*>(files)->accept();
    });
    memo.findChild<QAction*>(QStringLiteral("Action_SaveLog"))->trigger();

    QVERIFY(!dialogs.seen().isEmpty());
    QCOMPARE(dialogs.seen().first().className, QStringLiteral("QFileDialog"));
    QCOMPARE(dialogs.seen().first().caption, QStringLiteral("Save log"));
    // The file dialog answers from the event loop, once it has closed.
    QTRY_VERIFY(memo.findChildren<QFileDialog*>().isEmpty());
    QCOMPARE(!path.isEmpty() && QFile::exists(path), saved);
    if (saved) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(),
                 QByteArray("--> $PQXY,GET,MMSI*4C\n$PQXY,ANS,MMSI,211538470,2.3*1B\n"));
    }
    if (errorText.isEmpty()) {
        QCOMPARE(dialogs.seen().size(), 1);
    } else {
        QTRY_COMPARE(dialogs.seen().size(), 2);
        QCOMPARE(dialogs.seen()[1].caption, QStringLiteral("Error"));
        QVERIFY2(dialogs.seen()[1].text.startsWith(errorText), qPrintable(dialogs.seen()[1].text));
    }
}

QTEST_MAIN(TestLogSaving)
#include "tst_logsaving.moc"
