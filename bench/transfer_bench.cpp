// How long a firmware update of a 100 KiB image takes through the real update window against
// a beacon that reads no faster than 19200 baud, next to the wire's floor: the time the header
// and data frames need on the wire at 1920 bytes/s.
//
// The measured span runs from the moment the beacon took the bootloader entry command (it
// answers "Initialized" at once) until the last frame had reached it whole. The fixed waits
// before it (1000 ms to the reset, 800 ms to the entry command) are printed separately.

#include "sim/BeaconSimulator.h"
#include "update/TForm_BootL.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr qsizetype ImageSize = 100 * 1024;
constexpr qsizetype BlockSize = 1552;
constexpr double Target = 1.08;
constexpr int TimeoutMs = 5 * 60 * 1000;

QByteArray updateFileBytes()
{
    QByteArray bytes = "Orvalo MOB firmware\r\nSWver: 9.9.9\r\n\r\n";
    for (int i = 0; i < 32; ++i)
        bytes.append(char(0xC0 + i));
    for (qsizetype i = 0; i < ImageSize; ++i)
        bytes.append(char((i * 13 + 5) & 0xFF));
    return bytes;
}

double wireSeconds(qsizetype bytes)
{
    return double(bytes) / BeaconSimulator::WireBytesPerSecond;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BeaconSimulator beacon;
    if (!beacon.start()) {
        std::fprintf(stderr, "beacon simulator: %s\n", qPrintable(beacon.errorString()));
        return 1;
    }
    beacon.setPaced(true);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.qxy"));
    const QByteArray fileBytes = updateFileBytes();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fileBytes) != fileBytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    TForm_BootL window;
    PortSettings settings;
    settings.portName = beacon.portName();
    window.setCOM_Port(settings);
    window.setFileChooser([&path](QWidget*) { return path; });

    // The technician presses OK on whatever box comes up ("Update successfully finished.").
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    answerer.start(20);

    window.show();
    if (!window.port().isOpen()) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(settings.portName));
        return 1;
    }
    window.BitBtnOpenCryptClick();

    QElapsedTimer clock;
    clock.start();
    const qint64 startedAtMs = beacon.elapsedMs();
    window.BitBtn_SendClick();

    const qsizetype dataFrames = (ImageSize + BlockSize - 1) / BlockSize;
    const QDeadlineTimer deadline(TimeoutMs);
    while (beacon.frames().size() < 1 + dataFrames && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const qint64 totalMs = clock.elapsed();
    window.reject();

    const QList<BeaconSimulator::ReceivedFrame> frames = beacon.frames();
    if (frames.size() != 1 + dataFrames || beacon.image() != fileBytes.right(ImageSize)) {
        std::fprintf(stderr, "transfer incomplete: %lld frames, %lld image bytes\n",
                     static_cast<long long>(frames.size()),
                     static_cast<long long>(beacon.image().size()));
        return 1;
    }

    qint64 entryAtMs = -1;
    for (const BeaconSimulator::ReceivedSentence& sentence : beacon.sentenceLog()) {
        if (sentence.text.startsWith("$PQXY,BOO,QXbootload"))
            entryAtMs = sentence.atMs;
    }
    qsizetype frameBytes = 0;
    for (const BeaconSimulator::ReceivedFrame& frame : frames)
        frameBytes += frame.keyword.size() + frame.payload.size();
    // A short last block is known to be over only once the wire has been quiet for a while;
    // it had arrived whole that long before the beacon took it.
    qint64 lastWholeAtMs = frames.last().atMs;
    if (frames.last().payload.size() < BlockSize)
        lastWholeAtMs -= BeaconSimulator::QuietMs;

    // Full blocks follow one another at the pace of the tool's 100 ms tick: the typical gap
    // between two of them, next to one block's wire time.
    QList<qint64> gaps;
    for (qsizetype i = 2; i < frames.size(); ++i) {
        if (frames[i].payload.size() == BlockSize && frames[i - 1].payload.size() == BlockSize)
            gaps.append(frames[i].atMs - frames[i - 1].atMs);
    }
    std::sort(gaps.begin(), gaps.end());
    const qint64 medianGapMs = gaps.isEmpty() ? 0 : gaps[gaps.size() / 2];

    const double floorS = wireSeconds(frameBytes);
    const double measuredS = double(lastWholeAtMs - entryAtMs) / 1000.0;
    const double ratio = measuredS / floorS;
    std::printf("Firmware update of a %lld-byte image, paced at %d bytes/s\n",
                static_cast<long long>(ImageSize), BeaconSimulator::WireBytesPerSecond);
    std::printf("  frames                      %lld (header + %lld blocks), %lld bytes\n",
                static_cast<long long>(frames.size()), static_cast<long long>(dataFrames),
                static_cast<long long>(frameBytes));
    std::printf("  wire floor                  %8.3f s\n", floorS);
    std::printf("  measured (entry -> last)    %8.3f s\n", measuredS);
    std::printf("  ratio                       %8.3f   (target <= %.2f: %s)\n", ratio, Target,
                ratio <= Target ? "met" : "missed");
    std::printf("  per full block              %8.3f s (wire %.4f s)\n",
                double(medianGapMs) / 1000.0, wireSeconds(8 + BlockSize));
    std::printf("  start to entry command      %8.3f s (fixed waits 1.0 s + 0.8 s)\n",
                double(entryAtMs - startedAtMs) / 1000.0);
    std::printf("  start to last frame (wall)  %8.3f s\n", double(totalMs) / 1000.0);
    return 0;
}
