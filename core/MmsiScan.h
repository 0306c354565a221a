#pragma once
// Reading and writing the beacon's identity: Load, Save and DK-Update as a request scan.
//
// A scan is a set of pending request items worked through one per tick of the scan timer:
// each tick takes the lowest pending item at or above the current one, sends it and waits
// 400 ms; the beacon's answer removes the item and brings the next tick forward to 50 ms. An
// item still pending after ten sends stops the whole scan. A Save writes each item first and
// gives the beacon 300 ms to store it before the read-back, which is compared with what was
// written. DK-Update reads the own MMSI, writes it back with the man-overboard prefix 972 and
// verifies it; the firmware update that follows is the caller's (finished with DkConverted).
//
//   --> $PQXY,GET,MMSI*4C
//       $PQXY,ANS,MMSI,211234567,2.3*..       own MMSI and the firmware's software version
//   --> $PQXY,GET,NSHID,0*..
//       $PQXY,ANS,NSHID,0,211000001*..        ship slot 0 (indexed firmware)
//
// The session owns its timer and its state and knows no widgets: the values it reads go out
// through signals, and messages through Prompts.

#include "codec/Sentences.h"
#include "core/Dialect.h"
#include "core/ScanState.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class Prompts;
class SerialPort;

class MmsiScan : public QObject {
    Q_OBJECT

public:
    // How a scan ended, as its finish found it.
    enum class Outcome {
        Read,        // a Load ended with the own MMSI read
        NoAnswer,    // the own MMSI never arrived: "No information! Please check COM-Port."
        Saved,       // every write was read back as written
        SaveFailed,  // a read-back differed or an item ran out of tries
        DkConverted, // the 972 MMSI is written: the firmware update comes next
        DkRefused,   // the beacon's own MMSI is not nine digits: nothing was written
    };
    Q_ENUM(Outcome)

    static constexpr int RetryLimit = 10;
    static constexpr int FirstTickMs = 100;
    static constexpr int AfterSendMs = 400;
    static constexpr int AfterAnswerMs = 50;
    // The beacon needs this long to store a written value before it can report it back.
    static constexpr int PauseAfterWriteMs = 300;

    MmsiScan(SerialPort& port, Prompts& prompts, QObject* parent = nullptr);
    ~MmsiScan() override;

    // ---- Starting a scan (each start replaces a running scan) ------------------------------
    // Load: the own MMSI and the eight ship MMSIs.
    void startLoad();
    // DK-Update: the own MMSI, converted to the 972 range and written back.
    void startDkConversion();
    // Save: checks the values first; a refusal is an error prompt and starts nothing (false).
    // The own MMSI is padded to nine digits with leading zeros; ship cells must be empty or
    // nine digits ("000000000" frees a slot). The same as checkSave() and then
    // startCheckedSave().
    bool startSave(const QString& ownMmsi, const ShipMmsis& shipCells);
    // The checks of a Save alone: on success identityToWrite() holds what a Save would write
    // (the own MMSI padded and shown so), and nothing has been sent yet.
    bool checkSave(const QString& ownMmsi, const ShipMmsis& shipCells);
    // Starts the Save of what checkSave() accepted.
    void startCheckedSave();

    // ---- The machine -------------------------------------------------------------------------
    // One step of the scan, as the scan timer runs it.
    void tick();
    // Every line the beacon sends, without its CR LF.
    void takeLine(const QByteArray& line);
    // Ends a running scan where it stands, without its finish (the user gave up).
    void stop();
    // Empties the values read so far (the own MMSI and the eight ships), as at the start of a
    // scan; the fields bound to them follow through the signals.
    void clearValues();

    // ---- State -------------------------------------------------------------------------------
    const ScanState& state() const { return m_scan; }
    // What Save or the DK conversion will write and verifies against.
    const BeaconIdentity& identityToWrite() const { return m_toWrite; }
    const Dialect& dialect() const { return m_dialect; }
    // The own MMSI as shown: the beacon's last report, Save's padded value or the user's edit.
    const QString& ownMmsi() const { return m_ownMmsi; }
    // The own MMSI as the beacon last reported it; empty before its first answer.
    const QString& reportedOwnMmsi() const { return m_reportedOwnMmsi; }
    // The ship MMSIs as last read; empty = free or not read.
    const ShipMmsis& ships() const { return m_ships; }
    int progress() const { return m_progress; }
    QTimer& timer() { return m_timer; }

    // The user edited the own MMSI: verification and the end of a scan look at what is shown.
    void setOwnMmsi(const QString& text);

    // The blocking pause after a write sentence; replaceable so that tests which are not about
    // timing need not wait.
    void setPauseAfterWrite(std::function<void(int milliseconds)> pause)
    {
        m_pause = std::move(pause);
    }

Q_SIGNALS:
    void ownMmsiChanged(const QString& mmsi);
    void shipRead(int slot, const QString& mmsi);
    void fieldsCleared();
    void progressChanged(int position);
    // A sentence sent ("--> " and the sentence) or a line received (as it came).
    void logLine(const QString& line);
    // The finish ran (it may run again when a late answer brings a tick after the end).
    void finished(MmsiScan::Outcome outcome);

private:
    void startReading(ScanItemSet items);
    bool refuseSave(const QString& text);
    bool takeValuesToSave(const QString& ownMmsi, const ShipMmsis& shipCells);
    void sendSentence(const QString& body);
    void sendRequest(ScanItem item);
    void sendWrite(ScanItem item);
    void sendScanItem();
    void advanceOlderSequence();
    void stopScan();
    void finishScan();
    void setProgress(int position);
    void showOwnMmsi(const QString& mmsi);
    void takeOwnMmsiAnswer(const QStringList& fields);
    void takeShipIdAnswer(const QStringList& fields);

    SerialPort& m_port;
    Prompts& m_prompts;
    QTimer m_timer;
    ScanState m_scan;
    BeaconIdentity m_toWrite;
    Dialect m_dialect;
    QString m_ownMmsi;
    QString m_reportedOwnMmsi;
    ShipMmsis m_ships;
    int m_progress = 0;
    // The scan was started by DK-Update and has not finished yet.
    bool m_dkRoad = false;
    bool m_dkRefused = false;
    std::function<void(int)> m_pause;
};
