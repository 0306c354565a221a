#pragma once
// A simulated beacon at the far end of the tool's cable: the tool opens portName() as its COM
// port and talks to it as to the real device. The cable is a BeaconTransport: a
// pseudo-terminal (POSIX; the default where there is one) or the demo's line inside the program
// (demo/InProcessBeaconEnd, on every system). Used in-process by the tool's tests (same thread
// and event loop as the windows), on a thread of its own by tests about time on the wire
// (SimulatorThread), by the command-line program and by the built-in demo beacon.
//
// What it understands (bodies between "$" and "*"; every answer is framed by the beacon itself):
//
//   PQXY,GET,MMSI           -> PQXY,ANS,MMSI,<own>,<version>      indexed generation
//                           -> PQXY,ANS,MMSI,<own>                older generation
//   PQXY,SET,MMSI,<text>       stores the own MMSI, no answer
//   PQXY,GET,NSHID,k        -> PQXY,ANS,NSHID,k,<mmsi|000000000>  indexed
//   PQXY,SET,NSHID,k,<mmsi>    stores slot k (000000000 frees it), no answer
//   PQXY,GET,NSHID[,...]    -> PQXY,ANS,NSHID,<count>,1,<first|000000000>   older list of 8
//   PQXY,SET,NSHID,0           empties the older list; PQXY,SET,NSHID,<mmsi> appends to it
//   PQXY,SET,RESET          -> PQXY,BOO,DEV,<part>,<hw>,<bl>,<sw>,<date>,<serial>, leaves the
//                              bootloader
//   PQXY,BOO,QXbootload     -> PQXY,BOO,Initialized (only after a reset), enters the bootloader
//
// In the bootloader the raw frames "DataStart" + 32 bytes, "DataNext" + up to 1552 bytes and
// "ConfigStart" + 28 bytes arrive among the sentences (see BeaconWireParser). The header and each
// full block are answered "Next"; a block shorter than 1552 bytes (or the block that completes
// setImageSize()) is the last and is answered "Restarting", once the bootloader has checked the
// image (setRestartDelay()), or never (setRestartSilent()). The frames of one transfer are
// numbered for the fault switches: 0 is the header, 1 the first data block, and so on; a frame
// sent again after "Repeat" keeps its number.
//
// From "DataStart" on the beacon's old firmware is gone: until a transfer completes, only the
// bootloader answers (the reset and the bootloader entry); the own-MMSI and ship sentences get
// no answer and change nothing. After a complete transfer the beacon runs the flashed version
// (setFlashedVersion()), or, without one, reports the version it had.
//
// Checksums of received sentences are not needed to answer; wrong or missing ones are counted.

#include "sim/BeaconTransport.h"
#include "sim/BeaconWireParser.h"
#include "sim/HostileBeacon.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <memory>

class BeaconSimulator : public QObject {
    Q_OBJECT

public:
    static constexpr int ShipSlots = 8;
    using Ships = std::array<QString, ShipSlots>;

    // The two firmware generations: the indexed one reports its software version with the own
    // MMSI and addresses ship slots by index; the older one keeps an unindexed list.
    enum class Generation { Indexed, Older };
    Q_ENUM(Generation)

    // The device-information sentence sent after a reset, and how complete it is.
    struct DeviceInfo {
        QString partNo = QStringLiteral("PN-0042-A");
        QString hwRev = QStringLiteral("HW-02");
        QString blVer = QStringLiteral("1.4");
        QString swVer = QStringLiteral("2.3");
        QString date = QStringLiteral("DATE-010124");
        QString serial = QStringLiteral("SNR-123456789");
    };
    enum class DeviceInfoForm {
        Complete,        // framed with "*" and checksum: nine fields
        WithoutChecksum, // ends after the serial number with CR LF, no "*"
        WithoutSerial,   // framed, but the serial number is missing
    };
    Q_ENUM(DeviceInfoForm)

    struct ReceivedSentence {
        QByteArray text; // as sent, "$" to checksum, without CR LF
        qint64 atMs = 0; // since the simulator was created
    };
    struct ReceivedFrame {
        QByteArray keyword; // "DataStart", "DataNext" or "ConfigStart"
        QByteArray payload;
        qint64 atMs = 0;
    };

