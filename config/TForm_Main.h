#pragma once
// The main window: the connection to the beacon, its own MMSI and the eight ship MMSIs
// (motherships), the traffic log, and the commands Load, Save and DK-Update, which run as
// timer-driven request scans.

#include "codec/NMEA_Codec.h"
#include "platform/LineCapture.h"
#include "platform/PortSettings.h"
#include "platform/SerialPort.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class TForm_BootL;
class TForm_Passwort;

class TForm_Main : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm_Main(QWidget* parent = nullptr);
    ~TForm_Main() override;

    // The two secondary windows, created after this one and living as long as it does.
    void setPasswordPrompt(TForm_Passwort* prompt) { m_formPasswort = prompt; }
    void setUpdateWindow(TForm_BootL* window) { m_formBootL = window; }

    // ---- Event handlers --------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    void SpeedButton_COM_PortClick();
    void Button_ClearClick();
    void MenuItem_UpdateClick();
    void Button_ConnectClick();
    void Button_SaveClick();
    void Button_DK_UpdateClick();
    void Timer_ScanTimer();
    void VaCapture1Message(QObject* sender, const QByteArray& line);
    void Edit_OwnMMSIClick();
    // File -> "Change admin password…", offered in admin mode only.
    void MenuItem_ChangePasswordClick();

    // ---- Own operations --------------------------------------------------------------------
    void ClearConfigFields();
    void SendGetRequest(TScanReq item);
    void SendSetRequest(TScanReq item);

    // The serial connection and its settings as the port dialog left them.
    SerialPort& port() { return VaComm1; }
    LineCapture& capture() { return VaCapture1; }
    QTimer& scanTimer() { return Timer_Scan; }
    const TScanProc& scanProc() const { return FScanProc; }
    const TNMEA_Orvalo& orvalo() const { return FOrvalo; }
    bool isAdmin() const { return FAdmin; }
    bool dkUpdate() const { return F_DK_Update; }
    const QString& swVersion() const { return FSWversion; }

    // The blocking pause after a write sentence (300 ms); replaceable so that tests which are
    // not about timing need not wait.
    void setBlockingPause(std::function<void(int milliseconds)> pause)
    {
        m_blockingPause = std::move(pause);
    }

    // Runs the port dialog; replaceable so the connection can be opened without it.
    using PortChooser = std::function<std::optional<PortSettings>(QWidget*, const PortSettings&)>;
    void setPortChooser(PortChooser chooser) { m_choosePort = std::move(chooser); }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();
    void placeWindow();
    void setOpenState();
    void setClosedState(bool keepOwnMmsi = false);
    void onConnectionLost(const QString& reason);
    void appendLog(const QString& line);
    void sendBody(const QString& body);
    bool takeConfigurationToSave();
    bool refuseSave(const QString& text);
    void sendScanItem();
    void advanceOlderSequence();
    void startReading(TReqSet job);
    void finishScan();
    void stopScan();
    void takeOwnMmsiAnswer(const QStringList& fields);
    void takeShipIdAnswer(const QStringList& fields);
    void setProgress(int position);
    bool newFirmware() const { return !FSWversion.isEmpty(); }

    // Private fields, in the beacon tool's order.
    TNMEA_Orvalo FOrvalo;
    TScanProc FScanProc;
    bool FAdmin = false;
    QString FSWversion;
    bool F_DK_Update = false;

    // Controls (parented to the window).
    QGroupBox* GroupBox1 = nullptr;
    QToolButton* SpeedButton_COM_Port = nullptr;
    QPushButton* Button_Connect = nullptr;
    QPushButton* Button_Save = nullptr;
    QLabel* Panel_Connected = nullptr;
    QProgressBar* ProgressBar_Comm = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit_OwnMMSI = nullptr;
    QLabel* Label2 = nullptr;
    QTableWidget* StringGrid_ShipID = nullptr;
    QToolButton* SpeedButton_Own = nullptr;
    std::array<QToolButton*, 8> SpeedButton_MMSI{};
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button_Clear = nullptr;
    QPushButton* Button_DK_Update = nullptr;
    QMenu* MenuItem_File = nullptr;
    QAction* MenuItem_Update = nullptr;
    QAction* MenuItem_ChangePassword = nullptr;

    SerialPort VaComm1;
    LineCapture VaCapture1;
    QTimer Timer_Scan;

    TForm_Passwort* m_formPasswort = nullptr;
    TForm_BootL* m_formBootL = nullptr;
    std::function<void(int)> m_blockingPause;
    PortChooser m_choosePort;
    bool m_shown = false;
};
