#pragma once
// Why a job ended as it did, kept as what it says rather than in one language: a code and the
// values that go into its text. Every program shows it in its own language (text()), so that a
// history shared by benches of several languages, or a record made from it, reads in one. The
// service history stores the code, the values and the English text (englishText(), for whoever
// reads the database without the tool).
//
//   JobReason(JobReason::Code::LoadIncomplete, {"2", "5"})
//     codeText():    "load-incomplete", values() {"2", "5"}
//     englishText(): "Load incomplete: ShipID #2, ShipID #5 did not answer. Load again ..."
//     text():        the same in the program's language
//
// A text that came from elsewhere (an entry stored before reasons had codes, or by a newer
// version of the tool) is kept as it is (plain()).

#include <QString>
#include <QStringList>

class JobReason {
public:
    // The stable texts of the codes (codeText()) are in databases already written: never
    // change one, only add.
    enum class Code {
        None,  // no reason: the job ended well
        Plain, // a text kept as it is
        // Load, Save and the DK conversion
        Stopped,
        SaveDeclined,
        NotANumber,    // values: the ship slot (1..8) of the cell, or none for the own MMSI
        OutOfRange,    // values: as NotANumber
        NotNineDigits, // values: the ship slot (1..8)
        SlotsNotRead,  // values: the ship slots (1..8) not read
        DkNeedsNineDigits,
        NoInformation,
        ProgrammingFailed, // values: "slot=MMSI" of each slot that reads otherwise ("3=", free)
        LoadIncomplete,    // values: the ship slots (1..8) that did not answer
        ShipListSilent,
        // Firmware update and configuration write
        UpdateStopped,
        WriteFailed, // values: the port's own reason, as the system gave it
        BootloaderSilent,
        UpdateNotConfirmed,
        DataCorrupted,
        RestartedEarly,
        ConnectionLost,
        UpdateFileNotChosen,
        UpdateFileNotOpened,
        NoDeviceInformation,
        DeviceInformationIncomplete,
        // DK-Update
        BootloadNotConfirmed,
        DkStopped,
        // A crew's row
        CrewConnectionLost,
        CrewUpdateInterrupted,
        CrewBootloaderSilent,
        CrewNoAnswerAfterUpdate,
        CrewReadInterrupted,
        CrewNoAnswer,
        CrewQuestioned,
        CrewWriteInterrupted,
        CrewRestartInterrupted,
        // The DK conversion
        DkDeclined,
    };

    // No reason.
    JobReason() = default;
    explicit JobReason(Code code, const QStringList& values = {});
    // A text kept as it is, in whatever language it has; an empty text is no reason.
    static JobReason plain(const QString& text);
    // As the history stored it: the code and its values where the code is known, else the
    // stored text as it is.
    static JobReason fromStored(const QString& codeText, const QStringList& values,
                                const QString& text);

    bool isEmpty() const { return m_code == Code::None; }
    Code code() const { return m_code; }
    // The stable code ("no-information"); empty for no reason and for a plain text.
    QString codeText() const;
    const QStringList& values() const { return m_values; }

    // In the program's language.
    QString text() const;
    // In English, as the tool's texts are written.
    QString englishText() const;

    bool operator==(const JobReason&) const = default;

private:
    QString render(bool english) const;

    Code m_code = Code::None;
    QStringList m_values;
    QString m_plain;
};
