// Update files that are not what they should be: empty, cut short anywhere in the preamble or
// the header, without the end of their preamble, a gigabyte of nothing, a folder, unreadable,
// or replaced while the transfer reads them. Each time "About update" and "Start Update" say
// clearly what is wrong, memory stays small because the file is read as a stream, and the file
// itself is never touched.
#include "firmware/UpdateFile.h"
#include "tests/support/PeakMemory.h"
#include "updatewindow/tests/UpdateWindowBench.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace {

const QString CannotOpen = QStringLiteral("Please open update file!");
const QString NoEnd = QStringLiteral(
    "The update file has no end of preamble: it ends before four CR or LF bytes in a row.");
const QString TooLarge = QStringLiteral(
    "The file is too large for an update file (1073741824 bytes; at most 16777216).");
const QString NoEndWithinBound =
    QStringLiteral("The update file has no end of preamble: its first 1 MiB holds no four CR or "
                   "LF bytes in a row.");

QString headerShort(int bytes)
{
    return QStringLiteral("The update file is too short: only %1 of the 32 header bytes follow "
                          "the end of its preamble.")
        .arg(bytes);
}

constexpr qint64 GiB = qint64(1) << 30;

// "Orvalo MOB firmware" CR LF "SWver: 2.4.1" CR LF CR LF, then the header and the data.
const QByteArray Preamble = updateFile({}, {});
const QByteArray WholeFile = updateFile(testHeader(), testImage(2000));

// What must not change: the size, the time of the last change, the disk blocks it holds and
// its bytes. A gigabyte of nothing is not read whole: any write to it would have given it
// blocks, so its first slices and its block count stand for its bytes.
struct Fingerprint {
    qint64 size = -1;
    QDateTime modified;
    qint64 blocks = -1;
    QByteArray digest;
    bool operator==(const Fingerprint&) const = default;
};

Fingerprint fingerprint(const QString& path)
{
    const QFileInfo info(path);
    Fingerprint print{info.size(), info.lastModified(), -1, {}};
    struct stat status {};
    if (::stat(qPrintable(path), &status) == 0)
        print.blocks = status.st_blocks;
    if (info.isDir())
        return print;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return print;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (int slice = 0; slice < 16 && !file.atEnd(); ++slice)
        hash.addData(file.read(1 << 20));
    print.digest = hash.result();
    return print;
}

class FileBench : public UpdateWindowBench {
public:
    FileBench()
    {
        beacon.setSilent(true);
        dialogs.setDefaultAction([this](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                shown.append(box->windowTitle() + QStringLiteral(": ") + box->text());
            ModalAnswerer::pressOk(dialog);
        });
    }

    // Whatever the dialogs showed since the last call, once the technician has closed them.
    QStringList takeShown()
    {
        [[maybe_unused]] const bool answered =
            QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, 5000);
        return std::exchange(shown, {});
    }

    QStringList shown;
};

} // namespace

class TestHostileFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aboutAndStartUpdate_data();
    void aboutAndStartUpdate();
    void fileReplacedDuringTransfer();
};

void TestHostileFiles::aboutAndStartUpdate_data()
{
    // "bytes": a file holding `content`; "sparse": `content`, then nothing up to 1 GiB;
    // "directory" and "unreadable" speak for themselves.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("about"); // warning of "About update"; empty: none
    QTest::addColumn<QString>("start"); // warning of "Start Update"; empty: the update starts

    const qsizetype marker = Preamble.size();
    QTest::newRow("empty") << "bytes" << QByteArray() << NoEnd << NoEnd;
    // Cut short before the end of the preamble is complete.
    for (const qsizetype at : {qsizetype(1), qsizetype(10), Preamble.indexOf('\r') + 1,
                               Preamble.indexOf("SWver") + 3, marker - 3, marker - 2, marker - 1}) {
        QTest::addRow("cut after %lld bytes of the preamble", qlonglong(at))
            << "bytes" << Preamble.left(at) << NoEnd << NoEnd;
    }
    // Cut short inside the header.
    for (const int header : {0, 1, 16, 31}) {
        QTest::addRow("cut after %d header bytes", header)
            << "bytes" << WholeFile.left(marker + header) << headerShort(header)
            << headerShort(header);
    }
    QTest::newRow("header and no data") << "bytes" << WholeFile.left(marker + 32) << ""
                                        << "";
    QTest::newRow("one data byte") << "bytes" << WholeFile.left(marker + 33) << ""
                                   << "";
    // Three line ends, then never a fourth in a row.
    QTest::newRow("no end of preamble")
        << "bytes" << QByteArray("SWver: 9.9\r\n\rX").repeated(1000) << NoEnd << NoEnd;
    // "About update" reads the preamble within its bound; "Start Update" refuses a file larger
    // than any update file.
    QTest::newRow("1 GiB of nothing")
        << "sparse" << QByteArray() << NoEndWithinBound << TooLarge;
    QTest::newRow("1 GiB image behind a good preamble")
        << "sparse" << WholeFile.left(marker + 32) << "" << TooLarge;
    QTest::newRow("a folder") << "directory" << QByteArray() << CannotOpen << CannotOpen;
    QTest::newRow("unreadable") << "unreadable" << WholeFile << CannotOpen << CannotOpen;
}

