#pragma once
// The command line's answer to a job's prompts: warnings and errors go to stderr at once, in
// the tool's words; other messages are printed with --verbose only (each command reports its
// result itself). A question is answered at once, from the command's options (--force): a
// terminal is no place to wait for a Yes in a production script. Every prompt is remembered,
// so a command can name the reason it failed.

#include "cli/CliContext.h"
#include "jobs/Prompts.h"

#include <QStringList>

class TerminalPrompts : public Prompts {
public:
    explicit TerminalPrompts(Console& console) : m_console(console) {}

    void inform(const QString& text, const QString& caption = QString(),
                Icon icon = Icon::None) override;
    void warn(const QString& text, const QString& caption) override;
    void error(const QString& text, const QString& caption) override;
    // Answers with setAnswer()'s value (No unless told otherwise); a question answered No is
    // printed, so the user sees what was not done.
    void ask(const QString& text, const QString& caption, bool critical, Answer answer) override;

    void setAnswer(bool yes) { m_answerYes = yes; }

    // Every text prompted so far, in order.
    const QStringList& texts() const { return m_texts; }
    // The last warning or error; empty when there was none.
    const QString& lastProblem() const { return m_lastProblem; }
    void clear();

private:
    Console& m_console;
    QStringList m_texts;
    QString m_lastProblem;
    bool m_answerYes = false;
};
