/*
 * Plays the beacon on a transport it owns. Bytes from either reader pass through takeInput() into
 * the parser, and a sentence or frame it yields is logged and signalled before it changes the
 * beacon's state. Answers leave through answer(), answerRaw() and writeOut(), where fault,
 * silence, delay and a closed line take effect in that order; unasked output enters at writeOut().
 * The parser's binary-frames flag is the only record of bootloader mode, and m_ships serves both
 * generations. Everything runs on the event loop, so connected slots may re-enter this code.
 */
#include "sim/BeaconSimulator.h"

#include "sim/BeaconSentence.h"

#ifdef ORVALO_HAVE_PTY
#include "sim/PseudoTerminal.h"
#endif

#include <algorithm>

namespace {

constexpr char freeSlot[] = "000000000";

// Largest read in one go when not paced.
constexpr qsizetype ReadChunk = 4096;
// A paced reader that was idle does not make up for lost time in one burst: a real line never
// delivers faster than its baud rate.
constexpr double MaxPaceBudget = 48;

QByteArray latin1(const QString& text)
{
    return text.toLatin1();
}

} // namespace

// Null is a valid result: the constructor accepts it, and start() then fails.
std::unique_ptr<BeaconTransport> BeaconSimulator::defaultTransport()
{
#ifdef ORVALO_HAVE_PTY
    return std::make_unique<PseudoTerminal>();
#else
    return nullptr;
#endif
}

BeaconSimulator::BeaconSimulator(QObject* parent) : BeaconSimulator(defaultTransport(), parent) {}

BeaconSimulator::BeaconSimulator(std::unique_ptr<BeaconTransport> transport, QObject* parent)
    : QObject(parent), m_transport(std::move(transport))
{
    // Transcript times count from here; neither hangUp() nor clearTranscript() restarts this
    // clock.
    m_clock.start();
    m_quietTimer.setSingleShot(true);
    m_quietTimer.setInterval(QuietMs);
    connect(&m_quietTimer, &QTimer::timeout, this, &BeaconSimulator::wireFellQuiet);
    m_paceTimer.setInterval(PaceSliceMs);
    connect(&m_paceTimer, &QTimer::timeout, this, &BeaconSimulator::readPacedSlice);
    if (m_transport)
        connect(m_transport.get(), &BeaconTransport::readyRead, this,
                &BeaconSimulator::readAvailable);
}

BeaconSimulator::~BeaconSimulator() = default;

bool BeaconSimulator::start()
{
    m_parser.clear();
    // A reset heard before this start does not count: the bootloader entry needs a new one.
    m_resetSeen = false;
    if (!m_transport || !m_transport->open())
        return false;
    // Applied again on every start, because the pace timer runs only while the line is open and
    // hangUp() stops it.
    setPaced(m_paced);
    return true;
}

QString BeaconSimulator::errorString() const
{
    if (!m_transport)
        return QStringLiteral("no pseudo-terminals on this system");
    return m_transport->errorString();
}

void BeaconSimulator::hangUp()
{
    // Asked before the close, so that hanging up a line already dead emits no second hungUp().
    const bool wasRunning = isRunning();
    m_quietTimer.stop();
    m_paceTimer.stop();
    if (m_transport)
        m_transport->close();
    m_parser.clear();
    if (wasRunning)
        Q_EMIT hungUp();
}

void BeaconSimulator::setGeneration(Generation generation)
{
    m_generation = generation;
    // Packs the ships to the front: those in slots 2 and 5 move to 0 and 1, and they stay there if
    // the generation is switched back.
    if (generation == Generation::Older)
        setOlderList(olderList());
}

void BeaconSimulator::setShips(const Ships& ships)
{
    m_ships = ships;
    if (m_generation == Generation::Older)
        setOlderList(olderList());
}

void BeaconSimulator::setBootloaderMode(bool on)
{
    m_parser.setBinaryFrames(on);
    if (!on)
        m_quietTimer.stop();
}

void BeaconSimulator::setRepeatAtFrame(int frame, int count)
{
    m_repeatFrame = frame;
    m_repeatsLeft = count;
}

