#pragma once
// One command of orvalo-cli as an object in the event loop: start() sets its jobs going, their
// signals carry it on, and it ends with finish(code): the port is drained and closed, then the
// program exits with the code. Ctrl+C reaches it as interrupted() and the adapter going away
// as lineLost(); each command stops its job and ends with what the user needs to know.
//
// What every beacon command does first is here, once: the admin password where the command
// needs it, the prompts, and the line of --port.

#include "cli/BeaconLine.h"
#include "cli/CliContext.h"
#include "cli/TerminalPrompts.h"

#include <QObject>
#include <QTimer>

class HistoryRecorder;
struct CommandDeclaration;

class Command : public QObject {
    Q_OBJECT

public:
    Command(const CliOptions& options, Console& console, QObject* parent = nullptr);
    ~Command() override;

    // Sets the command going (from the event loop).
    virtual void start() = 0;
    // Ctrl+C: the command stops what runs and ends (130).
    virtual void interrupted() = 0;
    // The program's service history: each job the command ends is recorded there, and the
    // program exits once the recorder has stored it (or after a few seconds at most).
    void setRecorder(HistoryRecorder* recorder);
    // How long an exit waits for the history to store the command's entries.
    static constexpr int HistoryFlushLimitMs = 8000;
    // The same after Ctrl+C: the program ends within a second.
    static constexpr int InterruptedFlushLimitMs = 600;

protected:
    // The admin password, for the admin commands: false (the reason printed) when refused.
    bool admitted();
    // Opens the line of --port; false (the reason printed, the command ended with
    // PortFailed) when it cannot.
    bool openLine();
    // The adapter went away while the command ran (the line has said so).
    virtual void lineLost() {}
    // Ends the command: once the port has sent everything and closed, the program exits.
    void finish(int code);
    bool finishing() const { return m_finishing; }
    // Who does the work: --technician, else the name the tool keeps for this computer's user.
    QString technician() const;

    const CliOptions& m_options;
    Console& m_console;
    TerminalPrompts m_prompts;
    // The line and its session, which records each job's end in the history (as the windows'
    // session does).
    BeaconLine m_line;

private:
    // The port is closed: the history stores what was recorded, then the program exits.
    void lineClosed();
    // `tell`: say which entries the history could not keep (the flush limit has said it).
    void exitNow(bool tell = true);
    // "The entry of this job could not be kept: ..." for what the history has not stored.
    void tellUnkept(const QString& reason);

    bool m_finishing = false;
    bool m_exiting = false;
    int m_code = ExitCode::Done;
    QTimer m_flushLimit;
};
