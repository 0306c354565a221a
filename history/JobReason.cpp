/*
 * Converts a job's reason between three forms: a code in memory, the stable text a database keeps,
 * and a sentence for people. One table ties the forms together; codeText() searches it by code and
 * fromStored() by text. text() and englishText() both end in render(), which takes the table's
 * words, fills in the values and differs between the two only in whether a translation is looked
 * up. Free text has no row in the table: it travels as Code::Plain and comes out as it went in.
 */
#include "history/JobReason.h"

#include <QCoreApplication>

#include <iterator>

namespace {

using Code = JobReason::Code;

// Each code's stable text and its words. The words are the tool's, in English; the values go
// into their placeholders.
struct Term {
    // The key termOf() searches by. None and Plain have no row: the first has nothing to say, the
    // second brings its own text.
    Code code;
    // Compared letter by letter in fromStored(), so a changed text would turn entries already
    // stored into plain ones.
    const char* text;
    // Both the English sentence and the key of its translation: once edited, it shows in English
    // until the translations have the new wording.
    const char* words;
};
// A code added to the enum needs a row here; without one codeText() is empty and render() returns
// nothing. The order of the rows is free, as both searches go by content. QT_TRANSLATE_NOOP marks
// a literal for translation and leaves it in English; the lookup happens in render().
constexpr Term Terms[] = {
    {Code::Stopped, "stopped", QT_TRANSLATE_NOOP("JobReason", "Stopped before the end.")},
    {Code::SaveDeclined, "save-declined",
     QT_TRANSLATE_NOOP("JobReason", "Not saved: the entries were not confirmed.")},
    {Code::NotANumber, "not-a-number", QT_TRANSLATE_NOOP("JobReason", "MMSI is not a number !")},
    {Code::OutOfRange, "out-of-range",
     QT_TRANSLATE_NOOP("JobReason", "MMSI is not in range [0..999999999] !")},
    {Code::NotNineDigits, "not-nine-digits",
     QT_TRANSLATE_NOOP("JobReason", "Ships MMSI must be 9 digits long!")},
    {Code::SlotsNotRead, "slots-not-read",
     QT_TRANSLATE_NOOP("JobReason", "%1 were not read from the beacon. Load again before saving.")},
    {Code::DkNeedsNineDigits, "dk-needs-nine-digits",
     QT_TRANSLATE_NOOP("JobReason", "DK-Update needs a 9-digit MMSI from the beacon.")},
    {Code::NoInformation, "no-information",
     QT_TRANSLATE_NOOP("JobReason", "No information! Please check COM-Port.")},
    {Code::ProgrammingFailed, "programming-failed",
     QT_TRANSLATE_NOOP("JobReason", "FAIL: Programming failed!")},
    {Code::LoadIncomplete, "load-incomplete",
     QT_TRANSLATE_NOOP("JobReason",
                       "Load incomplete: %1 did not answer. Load again before saving.")},
    {Code::ShipListSilent, "ship-list-silent",
     QT_TRANSLATE_NOOP("JobReason", "Load incomplete: the ship list did not answer. Load again "
                                    "before saving.")},
    {Code::UpdateStopped, "update-stopped",
     QT_TRANSLATE_NOOP("JobReason", "Firmware update stopped by the user.")},
    {Code::WriteFailed, "write-failed",
     QT_TRANSLATE_NOOP("JobReason", "Writing to the beacon failed: %1")},
    {Code::BootloaderSilent, "bootloader-silent",
     QT_TRANSLATE_NOOP("JobReason", "The beacon's bootloader does not answer. Check the cable "
                                    "and the beacon's power, then try again.")},
    {Code::UpdateNotConfirmed, "update-not-confirmed",
     QT_TRANSLATE_NOOP("JobReason", "The beacon did not confirm the update. Check its firmware "
                                    "version with Load.")},
    {Code::DataCorrupted, "data-corrupted",
     QT_TRANSLATE_NOOP("JobReason", "Data corrupted - Cancel")},
    {Code::RestartedEarly, "restarted-early",
     QT_TRANSLATE_NOOP("JobReason", "The beacon restarted before the update was complete.")},
    {Code::ConnectionLost, "connection-lost",
     QT_TRANSLATE_NOOP("JobReason", "The connection to the beacon was lost.")},
    {Code::UpdateFileNotChosen, "update-file-not-chosen",
     QT_TRANSLATE_NOOP("JobReason", "Please choose \"Update file\" first.")},
    {Code::UpdateFileNotOpened, "update-file-not-opened",
     QT_TRANSLATE_NOOP("JobReason", "Please open update file!")},
    {Code::NoDeviceInformation, "no-device-information",
     QT_TRANSLATE_NOOP("JobReason", "The beacon did not send its device information.")},
    {Code::DeviceInformationIncomplete, "device-information-incomplete",
     QT_TRANSLATE_NOOP("JobReason", "The beacon's device information was incomplete.")},
    {Code::BootloadNotConfirmed, "bootload-not-confirmed",
     QT_TRANSLATE_NOOP("JobReason", "Bootload not confirmed.")},
    {Code::DkStopped, "dk-stopped", QT_TRANSLATE_NOOP("JobReason", "Stopped.")},
    {Code::CrewConnectionLost, "crew-connection-lost",
     QT_TRANSLATE_NOOP("JobReason", "the connection to the beacon was lost")},
    {Code::CrewUpdateInterrupted, "crew-update-interrupted",
     QT_TRANSLATE_NOOP("JobReason", "interrupted during the firmware update")},
    {Code::CrewBootloaderSilent, "crew-bootloader-silent",
     QT_TRANSLATE_NOOP("JobReason", "no answer from the bootloader")},
    {Code::CrewNoAnswerAfterUpdate, "crew-no-answer-after-update",
     QT_TRANSLATE_NOOP("JobReason", "no answer after the firmware update")},
    {Code::CrewReadInterrupted, "crew-read-interrupted",
     QT_TRANSLATE_NOOP("JobReason", "interrupted while reading the beacon")},
    {Code::CrewNoAnswer, "crew-no-answer",
     QT_TRANSLATE_NOOP("JobReason", "no answer from the beacon")},
    {Code::CrewQuestioned, "crew-questioned",
     QT_TRANSLATE_NOOP("JobReason",
                       "not written: the MMSIs were questioned (--force writes anyway)")},
    {Code::CrewWriteInterrupted, "crew-write-interrupted",
     QT_TRANSLATE_NOOP("JobReason", "interrupted during the write: the beacon may hold some of "
                                    "the new MMSIs and some of the old ones")},
    {Code::CrewRestartInterrupted, "crew-restart-interrupted",
     QT_TRANSLATE_NOOP("JobReason",
                       "interrupted while the beacon restarted with its new firmware")},
    {Code::DkDeclined, "dk-declined",
     QT_TRANSLATE_NOOP("JobReason", "Not converted: the conversion was not confirmed.")},
};

// Texts that some codes put together from their values.
const char* const SlotWords = QT_TRANSLATE_NOOP("JobReason", "ShipID #%1");
// The singular of the SlotsNotRead sentence, whose table row says "were".
const char* const OneSlotNotRead =
    QT_TRANSLATE_NOOP("JobReason", "%1 was not read from the beacon. Load again before saving.");
// %1 is the slot and %2 its MMSI, or the word for a free slot.
const char* const SlotReads = QT_TRANSLATE_NOOP("JobReason", "ShipID #%1 reads %2");
const char* const FreeSlot = QT_TRANSLATE_NOOP("JobReason", "free");
// %2 takes a whole sentence that has been translated by itself.
const char* const InSlot = QT_TRANSLATE_NOOP("JobReason", "ShipID #%1: %2");

// Null for None and Plain, so callers check the result before using it.
const Term* termOf(Code code)
{
    for (const Term& term : Terms) {
        if (term.code == code)
            return &term;
    }
    return nullptr;
}

} // namespace

