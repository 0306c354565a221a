// The technician's input and output files: what may be read (a regular file within its bound)
// and where may be written (a regular file or a new one), with devices and pipes refused at
// once, never waited on.
#include "files/InputFile.h"
#include "files/OutputFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Qt Test finds the private slots by name: initTestCase() runs once before the rest, then input()
// and output() run once for each row of the _data slot that shares their name. The rows only look
// at what initTestCase() made, so none depends on another having run.
class TestFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void input_data();
    void input();
    void output_data();
    void output();

private:
    // Only joins the name to the directory without looking at the disk, so it also serves
    // missing.txt and new.pdf, which are never made.
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Shared by all rows; the directory and its contents are removed when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile small(path(QStringLiteral("small.txt")));
    QVERIFY(small.open(QIODevice::WriteOnly));
    // 10 bytes, under the bound of 64 that input() sets; large.txt below has 100 and goes over it.
    small.write("211220480\n");
    small.close();
    QFile large(path(QStringLiteral("large.txt")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    large.write(QByteArray(100, 'x'));
    large.close();
    // No process opens this pipe for writing, so an ordinary blocking open for reading would hang:
    // the refusal has to come before the open.
    QVERIFY(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600) == 0);
    QVERIFY(QFile::link(path(QStringLiteral("fifo")), path(QStringLiteral("link-to-fifo"))));
    QVERIFY(QFile::link(path(QStringLiteral("small.txt")), path(QStringLiteral("link-to-file"))));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
}

void TestFiles::input_data()
{
    // An empty refusal marks a row whose file must be accepted, and input() picks its branch by
    // it. Rows give their values in the order of these columns.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes"); // what is read when taken
    QTest::addColumn<QString>("refusal");  // part of the reason when refused

    QTest::newRow("regular file within the bound")
        << path(QStringLiteral("small.txt")) << QByteArray("211220480\n") << QString();
    QTest::newRow("link to a regular file")
        << path(QStringLiteral("link-to-file")) << QByteArray("211220480\n") << QString();
    QTest::newRow("larger than the bound")
        << path(QStringLiteral("large.txt")) << QByteArray() << QStringLiteral("too large");
    QTest::newRow("pipe: never waited on")
        << path(QStringLiteral("fifo")) << QByteArray() << QStringLiteral("not a regular file");
    QTest::newRow("link to a pipe") << path(QStringLiteral("link-to-fifo")) << QByteArray()
                                    << QStringLiteral("not a regular file");
    QTest::newRow("/dev/zero: never read without end")
        << QStringLiteral("/dev/zero") << QByteArray() << QStringLiteral("not a regular file");
    QTest::newRow("folder") << path(QStringLiteral("folder")) << QByteArray()
                            << QStringLiteral("not a regular file");
    QTest::newRow("missing") << path(QStringLiteral("missing.txt")) << QByteArray()
                             << QStringLiteral("does not exist");
}

void TestFiles::input()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);

    QElapsedTimer clock;
    clock.start();
    QString error;
    const std::optional<QByteArray> read = readInputFile(file, 64, &error);
    QVERIFY2(clock.elapsed() < 1000, "an input file was waited on");
    if (refusal.isEmpty()) {
        QVERIFY2(read.has_value(), qPrintable(error));
        QCOMPARE(*read, bytes);
        // The check alone must agree with the read for the same path and bound, here and in the
        // refusal branch.
        QVERIFY(!inputFileProblem(file, 64));
    } else {
        QVERIFY(!read);
        // The reason must hold the path as well as the rule broken, so that the message tells
        // which file was refused.
        QVERIFY2(error.contains(refusal) && error.contains(file), qPrintable(error));
        QVERIFY(inputFileProblem(file, 64));
    }
}

void TestFiles::output_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("writable");

    QTest::newRow("existing regular file") << path(QStringLiteral("small.txt")) << true;
    // Nothing creates new.pdf: a missing path is accepted for output, while input_data() expects
    // it to be refused.
    QTest::newRow("new file") << path(QStringLiteral("new.pdf")) << true;
    QTest::newRow("link to a regular file") << path(QStringLiteral("link-to-file")) << true;
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null") << false;
    QTest::newRow("pipe") << path(QStringLiteral("fifo")) << false;
    QTest::newRow("link to a pipe") << path(QStringLiteral("link-to-fifo")) << false;
    QTest::newRow("folder") << path(QStringLiteral("folder")) << false;
}

void TestFiles::output()
{
    QFETCH(QString, file);
    QFETCH(bool, writable);
    const std::optional<QString> problem = outputFileProblem(file);
    QCOMPARE(!problem.has_value(), writable);
    if (problem)
        QVERIFY2(problem->contains(file) && problem->contains(QStringLiteral("not a regular file")),
                 qPrintable(*problem));
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
