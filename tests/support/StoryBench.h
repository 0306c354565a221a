#pragma once
// The whole tool on the technician's desk, for stories that cross windows: the three windows,
// somebody who answers their dialogs, and a plan for each showing of the window-modal update
// window (what to do while it is up, and when to close it).
//
// The beacon is the test's business: a simulator whose port the port dialog is told to pick
// (pickPort), or the built-in demo beacon reached through the real port dialog.

#include "app/AppWindows.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestSettings.h"
#include "widgets/PortDialog.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

class StoryBench {
public:
    StoryBench()
    {
        startWithFreshSettings();
        windows = std::make_unique<AppWindows>();
        dialogs.setDefaultAction([this](QWidget* dialog) { answer(dialog); });
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, &m_ticker, [this] { tickUpdateWindow(); });
        QObject::connect(&updateWindow(), &QDialog::finished, &m_ticker,
                         [this] { ++m_updateWindowClosings; });
        // The update window keeps its port after a job: a job's end is what says it is done.
        QObject::connect(&updateWindow().update(), &BootloaderSession::finished, &m_ticker,
                         [this] { ++m_jobsEnded; });
        QObject::connect(&updateWindow().config(), &ConfigSession::finished, &m_ticker,
                         [this] { ++m_jobsEnded; });
        mainWindow().show();
    }

    ~StoryBench()
    {
        m_ticker.stop();
        windows.reset();
    }

    MainWindow& mainWindow() { return windows->mainWindow; }
    UpdateWindow& updateWindow() { return windows->updateWindow(); }

    template <typename T> T* mainChild(const char* name) { return child<T>(mainWindow(), name); }
    template <typename T> T* updateChild(const char* name)
    {
        return child<T>(updateWindow(), name);
    }

    // The port dialog is skipped: "Open COM" takes the port the function names.
    void pickPort(std::function<QString()> portName)
    {
        mainWindow().setPortChooser(
            [portName = std::move(portName)](QWidget*, const PortSettings& current, auto chosen) {
                PortSettings settings = current;
                settings.portName = portName();
                chosen(settings);
            });
    }

    // The next dialogs other than the update window get these actions, in order; after them a
    // message box gets OK and any other dialog is cancelled.
    void answerNext(ModalAnswerer::Action action) { m_next.append(std::move(action)); }

    // "Open COM" (or "Close COM"); true when the connection is open afterwards.
    // "Open COM" / "Close COM"; true when the port is open afterwards. The port dialog answers
    // from the event loop: this waits until it has.
    bool clickComButton()
    {
        const bool wasOpen = mainWindow().port().isOpen();
        mainChild<QToolButton>("SpeedButton_COM_Port")->click();
        if (wasOpen)
            return mainWindow().port().isOpen();
        const bool answered = QTest::qWaitFor(
            [this] {
                return mainWindow().port().isOpen() ||
                       mainWindow().findChildren<PortDialog*>().isEmpty();
            },
            10000);
        return answered && mainWindow().port().isOpen();
    }
    // The question of who answers, which follows Open COM, has been answered (or given way).
    bool waitForProbe()
    {
        return QTest::qWaitFor([this] { return !mainWindow().probe().isRunning(); }, 5000);
    }

    // A click into the own-MMSI field, answered with the default admin password; true once
    // admin mode is on.
    bool unlockAdmin()
    {
        answerNext([](QWidget* dialog) {
            auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("Edit_Passwort"));
            edit->clear();
            QTest::keyClicks(edit, QStringLiteral("marlin7Q"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(mainChild<QLineEdit>("Edit_OwnMMSI"), Qt::LeftButton);
        return QTest::qWaitFor([this] { return mainWindow().isAdmin(); });
    }

    // File -> Update (offered while the connection is open): `during` runs once the window is
    // up (the state machines of the window's sessions ticked without delay when `fastTimer` is
    // set); the window is closed when it returns. Returns once the window has closed.
    void handOver(std::function<void()> during, bool fastTimer = false)
    {
        planUpdateWindow({std::move(during), {}, fastTimer});
        const int closedBefore = m_updateWindowClosings;
        mainChild<QAction>("MenuItem_Update")->trigger();
        [[maybe_unused]] const bool closed = QTest::qWaitFor(
            [this, closedBefore] { return m_updateWindowClosings > closedBefore; }, 180000);
    }
    // How often the update window has been closed.
    int updateWindowClosings() const { return m_updateWindowClosings; }

    // For the next showing of the update window, by whatever route (DK-Update): `during` runs
    // once it is up (may be empty), and the window is closed once its transfer or
    // configuration write is done (updateWindowDone()). Without a plan a showing is closed at
    // once.
    void planUntilDone(std::function<void()> during, bool fastTimer)
    {
        planUpdateWindow({std::move(during), [this] { return updateWindowDone(); }, fastTimer});
    }

    // The transfer or configuration write of the planned showing has ended: the session idle
    // after a job of this showing ended or the connection was lost (port closed), or with its
    // success message.
    bool updateWindowDone()
    {
        UpdateWindow& window = updateWindow();
        const QStringList boxes = messageBoxesSincePlan();
        const bool idle = !window.update().isRunning() && !window.config().isRunning();
        return (idle && (!window.port().isOpen() || m_jobsEnded > m_jobsEndedAtPlan)) ||
               boxes.contains(QStringLiteral("Update successfully finished.")) ||
               boxes.contains(QStringLiteral("Config successfully finished."));
    }

    // The texts of the message boxes shown so far, in order.
    QStringList messageBoxes() const
    {
        QStringList texts;
        for (const ModalAnswerer::Seen& seen : dialogs.seen()) {
            if (seen.className == QLatin1String("QMessageBox"))
                texts.append(seen.text);
        }
        return texts;
    }
    QStringList messageBoxesSincePlan() const { return messageBoxes().mid(m_boxesBeforePlan); }
    const ModalAnswerer::Seen* lastMessageBox() const
    {
        for (qsizetype i = dialogs.seen().size() - 1; i >= 0; --i) {
            if (dialogs.seen().at(i).className == QLatin1String("QMessageBox"))
                return &dialogs.seen().at(i);
        }
        return nullptr;
    }

    static QStringList lines(const QPlainTextEdit* memo)
    {
        const QString text = memo->toPlainText();
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    // The admin log's lines; none while it has not been made (on its first line).
    QStringList mainLog()
    {
        auto* log = mainWindow().findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
        return log ? lines(log) : QStringList();
    }
    QStringList updateLog() { return lines(updateChild<QPlainTextEdit>("Memo_Log")); }

    std::unique_ptr<AppWindows> windows;
    ModalAnswerer dialogs;

private:
    // What to do with the next showing of the update window.
    struct UpdateWindowPlan {
        // Runs inside the window's modal loop once the window is up; may be empty.
        std::function<void()> during;
        // The window is closed once `during` has returned and this holds; empty: at once.
        std::function<bool()> closeWhen;
        // Ticks a session of the window as soon as its timer is running, instead of waiting for
        // the timer: the same steps, without the seconds between them.
        bool fastTimer = false;
    };

    void planUpdateWindow(UpdateWindowPlan plan)
    {
        m_plan = std::move(plan);
        m_planStarted = false;
        m_planDuringDone = false;
        m_boxesBeforePlan = messageBoxes().size();
        m_jobsEndedAtPlan = m_jobsEnded;
    }

    template <typename T> static T* child(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("%s has no %s", qPrintable(window.objectName()), name);
        return found;
    }

    void answer(QWidget* dialog)
    {
        if (dialog == &updateWindow()) {
            followPlan();
            return;
        }
        if (!m_next.isEmpty()) {
            m_next.takeFirst()(dialog);
            return;
        }
        ModalAnswerer::pressOk(dialog);
    }

    // Called whenever the update window is the dialog on top, that is, no message box of its
    // own is open.
    void followPlan()
    {
        if (!m_plan) {
            updateWindow().reject();
            return;
        }
        if (!m_planStarted) {
            m_planStarted = true;
            // A stuck transfer must fail the test rather than hang it.
            m_watchdog = QDeadlineTimer(180000);
            if (m_plan->fastTimer)
                m_ticker.start();
            // Out of the answerer's poll, so that `during` may wait for events itself.
            QTimer::singleShot(0, &updateWindow(), [this] {
                if (m_plan && m_plan->during)
                    m_plan->during();
                m_planDuringDone = true;
            });
            return;
        }
        if (!m_planDuringDone)
            return;
        if (!m_plan->closeWhen || m_plan->closeWhen() || m_watchdog.hasExpired()) {
            m_ticker.stop();
            m_plan.reset();
            updateWindow().reject();
        }
    }

    // Each session has its own timer; at most one of them runs.
    void tickUpdateWindow()
    {
        UpdateWindow& window = updateWindow();
        if (!window.isVisible())
            return;
        if (window.update().timer().isActive())
            window.update().tick();
        if (window.config().timer().isActive())
            window.config().tick();
    }

    QList<ModalAnswerer::Action> m_next;
    std::optional<UpdateWindowPlan> m_plan;
    bool m_planStarted = false;
    bool m_planDuringDone = false;
    qsizetype m_boxesBeforePlan = 0;
    QDeadlineTimer m_watchdog;
    QTimer m_ticker;
    int m_updateWindowClosings = 0;
    int m_jobsEnded = 0;
    int m_jobsEndedAtPlan = 0;
};
