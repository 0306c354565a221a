#pragma once
// The update window: firmware update through the beacon's bootloader and, in admin mode,
// the beacon's device information and production configuration.
//
// The window has its own connection on the port the main window handed over. One step
// machine, driven by Timer_BootL, runs both jobs: steps 1 to 9 send an update file's image
// (reset, bootloader entry, "Initialized", then the header after "DataStart" and one
// 1552-byte block after "DataNext" per "Next"), steps 50 to 54 the 28-byte configuration
// record after "ConfigStart". Answers from the beacon only move the step; the next tick acts.

#include "platform/LineCapture.h"
#include "platform/PortSettings.h"
#include "platform/SerialPort.h"
#include "update/ConfigBlock.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class ShareLockedFile;

// What a received line is taken for.
enum TBootLStatus : std::uint8_t {
    BL_DO_BOOTLOAD = 0, // a firmware update is being driven
    BL_REQ_SYSTEM = 1,  // waiting for the device-information sentence
    BL_DO_CONFIG = 2,   // a configuration write is being driven
    BL_NONE = 3,        // nothing expected: received lines are dropped
};

struct TBootL {
    std::int32_t Schritt = 0; // unused: the running step is the window's BootLStep
    std::int32_t Tries = 0;   // unused
    TBootLStatus Status = BL_DO_BOOTLOAD;
};

// The fields of the beacon's device-information sentence, as text.
struct TDevice {
    QString PartNo; // part number
    QString HWrev;  // hardware revision
    QString BLver;  // bootloader version
    QString SWver;  // software version
    QString Datum;  // production date
    QString SNR;    // serial number
};

class TForm_BootL : public QDialog {
    Q_OBJECT

public:
    // Asks the technician for an update file: its full path, or an empty text when cancelled.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit TForm_BootL(QWidget* parent = nullptr);
    ~TForm_BootL() override;

    // Handed over by the main window before it shows this window.
    void setDK_Update(bool value) { FDK_Update = value; }
    bool DK_Update() const { return FDK_Update; }
    // The port to open: the very port the main window used, by name. The bootloader's line
    // settings are fixed, whatever the main window used.
    void setCOM_Port(const QString& value) { FCOM_Port = value; }
    const QString& COM_Port() const { return FCOM_Port; }
    void setAdmin(bool value) { FAdmin = value; }
    bool Admin() const { return FAdmin; }
    void setSWver(const QString& value) { FSWver = value; }
    const QString& SWver() const { return FSWver; }
    // The device information last read.
    void setDevice(const TDevice& value) { FDevice = value; }
    const TDevice& Device() const { return FDevice; }

    // ---- Event handlers --------------------------------------------------------------------
    void FormShow();
    void FormClose();
    void Timer_BootLTimer();
    void VaCapture_BootLMessage(QObject* sender, const QByteArray& line);
    void BitBtnOpenCryptClick();
    void BitBtn_InfoClick();
    void BitBtn_SendClick();
    void BitBtn_ReadConfClick();
    void BitBtn_SendConfigClick();
    void Button_NowClick();

    // ---- Own operations --------------------------------------------------------------------
    // Frames the body, logs it as "-->" plus the sentence and its CR LF, and writes it.
    void SendSentence(const QString& body);
    // Ends a transfer: file closed, step 0, progress 0, timer off, port closed after it has
    // sent everything it was handed.
    void status_reset();
    void HandleBootAnswer(const QString& line);
    void HandleConfigAnswer(const QString& line);
    void HandleDeviceInfo(const QString& line);

    // Replaces the file-open dialog of "Open update file".
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // A folder the file-open dialog offers (and starts in while no file has been chosen).
    void setOfferedUpdateFolder(const QString& folder) { m_offeredFolder = folder; }

    // ---- State, for the bench and the tests ------------------------------------------------
    SerialPort& port() { return VaComm_BootL; }
    LineCapture& capture() { return VaCapture_BootL; }
    QTimer& bootTimer() { return Timer_BootL; }
    TBootLStatus status() const { return FBootL.Status; }
    std::int32_t step() const { return BootLStep; }
    const QByteArray& block() const { return BootLBlock; }
    const TConfigBlock& configBlock() const { return BootLConfig; }
    bool updateFileOpen() const { return BootLFile != nullptr; }

    // Closing the window, by any route, ends what it was doing (FormClose).
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void layOutConfigGrid();
    void appendLog(const QString& text);
    void beginHandler(const QString& line);
    void onConnectionLost(const QString& reason);
    void refuseClosedPort();
    void closeUpdateFile();
    void readPreamble(const QString& path);
    void sendDataBlock();
    void beaconRestarted();
    void configStep();
    void setGridText(int row, const QString& text);
    QString gridText(int row) const;

    // Private fields, in the beacon tool's order.
    bool FAdmin = false;
    QString FSWver;
    QString FCOM_Port;
    TBootL FBootL;
    TDevice FDevice;
    bool FDK_Update = false;

    // The step machine's state, one instance for the window's whole life.
    std::int32_t BootLStep = 0;                 // 0: idle; 1 to 9 update; 50 to 54 config
    std::unique_ptr<ShareLockedFile> BootLFile; // the open update file, or none
    QByteArray BootLBlock;                      // the frame content last sent
    TConfigBlock BootLConfig{};                 // the record of the last "Write Config"
    // The block that ends the file has gone to the port: only now is "Restarting" a success.
    bool m_lastBlockSent = false;

    // Controls (parented to the window).
    QTabWidget* PageControl2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* TabSheet_Config = nullptr;
    QPushButton* BitBtnOpenCrypt = nullptr;
    QPushButton* BitBtn_Info = nullptr;
    QPushButton* BitBtn_Send = nullptr;
    QLineEdit* Edit_Crypt = nullptr;
    QLabel* Label13 = nullptr;
    QLabel* Panel_SW_old = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Panel_SW_new = nullptr;
    QPlainTextEdit* Memo_Update = nullptr;
    QProgressBar* ProgressBar_Trans = nullptr;
    QTableWidget* StringGrid_Config = nullptr;
    QPushButton* BitBtn_SendConfig = nullptr;
    QPushButton* BitBtn_ReadConf = nullptr;
    QPushButton* Button_Now = nullptr;
    QPlainTextEdit* Memo_Log = nullptr;

    QTimer Timer_BootL;
    SerialPort VaComm_BootL;
    LineCapture VaCapture_BootL;

    FileChooser m_chooseFile;
    QString m_offeredFolder;
};
