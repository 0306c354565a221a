#pragma once
// The update window on the technician's bench: the window alone, a simulated beacon on a
// pseudo-terminal as its port, somebody to answer the message boxes, and a folder for update
// files. The sessions' timers are ticked by hand unless a test is about the timing itself.

#include "sim/BeaconSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestSettings.h"
#include "tests/support/UpdateFiles.h"
#include "updatewindow/UpdateWindow.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <functional>

class UpdateWindowBench {
public:
    using Step = BootloaderJob::Step;

    UpdateWindowBench()
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
        window.setPortName(beacon.portName());
        window.setSoftwareVersion(QStringLiteral("2.3"));
        window.setFileChooser([this](QWidget*) { return chosenFile; });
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
    // "Write Config", with the timer left to the test.
    void writeConfigByHand()
    {
        window.writeConfiguration();
        window.config().timer().stop();
    }

    // The job that drives the line: the configuration write while the window routes lines to
    // it, else the firmware update.
    BootloaderJob& job()
    {
        if (window.lineRoute() == LineRoute::ConfigurationWrite)
            return window.config();
        return window.update();
    }
    Step step() { return job().step(); }

    // Ticks the driving job by hand, letting the beacon answer in between: a tick whenever the
    // step has something to do, a short wait while it waits for an answer. Returns whether
    // `done` came true in time.
    bool drive(const std::function<bool()>& done, int timeoutMs = 10000)
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            if (!waitsForAnAnswer(step()))
                tick();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(1);
        }
        return true;
    }
    bool driveToStep(Step wanted)
    {
        return drive([this, wanted] { return step() == wanted; });
    }
    // Until the update has ended: file and port let go, step 0.
    bool driveToEnd()
    {
        return drive(
            [this] { return window.update().step() == Step::Idle && !window.port().isOpen(); });
    }

    static bool waitsForAnAnswer(Step step)
    {
        return step == Step::Idle || step == Step::WaitInitialized || step == Step::WaitNext ||
               step == Step::ConfigWaitInit;
    }

    // One tick of the job that drives the line.
    void tick()
    {
        if (window.lineRoute() == LineRoute::ConfigurationWrite)
            window.config().tick();
        else
            window.update().tick();
    }

    QTemporaryDir folder;
    BeaconSimulator beacon;
    FreshSettings settings;
    UpdateWindow window;
    ModalAnswerer dialogs;
    QString chosenFile;
};
