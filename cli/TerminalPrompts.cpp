/*
 * Turns each prompt into console output and keeps its text in one list. Warnings, errors and
 * questions answered No also become the last problem, which stays until a newer one replaces it or
 * clear() empties it.
 */
#include "cli/TerminalPrompts.h"

#include <QCoreApplication>

void TerminalPrompts::inform(const QString& text, const QString& caption, Icon icon)
{
    Q_UNUSED(caption);
    Q_UNUSED(icon);
    m_texts.append(text);
    m_console.detail(text);
}

void TerminalPrompts::warn(const QString& text, const QString& caption)
{
    Q_UNUSED(caption);
    m_texts.append(text);
    m_lastProblem = text;
    m_console.message(QCoreApplication::translate("CommandLine", "Warning: %1").arg(text));
}

void TerminalPrompts::error(const QString& text, const QString& caption)
{
    Q_UNUSED(caption);
    m_texts.append(text);
    m_lastProblem = text;
    m_console.message(QCoreApplication::translate("CommandLine", "Error: %1").arg(text));
}

void TerminalPrompts::ask(const QString& text, const QString& caption, bool critical, Answer answer)
{
    Q_UNUSED(caption);
    Q_UNUSED(critical);
    m_texts.append(text);
    if (!m_answerYes) {
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            m_console.message(QCoreApplication::translate("CommandLine", "Warning: %1").arg(line));
        m_lastProblem = text;
    } else {
        m_console.detail(text);
    }
    // The callback runs inside ask(), so the job goes on before ask() returns; the text must be
    // stored and printed by then.
    answer(m_answerYes);
}

void TerminalPrompts::clear()
{
    m_texts.clear();
    m_lastProblem.clear();
}
