#pragma once
// The update window on the technician's bench: the window alone, a simulated beacon on a
// pseudo-terminal as its port, somebody to answer the message boxes, and a folder for update
// files. The sessions' timers are ticked by hand unless a test is about the timing itself.

#include "core/DkUpdate.h"
#include "core/MmsiScan.h"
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
        window.setPortName(beacon.portName());
        window.setSoftwareVersion(QStringLiteral("2.3"));
        window.setFileChooser([this](QWidget*, auto answered) { answered(chosenFile); });
    }

    // Shows the window as the main window would; true when its port is open.
    bool show(bool admin = false)
    {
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

    // A DK-Update whose conversion has been made on a beacon of its own, ready for the
    // firmware update the main window would hand over; null when it did not get there.
    DkUpdate* convertedDkUpdate()
    {
        m_dk = std::make_unique<DkRoad>();
        if (!m_dk->beacon.start())
            return nullptr;
        PortSettings line;
        line.portName = m_dk->beacon.portName();
        m_dk->link.port().setSettings(line);
        if (!m_dk->link.port().open())
            return nullptr;
        m_dk->scan.setPauseAfterWrite(0);
        m_dk->job.start();
        if (!QTest::qWaitFor([this] { return m_dk->job.awaitsFirmwareUpdate(); }, 10000))
            return nullptr;
        m_dk->link.port().close();
        return &m_dk->job;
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
    UpdateWindow window;
    ModalAnswerer dialogs;
    QString chosenFile;

private:
    struct DkRoad {
        BeaconSimulator beacon;
        BeaconLink link{LineEnding::CrLf};
        RecordingPrompts prompts;
        MmsiScan scan{link, prompts};
        DkUpdate job{scan};
    };
    std::unique_ptr<DkRoad> m_dk;
};
