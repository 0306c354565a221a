#pragma once
// Reading and writing the beacon's identity: Load, Save and the DK conversion as a request
// scan, an event-driven state machine that never blocks.
//
// A scan works through the items of its plan one per tick of the scan timer: each tick takes
// the next pending item, sends it and waits 400 ms; the beacon's answer removes the item and
// brings the next tick forward to 50 ms. An item still pending after ten sends stops the whole
// scan. A Save writes each item first and gives the beacon 300 ms to store it before the
// read-back, which is compared with what was written; the 300 ms start once the write has
// left the port. The DK conversion reads the own MMSI, writes it back with the man-overboard
// prefix 972 and verifies it; the firmware update that follows is DkUpdate's.
//
//   --> $PQXY,GET,MMSI*4C
//       $PQXY,ANS,MMSI,211234567,2.3*..       own MMSI and the firmware's software version
//   --> $PQXY,GET,NSHID,0*..
//       $PQXY,ANS,NSHID,0,211000001*..        ship slot 0 (indexed firmware)
//
// States:
//   Idle                  no scan yet
//   Starting              100 ms to the first send; nothing asked yet, so no answer counts
//   Requesting            the next tick (50 ms after an answer) sends the next item
//   AwaitingAnswer        an item went out; 400 ms until it is sent again
//   AwaitingConfirmation  a Save, or the DK conversion with the MMSI read, waits for the user's
//                         answer to its question
//   AwaitingDrain         a write is on its way to the beacon
//   PausingAfterWrite     300 ms for the beacon to store it; the link holds back what the
//                         beacon says meanwhile until the read-back has gone out
//   Done                  finished(result) has been emitted, once
//
// The scan holds its link's line while it runs, owns its timers and knows no widgets: the
// values it reads go out through signals, messages through Prompts, and its end through one
// finished(result).

#include "codec/Sentences.h"
#include "jobs/Dialect.h"
#include "jobs/ScanPlan.h"
#include "jobs/ScanResult.h"
#include "serial/WriteDrain.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <functional>

class BeaconLink;
class Prompts;

class MmsiScan : public QObject {
    Q_OBJECT

public:
    using Outcome = ScanResult::Outcome;

    enum class State {
        Idle,
        Starting,
        Requesting,
        AwaitingAnswer,
        AwaitingConfirmation,
        AwaitingDrain,
        PausingAfterWrite,
        Done,
    };
    Q_ENUM(State)

    static constexpr int RetryLimit = 10;
    static constexpr int FirstTickMs = 100;
    static constexpr int AfterSendMs = 400;
    static constexpr int AfterAnswerMs = 50;
    // The beacon needs this long to store a written value before it can report it back.
    static constexpr int PauseAfterWriteMs = 300;

    MmsiScan(BeaconLink& link, Prompts& prompts, QObject* parent = nullptr);
    ~MmsiScan() override;

    // ---- Starting and stopping (a start while a scan runs stops that one first) -------------
    // Load: the own MMSI and the eight ship MMSIs.
    void startLoad();
    // The DK conversion: the own MMSI, converted to the 972 range and written back.
    void startDkConversion();
    // Save. The values are checked first: the own MMSI is padded to nine digits with leading
    // zeros, ship cells must be empty or nine digits ("000000000" frees a slot). A slot the
    // last Load could not read, and the user has not typed into since, is never written. A
    // refusal is told through the prompts and ends the job at once (SaveRefused, false).
    // Entries that would make an alarm go nowhere are questioned first (Yes/No); No ends it
    // (SaveDeclined). True when the Save started or waits for the answer.
    // `AskedAlready`: whoever calls has questioned these values with MmsiRules (and had its
    // answer) before; they are not asked again.
    enum class SaveQuestions { Ask, AskedAlready };
    bool startSave(const QString& ownMmsi, const ShipMmsis& shipCells,
                   SaveQuestions questions = SaveQuestions::Ask);
    // Ends a running scan where it stands (finished with Stopped); nothing when none runs.
    void stop();

    // ---- The machine -------------------------------------------------------------------------
    // One step of the scan, as the scan timer runs it (tests drive it directly).
    void tick();
    // Every line the beacon sends, without its line ending (a CR left by an LF ending is
    // dropped).
    void takeLine(const QByteArray& line);

