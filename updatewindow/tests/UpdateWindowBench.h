#pragma once
// The update window on the technician's bench: the window over a session of its own (the main
// window's, as the main window would open it), a simulated beacon on a pseudo-terminal as its
// port, somebody to answer the message boxes, and a folder for update files. The jobs' timers
// are ticked by hand unless a test is about the timing itself.

#include "jobs/DkUpdate.h"
#include "jobs/MmsiScan.h"
#include "session/BeaconSession.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UpdateFiles.h"
#include "updatewindow/UpdateWindow.h"

#include <QAbstractButton>
#include <QMessageBox>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

class UpdateWindowBench {
public:
    using UpdateState = BootloaderSession::State;
    using ConfigState = ConfigSession::State;

    UpdateWindowBench()
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
        line.portName = beacon.portName();
        window.setSession(session);
        window.setFileChooser([this](QWidget*, auto answered) { answered(chosenFile); });
    }

    // The session's port opened as the main window opens it, the beacon's answer to who
    // answers taken as the main window's probe would have it (firmware `firmware`).
    bool connect(const QString& firmware = QStringLiteral("2.3"))
    {
        if (!session.open(line))
            return false;
        session.knowAnswer(beacon.ownMmsi(), firmware);
        return true;
    }

    // Shows the window as the main window would, over the session (connected first when it is
    // not, unless `connectFirst` is false); true when its port is open.
    bool show(bool admin = false, bool connectFirst = true)
    {
        if (connectFirst && !session.isOpen())
            connect();
        window.setAdmin(admin);
        window.show();
        return window.port().isOpen();
    }

    template <typename T> T* child(const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("update window has no %s", name);
        return found;
    }

    // Every line of the window's log, empty ones included.
    QStringList log()
    {
        const QString text = child<QPlainTextEdit>("Memo_Log")->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // "Open update file" with the technician picking `path`.
    void chooseFile(const QString& path)
    {
        chosenFile = path;
        window.chooseUpdateFile();
    }

    // "Start Update", with the timer left to the test.
    void startByHand()
    {
        window.startUpdate();
        window.update().timer().stop();
    }
    // "Write Config", its question answered Yes, with the timer left to the test (stopped
    // before its first tick, 1 s after the start).
    void writeConfigByHand()
    {
        answerNext(QMessageBox::Yes);
        window.writeConfiguration();
        [[maybe_unused]] const bool started = QTest::qWaitFor(
            [this] { return window.config().state() == ConfigState::Resetting; }, 500);
        window.config().timer().stop();
    }

    // The configuration write drives the line while it runs; else the firmware update does.
    bool configDrives()
    {
        return window.config().isRunning() &&
               window.config().state() != ConfigState::AwaitingDeviceInformation;
    }

    // Ticks the job that drives the line by hand, letting the beacon answer in between: a tick
    // whenever its state has something to do, a short wait while it waits for an answer.
    // Returns whether `done` came true in time.
    bool drive(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            if (!waitsForAnAnswer())
                tick();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }
    bool driveUpdateTo(UpdateState wanted)
    {
        return drive([this, wanted] { return window.update().state() == wanted; });
    }
    bool driveConfigTo(ConfigState wanted)
    {
        return drive([this, wanted] { return window.config().state() == wanted; });
    }
    // Until the update has ended (the window keeps its port for the next job).
    bool driveToEnd()
    {
        return drive([this] { return window.update().state() == UpdateState::Done; });
    }

    bool waitsForAnAnswer()
    {
        if (configDrives()) {
            const ConfigState state = window.config().state();
            return state == ConfigState::AwaitingInitialized;
        }
        const UpdateState state = window.update().state();
        return state == UpdateState::Idle || state == UpdateState::Done ||
               state == UpdateState::AwaitingInitialized || state == UpdateState::AwaitingAnswer;
    }

    // One tick of the job that drives the line.
    void tick()
    {
        if (configDrives())
            window.config().tick();
        else
            window.update().tick();
    }

    // A DK-Update whose conversion has been made on the session, ready for the firmware update
    // the update window runs; null when it did not get there.
    DkUpdate* convertedDkUpdate()
    {
        if (!session.isOpen() && !connect())
            return nullptr;
        session.scan().setPauseAfterWrite(0);
        if (!session.startDkUpdate(dkPrompts))
            return nullptr;
        if (!QTest::qWaitFor([this] { return session.dkUpdate().awaitsFirmwareUpdate(); }, 10000))
            return nullptr;
        return &session.dkUpdate();
    }

    // Answers the next message box with its Yes or No button.
    void answerNext(QMessageBox::StandardButton button)
    {
        dialogs.enqueue([button](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            if (box && box->button(button))
                box->button(button)->click();
            else
                ModalAnswerer::pressOk(dialog);
        });
    }

    QTemporaryDir folder;
    BeaconSimulator beacon;
    FreshSettings settings;
    PortSettings line;
    BeaconSession session{LineEnding::CrLf};
    RecordingPrompts dkPrompts;
    UpdateWindow window;
    ModalAnswerer dialogs;
    QString chosenFile;
};