    // A data block is over when no byte has arrived for this long.
    static constexpr int QuietMs = 50;
    // Pacing: 19200 baud with 10 bits per byte.
    static constexpr int WireBytesPerSecond = 1920;
    static constexpr int PaceSliceMs = 5;

    // On a pseudo-terminal where the system has them; elsewhere start() fails until the
    // simulator is made with a transport.
    explicit BeaconSimulator(QObject* parent = nullptr);
    explicit BeaconSimulator(std::unique_ptr<BeaconTransport> transport, QObject* parent = nullptr);
    ~BeaconSimulator() override;
    // A fresh pseudo-terminal where the system has them, else null.
    static std::unique_ptr<BeaconTransport> defaultTransport();

    // ---- The line ------------------------------------------------------------------------
    // Opens the beacon's end of the cable (a fresh pseudo-terminal after hangUp()). False
    // with errorString() on failure.
    bool start();
    bool isRunning() const { return m_transport && m_transport->isOpen(); }
    QString errorString() const;
    // What the tool opens: /dev/pts/N on a pseudo-terminal, "demo" on the demo's line.
    QString portName() const { return m_transport ? m_transport->portName() : QString(); }
    // Pulls the plug: the cable goes dead and the tool's port sees the device vanish.
    void hangUp();

    // ---- Beacon state --------------------------------------------------------------------
    Generation generation() const { return m_generation; }
    void setGeneration(Generation generation);
    QString softwareVersion() const { return m_softwareVersion; }
    void setSoftwareVersion(const QString& version) { m_softwareVersion = version; }
    // The version the beacon runs once a transfer has completed (own-MMSI answer and device
    // information); empty: it keeps the version it had.
    void setFlashedVersion(const QString& version) { m_flashedVersion = version; }
    // False from a transfer's "DataStart" until a transfer completes.
    bool firmwareWorking() const { return m_firmwareWorking; }
    void setFirmwareWorking(bool working) { m_firmwareWorking = working; }
    QString ownMmsi() const { return m_ownMmsi; }
    void setOwnMmsi(const QString& mmsi) { m_ownMmsi = mmsi; }
    // Indexed: slot k, empty = free. Older: the list in order, packed to the front.
    Ships ships() const { return m_ships; }
    void setShips(const Ships& ships);
    DeviceInfo deviceInfo() const { return m_deviceInfo; }
    void setDeviceInfo(const DeviceInfo& info) { m_deviceInfo = info; }
    DeviceInfoForm deviceInfoForm() const { return m_deviceInfoForm; }
    void setDeviceInfoForm(DeviceInfoForm form) { m_deviceInfoForm = form; }
    bool inBootloader() const { return m_parser.binaryFrames(); }
    void setBootloaderMode(bool on);
    QByteArray header() const { return m_header; }
    QByteArray image() const { return m_image; }
    QByteArray configRecord() const { return m_configRecord; }
    // When the received image reaches this many bytes the transfer ends ("Restarting") even
    // after a full block. 0: only a short block ends it.
    void setImageSize(qsizetype bytes) { m_imageSize = bytes; }

    // ---- Misbehaviour --------------------------------------------------------------------
    // Answers nothing at all; received bytes still change the state and the transcript.
    void setSilent(bool silent) { m_silent = silent; }
    bool isSilent() const { return m_silent; }
    // Frame n is answered "Repeat" `count` times before it is accepted.
    void setRepeatAtFrame(int frame, int count = 1);
    // Frame n is answered "Error" once and not kept.
    void setErrorAtFrame(int frame) { m_errorFrame = frame; }
    // The line goes dead once frame n has been received (before any answer).
    void setHangUpAtFrame(int frame) { m_hangUpFrame = frame; }
    // Slot answers carry this MMSI instead of the stored one (older: slot 0 is the first
    // entry). An empty text removes the override.
    void setSlotOverride(int slot, const QString& mmsi);
    // The bootloader checks the image before it confirms the last block: "Restarting" goes out
    // this long after that block arrived; 0 = at once. "Next", "Repeat", "Error" and the
    // answers to sentences are not held back.
    void setRestartDelay(int ms) { m_restartDelayMs = ms; }
    // A bootloader that finds a broken image never confirms the last block; it leaves the
    // bootloader all the same.
    void setRestartSilent(bool silent) { m_restartSilent = silent; }
    // Reads no faster than the wire at 19200 baud would deliver. Answers still go out at once.
    // For a pseudo-terminal, which delivers at once; a line inside the program is paced in
    // both directions by itself.
    void setPaced(bool paced);
    bool isPaced() const { return m_paced; }
    // Unsolicited output: a framed sentence, or any bytes at all.
    void sendSentence(const QByteArray& body);
    void sendRaw(const QByteArray& bytes);

