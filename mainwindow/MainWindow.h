#pragma once
// The main window: the connection to the beacon, its own MMSI and the eight ship MMSIs
// (motherships), the traffic log, and the commands Load, Save and DK-Update. The window opens
// the port's BeaconSession, which runs the jobs (MmsiScan, DkUpdate, and the BeaconProbe that
// asks who answers after Open COM) and records their ends; the window binds its fields to the
// jobs' signals and answers their prompts with window-modal message boxes. File -> Update asks
// for the update window through updateRequested(): it is a second view of the same session,
// on the port that stays open; the application tells the window when it has been closed again
// (updateWindowClosed()).

#include "record/ServiceRecord.h"
#include "serial/PortSettings.h"
#include "session/BeaconSession.h"
#include "widgets/MessageBoxPrompts.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QMessageBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class AdminPasswordDialog;
class HistoryReader;

// How the main window asks for the update window: over its own session (a DK-Update waiting
// there for its firmware update starts it at once), in admin mode or not.
struct UpdateRequest {
    bool admin = false;
};

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Where the admin password prompt comes from: asked for the first time admin mode is
    // wanted (the prompt is made then), the same prompt every time after.
    void setPasswordDialogSource(std::function<AdminPasswordDialog*()> source);

    // ---- What the technician does ----------------------------------------------------------
    // "Open COM" / "Close COM": opens the port chosen in the port dialog, or closes it.
    void toggleConnection();
    void clearLog();
    // The update window over this window's session (File -> Update, and the end of a
    // DK-Update's conversion): updateRequested() asks for it; the port stays open.
    void openUpdateWindow();
    // "Load": reads the own MMSI and the ship MMSIs.
    void load();
    // "Save": checks and questions what is typed, then writes and verifies it.
    void save();
    // "DK-Update": converts the own MMSI, then hands over to the update window.
    void startDkUpdate();
    // The way into admin mode, asked for by a click into the own-MMSI field, Enter or a digit
    // typed there, or File -> "Admin mode…". Opens the password prompt (window-modal) unless
    // admin mode is on already.
    void askForAdminPassword();
    // File -> "Leave admin mode": the log, Clear and DK-Update go, the own MMSI is only shown.
    void leaveAdminMode();
    // File -> "Change admin password…", offered in admin mode only.
    void changeAdminPassword();
    // File -> "Save service record…": what the tool knows of the beacon now, as PDF and HTML.
    void saveServiceRecord();
    // Help -> "About Orvalo…": the tool, its version, the Qt version and the license.
    void showAbout();
    static QString aboutText();

    // The update file chosen in the update window (empty: none): DK-Update flashes that file.
    void setUpdateFile(const QString& path);

    // The update window has been closed: the DK road ends, the fields show what the session
    // knows of the beacon, and who answers now is asked (not after a DK road that ended with
    // a failure).
    void updateWindowClosed();
    // Where the service record finds the beacon's earlier jobs; null: this run's only.
    void setHistoryReader(HistoryReader* reader);
    // The service record as it would be saved now.
    ServiceRecord serviceRecord() const;
    // What an MMSI is, for the window: "ship station, Germany"; empty for an empty text.
    static QString stationText(const QString& mmsi);

    // ---- State, for the application and the tests -------------------------------------------
    // The session of the window's port; the update window works on it too.
    BeaconSession& session() { return m_session; }
    MmsiScan& scan() { return m_session.scan(); }
    DkUpdate& dkUpdateJob() { return m_session.dkUpdate(); }
    BeaconProbe& probe() { return m_session.prober(); }
    SerialPort& port() { return m_session.port(); }
    LineCapture& capture() { return m_session.capture(); }
    bool isAdmin() const { return m_admin; }
    // A DK-Update is under way (its conversion, or the update window's firmware update).
    bool dkUpdate() const { return m_session.dkUpdate().isRunning() || m_dkRoadToReport; }

    // The questions below open their dialog and answer through the function they are given,
    // from the event loop; each is replaceable for tests.
    // The port dialog (nothing: cancelled).
    using PortChosen = std::function<void(std::optional<PortSettings>)>;
    using PortChooser = std::function<void(QWidget*, const PortSettings&, PortChosen)>;
    void setPortChooser(PortChooser chooser) { m_choosePort = std::move(chooser); }
    // The technician's name (nothing: cancelled).
    using TechnicianAnswer = std::function<void(std::optional<QString>)>;
    using TechnicianAsker = std::function<void(QWidget*, TechnicianAnswer)>;
    void setTechnicianAsker(TechnicianAsker asker) { m_askTechnician = std::move(asker); }
    // Where the service record's PDF goes (empty: cancelled).
    using RecordFileChooser = std::function<void(QWidget*, const QString& suggested,
                                                 std::function<void(const QString&)>)>;
    void setRecordFileChooser(RecordFileChooser chooser)
    {
        m_chooseRecordFile = std::move(chooser);
    }

    // The ship MMSIs as the grid shows them (slot 0..7).
    ShipMmsis shipCells() const;