void BeaconSimulator::setSlotOverride(int slot, const QString& mmsi)
{
    if (slot >= 0 && slot < ShipSlots)
        m_slotOverrides[static_cast<size_t>(slot)] = mmsi;
}

void BeaconSimulator::setPaced(bool paced)
{
    m_paced = paced;
    // Notification is off while paced: readAvailable() would drain the line at once and bypass the
    // budget.
    if (m_transport)
        m_transport->setReadNotification(!paced);
    if (paced && isRunning()) {
        m_paceBudget = 0;
        m_paceClock.start();
        m_paceTimer.start();
    } else {
        m_paceTimer.stop();
    }
}

void BeaconSimulator::sendSentence(const QByteArray& body)
{
    writeOut(frameBeaconLine(body));
}

void BeaconSimulator::sendRaw(const QByteArray& bytes)
{
    writeOut(bytes);
}

void BeaconSimulator::setFault(HostileBeacon::Fault fault, quint32 seed)
{
    m_fault = fault;
    m_hostile.reseed(seed);
}

void BeaconSimulator::sendFault(HostileBeacon::Fault fault)
{
    // Goes straight to writeOut(), so a silent beacon sends this too.
    writeOut(m_hostile.unasked(fault, answerRepertoire()));
}

QByteArrayList BeaconSimulator::answerRepertoire() const
{
    if (inBootloader())
        return {"PQXY,BOO,Next", "PQXY,BOO,Repeat", "PQXY,BOO,Error", "PQXY,BOO,Restarting",
                "PQXY,BOO,Initialized"};
    QByteArrayList bodies{ownMmsiAnswer()};
    if (m_generation == Generation::Older) {
        bodies.append(olderShipAnswer());
    } else {
        for (int slot = 0; slot < ShipSlots; ++slot)
            bodies.append(indexedShipAnswer(slot));
    }
    return bodies;
}

QByteArrayList BeaconSimulator::sentences() const
{
    QByteArrayList texts;
    texts.reserve(m_sentences.size());
    for (const ReceivedSentence& sentence : m_sentences)
        texts.append(sentence.text);
    return texts;
}

void BeaconSimulator::clearTranscript()
{
    m_received.clear();
    m_sent.clear();
    m_sentences.clear();
    m_frames.clear();
    m_badChecksums = 0;
}

// ---- Reading the wire ------------------------------------------------------------------------

void BeaconSimulator::readAvailable()
{
    for (;;) {
        const QByteArray bytes = m_transport->read(ReadChunk);
        if (bytes.isEmpty())
            return;
        takeInput(bytes);
    }
}

void BeaconSimulator::readPacedSlice()
{
    const qint64 elapsed = m_paceClock.restart();
    // The budget counts bytes and keeps its fraction. A 5 ms slice adds 9.6, so 9 bytes may be
    // read and 0.6 stays; the next slice has 10.2 and may read 10. Whole bytes alone would lose
    // that fraction each time and run slower than the wire. The cap of 48 is 25 ms of line time.
    m_paceBudget = std::min(MaxPaceBudget, m_paceBudget + elapsed * WireBytesPerSecond / 1000.0);
    const auto allowed = static_cast<qsizetype>(m_paceBudget);
    if (allowed <= 0)
        return;
    const QByteArray bytes = m_transport->read(allowed);
    // Charges what was really read; the unused allowance carries over, up to the cap.
    m_paceBudget -= static_cast<double>(bytes.size());
    if (!bytes.isEmpty())
        takeInput(bytes);
}

void BeaconSimulator::takeInput(const QByteArray& bytes)
{
    m_received.append(bytes);
    m_parser.append(bytes);
    // Comes before the timer, because processing may open or finish a block and the timer has to
    // follow the state that is left.
    processPending();
    // Every byte that arrives restarts the wait for the end of an open data block.
    if (m_parser.blockOpen())
        m_quietTimer.start();
    else
        m_quietTimer.stop();
}