    // ---- Hostile beacon ------------------------------------------------------------------
    // From now on every answer is disturbed as HostileBeacon describes (Fault::None ends it);
    // the seed makes the disturbance the same in every run.
    void setFault(HostileBeacon::Fault fault, quint32 seed = 1);
    HostileBeacon::Fault fault() const { return m_fault; }
    void setBurstLines(int lines) { m_hostile.setBurstLines(lines); }
    // One instance of the fault now, answering nothing: for example a burst of lines while the
    // tool shows a message box.
    void sendFault(HostileBeacon::Fault fault);
    // Bodies of every answer the beacon could give now: the own MMSI and the ship slots, or, in
    // the bootloader, the bootloader's words. Unsolicited answers are drawn from these.
    QByteArrayList answerRepertoire() const;

    // ---- Transcript ----------------------------------------------------------------------
    QByteArray received() const { return m_received; }
    QByteArrayList sentences() const;
    QList<ReceivedSentence> sentenceLog() const { return m_sentences; }
    QList<ReceivedFrame> frames() const { return m_frames; }
    QByteArray sent() const { return m_sent; }
    int badChecksums() const { return m_badChecksums; }
    // Forgets received and sent bytes, sentences, frames and the checksum count; the beacon's
    // state (MMSIs, header, image, record) stays.
    void clearTranscript();
    qint64 elapsedMs() const { return m_clock.elapsed(); }

Q_SIGNALS:
    void sentenceReceived(const QByteArray& sentence);
    void frameReceived(const QByteArray& keyword, const QByteArray& payload);
    void hungUp();

private:
    void readAvailable();
    void readPacedSlice();
    void takeInput(const QByteArray& bytes);
    void processPending();
    void wireFellQuiet();
    void handleItem(const BeaconWireParser::Item& item);
    void handleSentence(const QByteArray& line);
    void handleShipRequest(const QByteArrayList& fields);
    void handleShipWrite(const QByteArrayList& fields);
    void handleFrame(const QByteArray& keyword, const QByteArray& payload);
    void sendDeviceInfo();
    void answer(const QByteArray& body, int delayMs = 0);
    void answerRaw(const QByteArray& bytes, int delayMs = 0);
    void writeOut(const QByteArray& bytes);
    QString slotAnswer(int slot) const;
    QByteArray ownMmsiAnswer() const;
    QByteArray olderShipAnswer() const;
    QByteArray indexedShipAnswer(int slot) const;
    QList<QString> olderList() const;
    void setOlderList(const QList<QString>& list);

    std::unique_ptr<BeaconTransport> m_transport;
    BeaconWireParser m_parser;
    QElapsedTimer m_clock;
    QTimer m_quietTimer;
    QTimer m_paceTimer;
    QElapsedTimer m_paceClock;
    double m_paceBudget = 0;
    bool m_processing = false;

    Generation m_generation = Generation::Indexed;
    QString m_softwareVersion = QStringLiteral("2.3");
    QString m_ownMmsi = QStringLiteral("211234567");
    Ships m_ships;
    Ships m_slotOverrides;
    DeviceInfo m_deviceInfo;
    DeviceInfoForm m_deviceInfoForm = DeviceInfoForm::Complete;
    bool m_resetSeen = false;
    QString m_flashedVersion;
    bool m_firmwareWorking = true;

    QByteArray m_header;
    QByteArray m_image;
    QByteArray m_configRecord;
    qsizetype m_imageSize = 0;
    int m_frameNumber = 0;

    bool m_silent = false;
    int m_repeatFrame = -1;
    int m_repeatsLeft = 0;
    int m_errorFrame = -1;
    int m_hangUpFrame = -1;
    int m_restartDelayMs = 0;
    bool m_restartSilent = false;
    bool m_paced = false;
    HostileBeacon m_hostile;
    HostileBeacon::Fault m_fault = HostileBeacon::Fault::None;

    QByteArray m_received;
    QByteArray m_sent;
    QList<ReceivedSentence> m_sentences;
    QList<ReceivedFrame> m_frames;
    int m_badChecksums = 0;
};
