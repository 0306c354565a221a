// How long a firmware update of a 100 KiB image takes through the real update window over a
// 19200-baud line, next to the wire's floor. The bootloader works in lock-step: it answers
// "Initialized" to the entry command and "Next" to the header and to every full block, and the
// tool sends nothing before that answer, so the floor is the wire time of every frame and of
// every answer that lets the next frame go, at 1920 bytes/s.
//
// The measured span runs from the moment the beacon took the bootloader entry command until
// the last frame had reached it whole. The fixed waits before it (1000 ms to the reset, 800 ms
// to the entry command) are printed separately. The beacon and the line run on a thread of
// their own; the tool's CPU is printed apart from theirs.
//
// Usage: bench_transfer   (ORVALO_BENCH_SHORT=1: an image of three blocks)

#include "bench/BenchTable.h"
#include "bench/PacedLine.h"
#include "bench/SimulationThread.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/TestSettings.h"
#include "updatewindow/UpdateWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr qsizetype FullImageSize = 100 * 1024;
constexpr qsizetype ShortImageSize = 3 * 1552 - 300;
constexpr qsizetype BlockSize = 1552;
constexpr double Target = 1.02;
constexpr int TimeoutMs = 5 * 60 * 1000;
constexpr int TickMs = 100;

QByteArray updateFileBytes(qsizetype imageSize)
{
    QByteArray bytes = "Orvalo MOB firmware\r\nSWver: 9.9.9\r\n\r\n";
    for (int i = 0; i < 32; ++i)
        bytes.append(char(0xC0 + i));
    for (qsizetype i = 0; i < imageSize; ++i)
        bytes.append(char((i * 13 + 5) & 0xFF));
    return bytes;
}