void BeaconSimulator::processPending()
{
    // A handler may run a nested event loop (through a connected slot) that delivers more
    // input; that input is queued in the parser and taken here, in order.
    if (m_processing)
        return;
    m_processing = true;
    // Asked again before each item, since handling a frame may hang up the line.
    while (isRunning()) {
        const std::optional<BeaconWireParser::Item> item = m_parser.next();
        if (!item)
            break;
        handleItem(*item);
    }
    m_processing = false;
}

void BeaconSimulator::wireFellQuiet()
{
    // The timer may fire late when the event loop was busy; bytes still waiting at the
    // beacon's end (or, on a line inside the program, still on the wire) mean the tool was not
    // done.
    if (m_transport->hasPendingInput()) {
        // When paced, the waiting bytes are left to readPacedSlice(), so that the line's rate
        // still holds.
        if (!m_paced)
            readAvailable();
        // Waits another full interval. Without this a paced block could stay open for good if no
        // further byte arrived to restart the timer.
        if (m_parser.blockOpen())
            m_quietTimer.start();
        return;
    }
    // Silence is what ends a last block shorter than the full size. Items queued behind it are
    // taken afterwards, in order.
    if (const std::optional<BeaconWireParser::Item> block = m_parser.closeOpenBlock()) {
        handleItem(*block);
        processPending();
    }
}

// ---- The beacon ------------------------------------------------------------------------------

void BeaconSimulator::handleItem(const BeaconWireParser::Item& item)
{
    if (item.kind == BeaconWireParser::Item::Kind::Sentence)
        handleSentence(item.data);
    else
        handleFrame(item.keyword, item.data);
}

void BeaconSimulator::handleSentence(const QByteArray& line)
{
    // Logged before any check, so sentences the beacon ignores are in the transcript too.
    m_sentences.append({line, m_clock.elapsed()});
    Q_EMIT sentenceReceived(line);

    const qsizetype star = line.lastIndexOf('*');
    // The body lies between "$" and the last "*": in "$PQXY,BOO,Next*65" the star is at 14, so 13
    // characters are taken from position 1. Without a star, everything after the "$" is the body.
    const QByteArray body = star < 0 ? line.mid(1) : line.mid(1, star - 1);
    // Only counted: the sentence is still acted on. The comparison is exact, so lower-case digits
    // count as wrong.
    if (star < 0 || line.mid(star + 1) != beaconChecksum(body))
        ++m_badChecksums;

    const QByteArrayList fields = body.split(',');
    if (fields.size() < 3 || fields[0] != "PQXY")
        return;
    const QByteArray& verb = fields[1];
    const QByteArray& subject = fields[2];

    // Without working firmware only the bootloader listens: it knows the reset and its entry.
    if (!m_firmwareWorking && !(verb == "SET" && subject == "RESET") &&
        !(verb == "BOO" && subject == "QXbootload"))
        return;

    if (verb == "GET" && subject == "MMSI") {
        answer(ownMmsiAnswer());
    } else if (verb == "SET" && subject == "MMSI") {
        if (fields.size() > 3)
            m_ownMmsi = QString::fromLatin1(fields[3]);
    } else if (verb == "GET" && subject == "NSHID") {
        handleShipRequest(fields);
    } else if (verb == "SET" && subject == "NSHID") {
        handleShipWrite(fields);
    } else if (verb == "SET" && subject == "RESET") {
        // The beacon restarts: it announces itself, and a running bootloader is left.
        setBootloaderMode(false);
        m_resetSeen = true;
        sendDeviceInfo();
    } else if (verb == "BOO" && subject == "QXbootload") {
        // Only a beacon that has just restarted listens for the bootloader entry.
        if (!m_resetSeen)
            return;
        // Used up by one entry: entering again takes another reset. Other sentences between the
        // reset and the entry do not cancel it.
        m_resetSeen = false;
        // Set before the answer, because answerRepertoire() goes by the mode and a disturbed
        // answer is given the bootloader's words.
        setBootloaderMode(true);
        answer("PQXY,BOO,Initialized");
    }
}