void TestHostileFiles::aboutAndStartUpdate()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, about);
    QFETCH(QString, start);

    if (kind == QLatin1String("unreadable") && ::geteuid() == 0)
        QSKIP("Running as root: a file without read permission can still be read.");

    FileBench bench;
    QVERIFY(bench.show());
    const QString path = bench.folder.filePath(QStringLiteral("fw.qxy"));
    if (kind == QLatin1String("directory")) {
        QVERIFY(QDir(bench.folder.path()).mkdir(QStringLiteral("fw.qxy")));
    } else {
        bench.writeFile(QStringLiteral("fw.qxy"), content);
        if (kind == QLatin1String("sparse"))
            QVERIFY(QFile::resize(path, GiB));
        if (kind == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    const Fingerprint before = fingerprint(path);
    const qint64 peakBefore = peakResidentKiB();

    // "Open update file" reads the preamble as "About update" does; then "About update" itself.
    bench.chooseFile(path);
    bench.window.showUpdateFileInformation();
    const QStringList aboutShown = bench.takeShown();
    QCOMPARE(aboutShown,
             about.isEmpty() ? QStringList() : QStringList(2, QStringLiteral("Warning: ") + about));
    // Never more of the preamble than the reader's bound.
    QVERIFY(bench.child<QPlainTextEdit>("Memo_Update")->toPlainText().size() <=
            UpdatePreambleLimit);

    const QStringList logBefore = bench.log();
    bench.window.startUpdate();
    bench.window.update().timer().stop();
    const QStringList startShown = bench.takeShown();
    if (start.isEmpty()) {
        QVERIFY(startShown.isEmpty());
        QCOMPARE(bench.window.update().state(), BootloaderSession::State::Resetting);
        QVERIFY(bench.window.update().updateFileOpen());
        QCOMPARE(bench.child<QProgressBar>("ProgressBar_Trans")->maximum(),
                 std::max(1, int(QFileInfo(path).size() / 256)));
    } else {
        QCOMPARE(startShown, QStringList{QStringLiteral("Warning: ") + start});
        const QString logged =
            start == CannotOpen ? QStringLiteral("Failed to open ") + path : start;
        QCOMPARE(bench.log(), logBefore + QStringList{logged});
        QCOMPARE(bench.window.update().state(), BootloaderSession::State::Idle);
        QVERIFY(!bench.window.update().timer().isActive());
        QVERIFY(!bench.window.update().updateFileOpen());
    }

    // Read as a stream: a reader that took the whole gigabyte would need that much memory. (A
    // megabyte of preamble without an end fills the memo, whose layout of that one long line
    // takes some tens of megabytes.)
    const qint64 grownKiB = peakResidentKiB() - peakBefore;
    if (PeakMeansWhatIsKept)
        QVERIFY2(grownKiB < 256 * 1024, qPrintable(QStringLiteral("%1 KiB").arg(grownKiB)));

    // Closing stops an update that started (the technician answers Yes to the question).
    bench.answerNext(QMessageBox::Yes);
    bench.window.reject();
    QTRY_VERIFY(!bench.window.isVisible());
    QVERIFY(!bench.window.update().updateFileOpen());
    QVERIFY(bench.beacon.received().isEmpty());
    QVERIFY(fingerprint(path) == before);
}

void TestHostileFiles::fileReplacedDuringTransfer()
{
    // The technician's file is renamed over by another while its update runs: the transfer goes
    // on with the file it opened, and neither file is changed.
    UpdateWindowBench bench;
    QVERIFY(bench.show());
    const QByteArray header = testHeader();
    const QByteArray data = testImage(3 * UpdateBlock + 500);
    const QString path = bench.writeFile(QStringLiteral("fw.qxy"), updateFile(header, data));
    const QString kept = bench.folder.filePath(QStringLiteral("kept.qxy"));
    QVERIFY(::link(qPrintable(path), qPrintable(kept)) == 0);
    const QByteArray otherData = testImage(100).repeated(3);
    const QString other = bench.writeFile(QStringLiteral("other.qxy"),
                                          updateFile(QByteArray(32, 'H'), otherData, "9.9.9"));
    const Fingerprint original = fingerprint(kept);
    const Fingerprint replacement = fingerprint(other);

    bench.chooseFile(path);
    bench.startByHand();
    QVERIFY(bench.drive([&] { return bench.beacon.frames().size() == 2; }));
    QVERIFY(::rename(qPrintable(other), qPrintable(path)) == 0);
    QVERIFY(bench.driveToEnd());

    QTRY_COMPARE(bench.beacon.image(), data);
    QCOMPARE(bench.beacon.header(), header);
    QCOMPARE(bench.dialogs.texts(), QStringList{"Update successfully finished."});
    QVERIFY(fingerprint(kept) == original);
    QVERIFY(fingerprint(path) == replacement);

    // "About update" now reads the file that stands under the name.
    bench.window.showUpdateFileInformation();
    QCOMPARE(bench.child<QLabel>("Panel_SW_new")->text(), QStringLiteral("9.9.9"));
}

QTEST_MAIN(TestHostileFiles)
#include "tst_hostile_files.moc"
