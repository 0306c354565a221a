#pragma once
// A job on the technician's bench, without any window: a simulated beacon on a
// pseudo-terminal (or on the cable the test hands in), the tool's link to it (port, line
// capture and route, with the line ending the test chooses), the job on that link, and a user
// who acknowledges every prompt. The bench owns the port, as a window would.
//
//   SessionBench<MmsiScan> bench(LineEnding::CrLf);

#include "serial/BeaconLink.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/RecordingPrompts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSerialPort>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

template <typename Session> class SessionBench {
public:
    using State = typename Session::State;

    // `lineEnding`: CR LF as the main window chooses it, LF as the update window and the
    // command line do.
    explicit SessionBench(LineEnding lineEnding, std::unique_ptr<BeaconTransport> cable =
                                                     BeaconSimulator::defaultTransport())
        : beacon(std::move(cable)), link(lineEnding), port(link.port()), capture(link.capture()),
          session(link, prompts)
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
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
        const bool replaced = ::dup2(full, static_cast<int>(port.serialDevice()->handle())) >= 0;
        ::close(full);
        return replaced;
    }

    // For a bootloader job: ticks it by hand whenever its state has something to do, and lets
    // the beacon answer while it waits in one of `waiting`, until `done` comes true (false when
    // it did not in time).
    bool driveJob(const std::function<bool()>& done, std::initializer_list<State> waiting,
                  int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            const State state = session.state();
            if (state != State::Idle && state != State::Done &&
                std::find(waiting.begin(), waiting.end(), state) == waiting.end())
                session.tick();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }

    BeaconSimulator beacon;
    BeaconLink link;
    SerialPort& port;
    LineCapture& capture;
    RecordingPrompts prompts;
    Session session;
    // What the session logged, one entry per logLine() signal.
    QStringList log;
    // Messages of handler failures the line capture reported.
    QStringList failures;
};