// The values are not checked against the code. This leaves m_plain empty; a text to keep goes
// through plain().
JobReason::JobReason(Code code, const QStringList& values) : m_code(code), m_values(values) {}

JobReason JobReason::plain(const QString& text)
{
    JobReason reason;
    // An empty text stays Code::None, so that isEmpty() holds for it and it equals a default
    // reason.
    if (!text.isEmpty()) {
        reason.m_code = Code::Plain;
        reason.m_plain = text;
    }
    return reason;
}

JobReason JobReason::fromStored(const QString& codeText, const QStringList& values,
                                const QString& text)
{
    // A known code wins over the stored text, which is then ignored: the sentence is built again
    // from the values, in the language of whoever reads it. An entry without a code goes straight
    // to its text.
    if (!codeText.isEmpty()) {
        for (const Term& term : Terms) {
            if (codeText == QLatin1String(term.text))
                return JobReason(term.code, values);
        }
    }
    // Stored before reasons had codes, or by a newer version with a code unknown here.
    return plain(text);
}

QString JobReason::codeText() const
{
    const Term* term = termOf(m_code);
    return term ? QString::fromLatin1(term->text) : QString();
}

QString JobReason::text() const
{
    return render(false);
}

QString JobReason::englishText() const
{
    return render(true);
}