void BeaconSimulator::handleShipRequest(const QByteArrayList& fields)
{
    if (m_generation == Generation::Older) {
        answer(olderShipAnswer());
        return;
    }
    bool ok = false;
    // A missing or non-numeric index leaves ok false, and an index such as 8 is out of range;
    // these requests get no answer.
    const int slot = fields.size() > 3 ? fields[3].toInt(&ok) : -1;
    if (!ok || slot < 0 || slot >= ShipSlots)
        return;
    answer(indexedShipAnswer(slot));
}

void BeaconSimulator::handleShipWrite(const QByteArrayList& fields)
{
    if (fields.size() < 4)
        return;
    if (m_generation == Generation::Older) {
        QList<QString> list = olderList();
        // "0" empties the list; any other text is appended unchecked, and a ninth entry is dropped
        // without an answer.
        if (fields[3] == "0")
            list.clear();
        else if (list.size() < ShipSlots)
            list.append(QString::fromLatin1(fields[3]));
        setOlderList(list);
        return;
    }
    bool ok = false;
    const int slot = fields[3].toInt(&ok);
    if (fields.size() < 5 || !ok || slot < 0 || slot >= ShipSlots)
        return;
    const QByteArray& mmsi = fields[4];
    // Nine zeros on the wire are an empty text in storage; slotAnswer() turns it back.
    m_ships[static_cast<size_t>(slot)] = mmsi == freeSlot ? QString() : QString::fromLatin1(mmsi);
}

void BeaconSimulator::handleFrame(const QByteArray& keyword, const QByteArray& payload)
{
    m_frames.append({keyword, payload, m_clock.elapsed()});
    Q_EMIT frameReceived(keyword, payload);

    // The record is outside the numbering: it gets no answer and does not shift the frames that
    // the fault switches count.
    if (keyword == "ConfigStart") {
        m_configRecord = payload;
        return;
    }
    // "DataStart" begins a new transfer. A frame sent again after "Repeat" keeps its number,
    // whatever its keyword: a repeated header comes back as "DataNext" with the header bytes.
    if (keyword == "DataStart") {
        m_frameNumber = 0;
        m_image.clear();
        // The bootloader replaces the firmware: the old one is gone from here on.
        m_firmwareWorking = false;
    }
    // m_frameNumber advances only once the frame is accepted below, so a frame refused with
    // "Repeat" or "Error" has the same number when it is sent again.
    const int number = m_frameNumber;

    if (number == m_hangUpFrame) {
        // Disarmed before hanging up, so the same frame number in the next transfer passes.
        m_hangUpFrame = -1;
        hangUp();
        return;
    }
    // With a count of 2, the frame is refused twice and accepted the third time. A hang-up set for
    // the same frame comes first, an error only after the repeats are used up.
    if (number == m_repeatFrame && m_repeatsLeft > 0) {
        --m_repeatsLeft;
        answer("PQXY,BOO,Repeat");
        return;
    }
    if (number == m_errorFrame) {
        m_errorFrame = -1;
        answer("PQXY,BOO,Error");
        return;
    }
    m_frameNumber = number + 1;
    // Frame 0 is kept apart from the image, whatever its keyword, so a repeated header does not
    // end up in the data.
    if (number == 0) {
        m_header = payload;
        answer("PQXY,BOO,Next");
        return;
    }
    m_image.append(payload);
    // An image of 4000 bytes comes as 1552, 1552 and 896, and the 896 ends it. One of 3104 fills
    // two blocks exactly, so only m_imageSize can tell that the second is the last.
    const bool shortBlock = payload.size() < BeaconWireParser::BlockSize;
    const bool imageComplete = m_imageSize > 0 && m_image.size() >= m_imageSize;
    if (shortBlock || imageComplete) {
        setBootloaderMode(false);
        // The beacon starts the firmware it was sent.
        m_firmwareWorking = true;
        // The version is held twice, for the own-MMSI answer and for the device information; both
        // must change together.
        if (!m_flashedVersion.isEmpty()) {
            m_softwareVersion = m_flashedVersion;
            m_deviceInfo.swVer = m_flashedVersion;
        }
        // The confirmation waits for the bootloader's image check; after a broken image it
        // never comes.
        if (!m_restartSilent)
            answer("PQXY,BOO,Restarting", m_restartDelayMs);
    } else {
        answer("PQXY,BOO,Next");
    }
}

