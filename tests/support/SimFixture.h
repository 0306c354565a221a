#pragma once
// The technician's bench in a test: the tool's three windows, a simulated beacon on a
// pseudo-terminal, and somebody to answer the message boxes. The main window's port dialog is
// replaced by a chooser that picks the simulator's port (or whatever the test sets).
// connectMain() waits for the question of who answers that follows Open COM, and starts the
// test with a clean log and transcript after it.

#include "app/AppWindows.h"
#include "sim/BeaconSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestSettings.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

class SimFixture {
public:
    SimFixture()
    {
        if (!beacon.start())
            qFatal("beacon simulator: %s", qPrintable(beacon.errorString()));
        startWithFreshSettings();
        windows = std::make_unique<AppWindows>();
        mainWindow().setPortChooser([this](QWidget*, const PortSettings& current, auto chosen) {
            std::optional<PortSettings> settings;
            if (!chosenPort.isNull()) {
                settings = current;
                settings->portName = chosenPort.isEmpty() ? beacon.portName() : chosenPort;
            }
            chosen(settings);
        });
        // Tests that are not about the pause need not wait for it.
        mainWindow().scan().setPauseAfterWrite(0);
        mainWindow().show();
    }

    MainWindow& mainWindow() { return windows->mainWindow; }

    template <typename T> T* mainChild(const char* name)
    {
        T* child = mainWindow().findChild<T*>(QLatin1String(name));
        if (!child)
            qFatal("main window has no %s", name);
        return child;
    }

    // Presses "Open COM"/"Close COM" as the technician would.
    void clickComButton() { mainChild<QToolButton>("SpeedButton_COM_Port")->click(); }
    // "Open COM", then the window asks who answers; true when the port is open. The probe's
    // request and answer are forgotten on both ends.
    bool connectMain()
    {
        clickComButton();
        if (!mainWindow().port().isOpen())
            return false;
        if (!QTest::qWaitFor([this] { return !mainWindow().probe().isRunning(); }, 5000))
            return false;
        beacon.clearTranscript();
        mainWindow().clearLog();
        return true;
    }

    // The admin log's lines; none while the log has not been made (it is made on its first
    // line, or when admin mode first shows it).
    QStringList mainLog()
    {
        const auto* log = mainWindow().findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        return log ? log->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                   : QStringList();
    }
    // Whether the admin log is on the screen.
    bool logShown()
    {
        const auto* log = mainWindow().findChild<QWidget*>(QStringLiteral("Memo1"));
        return log && log->isVisible();
    }

    BeaconSimulator beacon;
    std::unique_ptr<AppWindows> windows;
    ModalAnswerer dialogs;
    // The port the chooser returns: empty = the simulator's, null = the dialog is cancelled.
    QString chosenPort = QStringLiteral("");
};