// Values are put in after the words are translated, so a translation may place %1 where its
// grammar needs it.
QString JobReason::render(bool english) const
{
    if (m_code == Code::None)
        return {};
    // The language asked for makes no difference here: it is not known which one the text is in.
    if (m_code == Code::Plain)
        return m_plain;
    // translate() gives the source back where no translation is installed. The English branch goes
    // round it, so what is stored does not depend on the program's language.
    const auto words = [english](const char* source) {
        return english ? QString::fromUtf8(source)
                       : QCoreApplication::translate("JobReason", source);
    };
    // Values {"2", "5"} become "ShipID #2, ShipID #5".
    const auto slotList = [&] {
        QStringList names;
        for (const QString& slot : m_values)
            names.append(words(SlotWords).arg(slot));
        return names.join(QStringLiteral(", "));
    };
    const Term* term = termOf(m_code);
    if (!term)
        return {};
    // value(0) gives an empty string when there are no values, where at(0) would be out of range.
    const QString first = m_values.value(0);
    switch (m_code) {
    case Code::NotANumber:
    case Code::OutOfRange:
    case Code::NotNineDigits:
        // A cell's refusal names its slot, so the technician finds the cell to correct.
        return first.isEmpty() ? words(term->words) : words(InSlot).arg(first, words(term->words));
    case Code::SlotsNotRead:
        // One value takes the singular sentence; any other number takes the table's plural one.
        return words(m_values.size() == 1 ? OneSlotNotRead : term->words).arg(slotList());
    case Code::LoadIncomplete:
        // "did not answer" suits one slot as well as several, so no singular is needed.
        return words(term->words).arg(slotList());
    case Code::ProgrammingFailed: {
        // The slots that read otherwise than written: "ShipID #3 reads 211999999".
        QStringList differences;
        for (const QString& value : m_values) {
            // "3=211999999" splits into slot 3 and its MMSI; "3=" leaves the MMSI empty and reads
            // "ShipID #3 reads free".
            const QString slot = value.section(QLatin1Char('='), 0, 0);
            const QString mmsi = value.section(QLatin1Char('='), 1);
            differences.append(words(SlotReads).arg(slot, mmsi.isEmpty() ? words(FreeSlot) : mmsi));
        }
        const QString failed = words(term->words);
        // With the value "3=211999999" the English is "FAIL: Programming failed! ShipID #3 reads
        // 211999999"; without values it is the first sentence alone.
        return differences.isEmpty()
                   ? failed
                   : failed + QLatin1Char(' ') + differences.join(QStringLiteral(", "));
    }
    case Code::WriteFailed:
        return words(term->words).arg(first);
    default:
        // These sentences have no placeholder, so values given with such a code are kept but not
        // shown.
        return words(term->words);
    }
}
