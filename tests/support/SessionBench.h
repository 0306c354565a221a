#pragma once
// A protocol session on the technician's bench, without any window: a simulated beacon on a
// pseudo-terminal, the tool's serial port opened on it with the beacon's line settings, the
// line capture that feeds the session, and a user who acknowledges every prompt.
//
//   SessionBench<MmsiScan> bench(QByteArrayLiteral("\r\n"));
//   bench.capture.setHandler([&](const QByteArray& line) { bench.session.takeLine(line); });

#include "serial/LineCapture.h"
#include "serial/SerialPort.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/RecordingPrompts.h"

#include "core/BootloaderJob.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

template <typename Session> class SessionBench {
public:
    // `delimiter`: CR LF for the MMSI scan (as the main window), LF for the bootloader jobs
    // (as the update window: the CR stays in the line).
    explicit SessionBench(const QByteArray& delimiter) : capture(&port), session(port, prompts)
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
        capture.setDataFinish(delimiter);
        capture.setErrorReporter([this](const QString& message) { failures.append(message); });
        QObject::connect(&session, &Session::logLine, &session,
                         [this](const QString& line) { log.append(line); });
        PortSettings settings;
        settings.portName = beacon.portName();
        port.setSettings(settings);
    }

    bool open() { return port.open(); }

    // From now on every write to the port fails as on a full device (ENOSPC): the descriptor
    // under the open port is replaced by one of /dev/full. Call it right before the write that
    // is to fail: reading from that device gives endless NUL bytes.
    bool breakWrites()
    {
        const int full = ::open("/dev/full", O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (full < 0)
            return false;
        const bool replaced = ::dup2(full, static_cast<int>(port.device().handle())) >= 0;
        ::close(full);
        return replaced;
    }

    // For a bootloader job: ticks it by hand whenever its step has something to do, and lets
    // the beacon answer while it waits in one of `waiting`, until `done` comes true (false when
    // it did not in time).
    bool driveJob(const std::function<bool()>& done,
                  std::initializer_list<BootloaderJob::Step> waiting, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            const BootloaderJob::Step step = session.step();
            if (step != BootloaderJob::Step::Idle &&
                std::find(waiting.begin(), waiting.end(), step) == waiting.end())
                session.tick();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }

    BeaconSimulator beacon;
    SerialPort port;
    LineCapture capture;
    RecordingPrompts prompts;
    Session session;
    // What the session logged, one entry per logLine() signal.
    QStringList log;
    // Messages of handler failures the line capture reported.
    QStringList failures;
};