    // ---- What the window tells the scan ------------------------------------------------------
    // Empties the values read so far (the own MMSI and the eight ships), as at the start of a
    // scan; the fields bound to them follow through the signals.
    void clearValues();
    // The user edited the own MMSI: verification and the end of a scan look at what is shown.
    void setOwnMmsi(const QString& text);
    // The user typed into a ship slot: a Save may write it even if the last Load could not
    // read it.
    void shipTyped(int slot);
    // A new connection: no Load has been made on it yet, so no slot counts as unread.
    void forgetLoad();
    // The pause after a write sentence; tests that are not about timing shorten it.
    void setPauseAfterWrite(int milliseconds) { m_pauseAfterWriteMs = milliseconds; }
    // The DK conversion asks before it writes, with the question this makes of the own MMSI
    // read and the converted one (Yes/No); No ends it (DkDeclined) with nothing written.
    // Without one it writes at once, as the command line's dk-update does.
    using DkQuestion = std::function<QString(const QString& ownMmsi, const QString& converted)>;
    void setDkQuestion(DkQuestion question) { m_dkQuestion = std::move(question); }

    // ---- State -------------------------------------------------------------------------------
    State state() const { return m_state; }
    bool isRunning() const { return m_state != State::Idle && m_state != State::Done; }
    // What the running (or last) scan does.
    ScanResult::Command command() const { return m_command; }
    // What Save or the DK conversion writes and verifies against.
    const BeaconIdentity& identityToWrite() const { return m_toWrite; }
    const Dialect& dialect() const { return m_dialect; }
    // The own MMSI as shown: the beacon's last report, Save's padded value or the user's edit.
    const QString& ownMmsi() const { return m_ownMmsi; }
    // The own MMSI as the beacon last reported it; empty before its first answer.
    const QString& reportedOwnMmsi() const { return m_reportedOwnMmsi; }
    // The ship MMSIs as last read; empty = free or not read.
    const ShipMmsis& ships() const { return m_ships; }
    // Slots the last Load of this connection could not read and nobody typed into since.
    const QList<int>& unreadSlots() const { return m_unreadSlots; }
    // The items of the running scan still waiting for their answer.
    const QList<ScanItem>& pendingItems() const { return m_pending; }
    int progress() const { return m_progress; }
    QTimer& timer() { return m_timer; }

Q_SIGNALS:
    void ownMmsiChanged(const QString& mmsi);
    void shipRead(int slot, const QString& mmsi);
    void fieldsCleared();
    void progressChanged(int position);
    // A sentence sent ("--> " and the sentence) or a line received (as it came).
    void logLine(const QString& line);
    // The scan moved to another state.
    void stateChanged(MmsiScan::State state);
    // The scan ended; exactly once per scan.
    void finished(const ScanResult& result);

private:
    void enterState(State next);
    void begin(ScanResult::Command command, const ScanPlan& plan);
    void beginWriting();
    bool refuseSave(const JobReason& reason, bool isError);
    bool takeValuesToSave(const QString& ownMmsi, const ShipMmsis& shipCells);
    JobReason unreadRefusal() const;
    QStringList doubtsBeforeSave(bool* isError) const;
    void answerQuestion(quint64 scan, bool yes);
    void askBeforeConverting(const QString& converted);
    void answerDkQuestion(quint64 scan, bool yes, const QString& converted);
    void convertOwnMmsi(const QString& converted);
    void sendSentence(const QString& body);
    void sendRequest(ScanItem item);
    void sendWrite(ScanItem item);
    void sendCurrentItem();
    void writeHasLeft();
    void sendReadBack();
    void advanceOlderSequence();
    void stopScan();
    void finishScan();
    void finish(Outcome outcome, const JobReason& reason);
    void setProgress(int position);
    void showOwnMmsi(const QString& mmsi);
    void takeOwnMmsiAnswer(const QStringList& fields);
    void takeShipIdAnswer(const QStringList& fields);
    bool isPending(ScanItem item) const { return m_pending.contains(item); }
    ScanItem currentItem() const { return m_plan.order().at(m_position); }

    BeaconLink& m_link;
    Prompts& m_prompts;
    QTimer m_timer;
    QTimer m_pauseTimer;
    WriteDrain m_drain;
    State m_state = State::Idle;
    // Counts the scans started, so that an answer to the question of an earlier one is void.
    quint64 m_scanNumber = 0;

    // The scan under way.
    ScanResult::Command m_command = ScanResult::Command::Load;
    ScanPlan m_plan = ScanPlan::load();
    QList<ScanItem> m_pending;
    qsizetype m_position = 0;
    int m_tries = 0;
    bool m_writing = false; // write sentences go out and answers are compared with them
    bool m_success = false; // no difference and no failure met so far
    bool m_dkRefused = false;
    std::array<bool, 8> m_slotsAnswered{};
    bool m_listAnswered = false;
    std::optional<int> m_refusedSlot;

    BeaconIdentity m_toWrite;
    Dialect m_dialect;
    QString m_ownMmsi;
    QString m_reportedOwnMmsi;
    ShipMmsis m_ships;
    QList<int> m_unreadSlots;
    // This session converted the beacon with the DK conversion.
    bool m_converted = false;
    int m_progress = 0;
    int m_pauseAfterWriteMs = PauseAfterWriteMs;
    DkQuestion m_dkQuestion;
};