Q_SIGNALS:
    // Show the update window over this window's session.
    void updateRequested(const UpdateRequest& request);
    // File -> "Service history…" and File -> "History database…".
    void historyRequested();
    void historyDatabaseRequested();
    // File -> "Crew programming…": show the crew window with the grid's ships.
    void crewRequested(const ShipMmsis& ships);

protected:
    void showEvent(QShowEvent* event) override;
    // Asks before typed MMSIs that were not saved are lost; keeps the window's place.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onShown();
    void createControls();
    void bindScan();
    void bindDkUpdate();
    void bindProbe();
    void placeWindow();
    // Building and arranging the controls (MainWindowControls.cpp, MainWindowMenus.cpp).
    void createConnectionBox(QWidget* client);
    void createConfigurationBox(QWidget* client);
    void createShipTable();
    void createAdminControls(QWidget* client);
    void createMenus();
    void arrangeControls(QWidget* client);
    void arrangeTabOrder();
    // The admin log, made on its first line or when admin mode first shows it: the window is
    // shown sooner without a text document it does not show.
    QPlainTextEdit& log();
    // The admin log's colours and font, set once before it is first shown.
    void dressLog();
    // Admin mode shows the log, Clear and DK-Update, and the window widens for them.
    void showAdminControls();
    // "Firmware version: 2.3" while the port is open and the beacon has answered.
    void showFirmwareVersion();
    // Load, Save and DK-Update as the port and the running job allow: DK-Update also needs an
    // update file.
    void showJobControls();

    // The admin lock (MainWindowAdmin.cpp).
    static bool asksForAdminMode(const QKeyEvent& key);
    void takeAdminPassword(int result);
    void hideAdminControls();
    // The own MMSI a Save hands to its checks: what is typed in admin mode, else what the
    // beacon reported.
    QString ownMmsiToSave() const;

    // What the window keeps beside the scan (MainWindowState.cpp).
    void bindWindowState();
    BeaconIdentity fieldTexts() const;
    void rememberFieldsAsLeft();
    bool hasUnsavedTyping() const;
    // Asks before typed MMSIs that were not saved are lost; Yes goes on with `discard`.
    void askToDiscardTyping(std::function<void()> discard);
    void storeGeometry();
    void setOpenState();
    // The panel of an open port: "connected" (green) once a beacon answers, "no answer" (amber)
    // while none does.
    void showAnswering(bool answering);
    // Opens the port with its settings as a new connection (nothing of the last one's Load or
    // beacon counts) and asks the beacon who it is; false, and told, when it cannot be opened.
    bool openConnection();
    // The change-password dialog's answer: the new password stored, or why not.
    void storeAdminPassword(const QString& password, const QString& repeated);
    // The port dialog's answer: opens the chosen port and remembers it.
    void openChosenPort(const PortSettings& chosen);
    // The closed connection's controls; the MMSI fields are emptied unless `keepFields` (what
    // was read stays shown).
    void setClosedState(bool keepFields = false);
    void onConnectionLost(const QString& reason);
    // Asks who answers on the open port; the status line tells.
    void probeBeacon();
    void onProbeFinished(const BeaconProbe::Result& result);
    void showWhoAnswers(const QString& ownMmsi, const QString& version);
    void onScanFinished(const ScanResult& result);
    // The question before the DK conversion writes the converted MMSI.
    QString dkQuestion(const QString& ownMmsi, const QString& converted) const;
    void onDkReadyForFirmwareUpdate(const QString& convertedMmsi);
    void onDkUpdateFinished(const DkResult& result);
    void reportDkRoad();
    void clearShipColumn();
    void appendLog(const QString& line);
    // Writes the record's PDF and HTML and says where (or why not).
    void writeRecordFile(const ServiceRecord& record, const QString& path);
    // The steps of "Save service record" after the technician's name: where it goes, then
    // the beacon's earlier jobs from the history, then the file.
    void chooseServiceRecordFile();
    void saveServiceRecordAs(const ServiceRecord& record, const QString& path);
    void onRecordTimeline(int request, const QList<HistoryEntry>& timeline, const QString& error);

    bool m_admin = false;
    bool m_logDressed = false;
    // The DK road went into the update window: its result is reported once that has closed.
    bool m_dkRoadToReport = false;
    // The update window is up over this window's session: it tells the technician of a lost
    // connection itself.
    bool m_updateWindowShown = false;
    // Cells of the ship column are being filled from the beacon, not typed.
    bool m_showingScan = false;
    HistoryReader* m_historyReader = nullptr;
    // A service record waiting for the beacon's earlier jobs from the history.
    int m_recordRequest = 0;
    std::optional<ServiceRecord> m_pendingRecord;
    QString m_pendingRecordPath;
    QString m_updateFile;
    // The port dialog offers this port until one is chosen in this run: the one opened last.
    PortSettings m_rememberedPort;
    // The fields as the last Load, Save or DK-Update (or a closed port) left them, and whether
    // the technician typed into them since.
    BeaconIdentity m_fieldsAsLeft;
    bool m_typedSinceLeft = false;
    // A Load has read this beacon on the open connection: a Save has something to start from.
    bool m_loadedOnConnection = false;
    QPointer<QMessageBox> m_discardQuestion;
    // The technician said Yes to discarding: the next close goes through.
    bool m_discardConfirmed = false;
    // How much admin mode made the window grow for the log and DK-Update.
    QSize m_adminGrowth;

    // Controls (parented to the window); the object names are the ones the tool has always
    // used, and tests find the controls by them.
    QGroupBox* m_connectionBox = nullptr;           // "GroupBox1"
    QToolButton* m_comButton = nullptr;             // "SpeedButton_COM_Port"
    QPushButton* m_loadButton = nullptr;            // "Button_Connect"
    QPushButton* m_saveButton = nullptr;            // "Button_Save"
    QLabel* m_connectedPanel = nullptr;             // "Panel_Connected"
    QProgressBar* m_progressBar = nullptr;          // "ProgressBar_Comm"
    QLabel* m_beaconStatus = nullptr;               // "Label_BeaconStatus"
    QGroupBox* m_configurationBox = nullptr;        // "GroupBox2"
    QLabel* m_ownMmsiLabel = nullptr;               // "Label1"
    QLineEdit* m_ownMmsiEdit = nullptr;             // "Edit_OwnMMSI"
    QLabel* m_ownMmsiKind = nullptr;                // "Label_OwnMMSIKind"
    QLabel* m_firmwareVersion = nullptr;            // "Label_FirmwareVersion"
    QLabel* m_shipsLabel = nullptr;                 // "Label2"
    QTableWidget* m_shipGrid = nullptr;             // "StringGrid_ShipID"
    QToolButton* m_ownIndicator = nullptr;          // "SpeedButton_Own"
    std::array<QToolButton*, 8> m_shipIndicators{}; // "SpeedButton_MMSI0" .. "SpeedButton_MMSI7"
    QPlainTextEdit* m_log = nullptr;                // "Memo1", made by log()
    QVBoxLayout* m_logColumn = nullptr;             // the log above Clear
    QPushButton* m_clearButton = nullptr;           // "Button_Clear"
    QPushButton* m_dkUpdateButton = nullptr;        // "Button_DK_Update"
    QMenu* m_fileMenu = nullptr;                    // "MenuItem_File"
    QAction* m_updateAction = nullptr;              // "MenuItem_Update"
    QAction* m_adminModeAction = nullptr;           // "MenuItem_AdminMode"
    QAction* m_leaveAdminAction = nullptr;          // "MenuItem_LeaveAdminMode"
    QAction* m_changePasswordAction = nullptr;      // "MenuItem_ChangePassword"
    QAction* m_crewAction = nullptr;                // "MenuItem_CrewProgramming"
    QAction* m_saveRecordAction = nullptr;          // "MenuItem_SaveServiceRecord"
    QAction* m_historyAction = nullptr;             // "MenuItem_ServiceHistory"
    QAction* m_historyDatabaseAction = nullptr;     // "MenuItem_HistoryDatabase"
    QAction* m_quitAction = nullptr;                // "MenuItem_Quit"
    QMenu* m_helpMenu = nullptr;                    // "MenuItem_Help"
    QAction* m_aboutAction = nullptr;               // "MenuItem_About"
    QGridLayout* m_clientLayout = nullptr;

    MessageBoxPrompts m_prompts;
    BeaconSession m_session;

    std::function<AdminPasswordDialog*()> m_passwordDialogSource;
    AdminPasswordDialog* m_passwordDialog = nullptr;
    PortChooser m_choosePort;
    TechnicianAsker m_askTechnician;
    RecordFileChooser m_chooseRecordFile;
};