void BeaconSimulator::sendDeviceInfo()
{
    const DeviceInfo& info = m_deviceInfo;
    QByteArray body = "PQXY,BOO,DEV," + latin1(info.partNo) + ',' + latin1(info.hwRev) + ',' +
                      latin1(info.blVer) + ',' + latin1(info.swVer) + ',' + latin1(info.date);
    switch (m_deviceInfoForm) {
    case DeviceInfoForm::Complete:
        answer(body + ',' + latin1(info.serial));
        break;
    case DeviceInfoForm::WithoutChecksum:
        // Bypasses answer(), so a set fault does not disturb this form.
        answerRaw('$' + body + ',' + latin1(info.serial) + "\r\n");
        break;
    case DeviceInfoForm::WithoutSerial:
        answer(body);
        break;
    }
}

// ---- Writing ---------------------------------------------------------------------------------

void BeaconSimulator::answer(const QByteArray& body, int delayMs)
{
    // A disturbed answer gets its framing from HostileBeacon, which is handed the bare body.
    if (m_fault == HostileBeacon::Fault::None)
        answerRaw(frameBeaconLine(body), delayMs);
    else
        answerRaw(m_hostile.disturb(m_fault, body, answerRepertoire()), delayMs);
}

void BeaconSimulator::answerRaw(const QByteArray& bytes, int delayMs)
{
    // Silence is checked when the answer is made, so one already waiting out its delay still goes
    // out if silence is set meanwhile.
    if (m_silent)
        return;
    if (delayMs > 0)
        QTimer::singleShot(delayMs, this, [this, bytes] { writeOut(bytes); });
    else
        writeOut(bytes);
}

void BeaconSimulator::writeOut(const QByteArray& bytes)
{
    // Checked at the moment of sending: a delayed answer that falls due on a closed line is
    // neither sent nor recorded.
    if (!isRunning())
        return;
    m_sent.append(bytes);
    m_transport->write(bytes);
}

// ---- Ship storage ----------------------------------------------------------------------------

QString BeaconSimulator::slotAnswer(int slot) const
{
    const auto index = static_cast<size_t>(slot);
    // The override hides the stored ship without changing it, so ships() still returns what the
    // tool wrote.
    if (!m_slotOverrides[index].isEmpty())
        return m_slotOverrides[index];
    const QString& stored = m_ships[index];
    return stored.isEmpty() ? QString::fromLatin1(freeSlot) : stored;
}

QByteArray BeaconSimulator::ownMmsiAnswer() const
{
    QByteArray reply = "PQXY,ANS,MMSI," + latin1(m_ownMmsi);
    if (m_generation == Generation::Indexed)
        reply += ',' + latin1(m_softwareVersion);
    return reply;
}

// The count comes from the stored list but the MMSI from slotAnswer(), so an override on slot 0
// changes the text and not the count; an empty list gives "0,1,000000000".
QByteArray BeaconSimulator::olderShipAnswer() const
{
    // Older firmware knows no slot index: any request gets the first entry of the list.
    return "PQXY,ANS,NSHID," + QByteArray::number(olderList().size()) + ",1," +
           latin1(slotAnswer(0));
}

QByteArray BeaconSimulator::indexedShipAnswer(int slot) const
{
    return "PQXY,ANS,NSHID," + QByteArray::number(slot) + ',' + latin1(slotAnswer(slot));
}

QList<QString> BeaconSimulator::olderList() const
{
    QList<QString> list;
    // Skips free slots and keeps the order, so the result is packed even when the slots have gaps.
    for (const QString& ship : m_ships) {
        if (!ship.isEmpty())
            list.append(ship);
    }
    return list;
}

void BeaconSimulator::setOlderList(const QList<QString>& list)
{
    // Writes all slots, so those past the end of the list are freed and no old entry survives a
    // shorter list.
    for (size_t i = 0; i < m_ships.size(); ++i)
        m_ships[i] =
            i < static_cast<size_t>(list.size()) ? list[static_cast<qsizetype>(i)] : QString();
}
