#pragma once
// The update window: firmware update through the beacon's bootloader and, in admin mode,
// the beacon's device information and production configuration.
//
// The window is a second view of the main window's BeaconSession: its jobs run on that
// session, on the port the main window opened, which stays open while the window is shown and
// after it closes. The firmware update runs in the session's BootloaderSession (the second
// half of a DK-Update waiting there), reading and writing the configuration in its
// ConfigSession; the session runs one job at a time, records each job's end, and the window
// binds its fields to the jobs' signals. A running update or configuration write is never cut
// off by closing the window: the window asks first.

#include "session/BeaconSession.h"
#include "updatewindow/ConfigGrid.h"
#include "widgets/MessageBoxPrompts.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class DeviceInformationForm;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;

class UpdateWindow : public QDialog {
    Q_OBJECT

public:
    // Asks the technician for an update file; the answer, its full path or an empty text when
    // cancelled, comes from the event loop.
    using FileChooser =
        std::function<void(QWidget* parent, std::function<void(const QString& path)> answered)>;

    explicit UpdateWindow(QWidget* parent = nullptr);
    ~UpdateWindow() override;

    // The session this window works on (the main window's), set once before it is shown.
    void setSession(BeaconSession& session);
    BeaconSession& session() { return *m_session; }
    // A DK-Update waits on the session for its firmware update, or runs it.
    bool dkUpdate() const { return m_session && m_session->dkUpdate().isRunning(); }
    void setAdmin(bool value) { m_admin = value; }
    // Shown for an update file alone (orvalo FILE.qxy), not over an open connection: no port is
    // opened, and none is missed until "Start Update" asks for one.
    void setFileOnly(bool value) { m_fileOnly = value; }

    // ---- What the technician does ----------------------------------------------------------
    // "Open update file": asks for the file, then shows its information.
    void chooseUpdateFile();
    // The update file chosen without the dialog (orvalo FILE.qxy, a double-click on the file);
    // its information is shown as after "Open update file".
    void setUpdateFile(const QString& path);
    // "About update": the update file's version and preamble.
    void showUpdateFileInformation();
    // "Start Update": the firmware update with the chosen file.
    void startUpdate();
    // "Read Config": the reset after which the beacon reports its device information.
    void readDeviceInformation();
    // "Write Config": the production configuration record from the grid, once its values have
    // passed the record's checks and the technician has confirmed them.
    void writeConfiguration();
    // "Now": today as the production date.
    void setProductionDateToday();

    // Replaces the file-open dialog of "Open update file".
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // A folder the file-open dialog offers (and starts in while no file has been chosen).
    void setOfferedUpdateFolder(const QString& folder) { m_offeredFolder = folder; }

    // ---- State, for the application and the tests -------------------------------------------
    BootloaderSession& update() { return m_session->update(); }
    ConfigSession& config() { return m_session->config(); }
    SerialPort& port() { return m_session->port(); }
    LineCapture& capture() { return m_session->capture(); }
    // The bootloader confirmed a firmware update since the window was last shown.
    bool updateConfirmed() const { return m_updateConfirmed; }

    // Closing the window, by any route (its close button, Escape, reject(), done()): while an
    // update or a configuration write runs the technician is asked first, and the job is
    // stopped before the window closes; the port stays open for the main window.
    void done(int result) override;

Q_SIGNALS:
    // The update file chosen ("Open update file"); its full path, empty while none is chosen.
    void updateFileChanged(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    // Keeps the window's size and place for the next run.
    void hideEvent(QHideEvent* event) override;

private:
    void onShown();
    void createControls();
    void createBootloaderPage();
    void createConfigPage();
    void placeWindow();
    void bindSessions();
    void layOutConfigGrid();
    void appendLog(const QString& text);
    void onConnectionLost(const QString& reason);
    void readPreamble(const QString& path);
    void portClosedForStart();
    // The jobs' ends.
    void onUpdateFinished(const UpdateResult& result);
    void onConfigFinished(const ConfigResult& result);
    void showDeviceInformation(const DeviceInformation& device);
    // Closing: the question while a job must not be cut off, then the jobs stopped, the port
    // drained and closed, and the window closed.
    void askToStop(int result);
    void closeWindow(int result);
    void startConfigurationWrite(const ConfigValues& values);
    // "Start Update" is offered while no transfer runs.
    void showUpdateState();
    // The session's port is open, or opened again (after the adapter went away); false, and
    // told, when it cannot be.
    bool ensurePortOpen();
    void setGridText(ConfigGridRow row, const QString& text);
    QString gridText(ConfigGridRow row) const;

    bool m_admin = false;
    bool m_fileOnly = false;
    bool m_updateConfirmed = false;
    // The stop question is open.
    bool m_askingToStop = false;
    // The window closes with this result once its jobs have stopped.
    std::optional<int> m_closeWith;
    // The question before a configuration write is open.
    bool m_askingToWrite = false;

    // Controls (parented to the window); the object names are the ones the tool has always
    // used, and tests find the controls by them.
    QTabWidget* m_pages = nullptr;              // "PageControl2"
    QWidget* m_bootloaderPage = nullptr;        // "TabSheet3"
    QWidget* m_configPage = nullptr;            // "TabSheet_Config"
    QPushButton* m_openFileButton = nullptr;    // "BitBtnOpenCrypt"
    QPushButton* m_aboutButton = nullptr;       // "BitBtn_Info"
    QPushButton* m_startButton = nullptr;       // "BitBtn_Send"
    QLineEdit* m_updateFilePath = nullptr;      // "Edit_Crypt"
    QLabel* m_currentVersionLabel = nullptr;    // "Label13"
    QLabel* m_currentVersion = nullptr;         // "Panel_SW_old"
    QLabel* m_updateVersionLabel = nullptr;     // "Label12"
    QLabel* m_updateVersion = nullptr;          // "Panel_SW_new"
    QPlainTextEdit* m_preamble = nullptr;       // "Memo_Update"
    QProgressBar* m_progressBar = nullptr;      // "ProgressBar_Trans"
    QTableWidget* m_configGrid = nullptr;       // "StringGrid_Config"
    QPushButton* m_writeConfigButton = nullptr; // "BitBtn_SendConfig"
    QPushButton* m_readConfigButton = nullptr;  // "BitBtn_ReadConf"
    QPushButton* m_nowButton = nullptr;         // "Button_Now"
    QPlainTextEdit* m_log = nullptr;            // "Memo_Log"
    // The device information as the beacon sent it: "GroupBox_DeviceInformation".
    DeviceInformationForm* m_deviceForm = nullptr;

    BeaconSession* m_session = nullptr;
    MessageBoxPrompts m_prompts;

    FileChooser m_chooseFile;
    QString m_offeredFolder;
};