double wireMs(qsizetype bytes)
{
    return 1000.0 * double(bytes) / PacedLine::BytesPerSecond;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The windows remember nothing of the technician's runs and leave nothing for them.
    startWithFreshSettings();

    const qsizetype imageSize = BenchTable::shortForm() ? ShortImageSize : FullImageSize;
    SimulationThread simulation;
    simulation.start();
    BeaconSimulator* beacon = simulation.make<BeaconSimulator>();
    PacedLine* line = simulation.make<PacedLine>();
    const QString toolPort = simulation.call([beacon, line] {
        if (!beacon->start()) {
            std::fprintf(stderr, "beacon simulator: %s\n", qPrintable(beacon->errorString()));
            return QString();
        }
        if (!line->open(beacon->portName())) {
            std::fprintf(stderr, "paced line: %s\n", qPrintable(line->errorString()));
            return QString();
        }
        return line->toolPortName();
    });
    if (toolPort.isEmpty())
        return 1;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.qxy"));
    const QByteArray fileBytes = updateFileBytes(imageSize);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fileBytes) != fileBytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }

    // The window over a session on the port, as the main window opens it.
    BeaconSession session(LineEnding::CrLf);
    PortSettings settings;
    settings.portName = toolPort;
    if (!session.open(settings)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(toolPort));
        return 1;
    }
    UpdateWindow window;
    window.setSession(session);
    window.setFileChooser([&path](QWidget*, auto answered) { answered(path); });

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
    window.chooseUpdateFile();

    const qsizetype dataFrames = (imageSize + BlockSize - 1) / BlockSize;
    QEventLoop transfer;
    int framesTaken = 0;
    // Emitted on the simulation's thread, counted here.
    QObject::connect(beacon, &BeaconSimulator::frameReceived, &transfer, [&] {
        if (++framesTaken >= 1 + dataFrames)
            transfer.quit();
    });
    QTimer::singleShot(TimeoutMs, &transfer, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    const qint64 startedAtMs = simulation.call([beacon] { return beacon->elapsedMs(); });
    const double processBefore = processCpuSeconds();
    const double simulationBefore = simulation.cpuSeconds();
    window.startUpdate();
    transfer.exec();
    const qint64 totalMs = clock.elapsed();
    const double simulationCpu = simulation.cpuSeconds() - simulationBefore;
    const double toolCpu = processCpuSeconds() - processBefore - simulationCpu;
    window.reject();

    const QList<BeaconSimulator::ReceivedFrame> frames =
        simulation.call([beacon] { return beacon->frames(); });
    const QByteArray image = simulation.call([beacon] { return beacon->image(); });
    if (frames.size() != 1 + dataFrames || image != fileBytes.right(imageSize)) {
        std::fprintf(stderr, "transfer incomplete: %lld frames, %lld image bytes\n",
                     static_cast<long long>(frames.size()), static_cast<long long>(image.size()));
        return 1;
    }

    qint64 entryAtMs = -1;
    for (const BeaconSimulator::ReceivedSentence& sentence :
         simulation.call([beacon] { return beacon->sentenceLog(); })) {
        if (sentence.text.startsWith("$PQXY,BOO,QXbootload"))
            entryAtMs = sentence.atMs;
    }
    qsizetype frameBytes = 0;
    for (const BeaconSimulator::ReceivedFrame& frame : frames)
        frameBytes += frame.keyword.size() + frame.payload.size();
    // The answers inside the span: "Initialized", and "Next" to every frame but the last.
    const QByteArray sent = simulation.call([beacon] { return beacon->sent(); });
    const qsizetype initializedBytes = QByteArrayLiteral("$PQXY,BOO,Initialized*0E\r\n").size();
    const QByteArray next = QByteArrayLiteral("$PQXY,BOO,Next*65\r\n");
    const qsizetype answerBytes = initializedBytes + sent.count(next) * next.size();

    // A short last block is known to be over only once the wire has been quiet for a while;
    // it had arrived whole that long before the beacon took it.
    qint64 lastWholeAtMs = frames.last().atMs;
    if (frames.last().payload.size() < BlockSize)
        lastWholeAtMs -= BeaconSimulator::QuietMs;

    // Full blocks follow one another as soon as the "Next" for the one before is in: the
    // typical gap between two of them, next to what one block and its "Next" need on the wire.
    std::vector<qint64> gaps;
    for (qsizetype i = 2; i < frames.size(); ++i) {
        if (frames[i].payload.size() == BlockSize && frames[i - 1].payload.size() == BlockSize)
            gaps.push_back(frames[i].atMs - frames[i - 1].atMs);
    }
    const double blockWireMs = wireMs(8 + BlockSize + next.size());

    const double measuredS = double(lastWholeAtMs - entryAtMs) / 1000.0;
    const double floorS = wireMs(frameBytes + answerBytes) / 1000.0;
    char title[120];
    std::snprintf(title, sizeof title,
                  "Firmware update, %lld-byte image, at 19200 baud: entry command to last frame",
                  static_cast<long long>(imageSize));
    BenchTable::head(title);
    BenchTable::ratioRow("transfer", measuredS, floorS, "s", Target, 3);
    BenchTable::note("%lld frames (header + %lld blocks), %lld bytes; %lld answer bytes",
                     static_cast<long long>(frames.size()), static_cast<long long>(dataFrames),
                     static_cast<long long>(frameBytes), static_cast<long long>(answerBytes));
    BenchTable::note("per full block %.1f ms; its frame and \"Next\" on the wire %.1f ms "
                     "(waiting for the %d ms tick made it %.0f ms)",
                     double(BenchTable::median(gaps)), blockWireMs, TickMs,
                     TickMs * std::ceil(blockWireMs / TickMs));
    BenchTable::note("frames alone on the wire %.3f s (ratio %.3f)", wireMs(frameBytes) / 1000.0,
                     measuredS / (wireMs(frameBytes) / 1000.0));
    BenchTable::note("start to entry command %.3f s (fixed waits 1.0 s + 0.8 s); "
                     "start to last frame %.3f s",
                     double(entryAtMs - startedAtMs) / 1000.0, double(totalMs) / 1000.0);
    BenchTable::cpuNote("start to last frame", toolCpu, simulationCpu, double(totalMs) / 1000.0);
    return 0;
}
