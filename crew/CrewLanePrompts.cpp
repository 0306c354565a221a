/*
 * Passes notices and questions to one log callback, dropping their captions, and answers each
 * question before ask() returns.
 */
#include "crew/CrewLanePrompts.h"

void CrewLanePrompts::inform(const QString& text, const QString&, Icon)
{
    m_log(text);
}

void CrewLanePrompts::warn(const QString& text, const QString&)
{
    m_log(text);
}

void CrewLanePrompts::error(const QString& text, const QString&)
{
    m_log(text);
}

void CrewLanePrompts::ask(const QString& text, const QString&, bool, Answer answer)
{
    m_log(text);
    answer(m_answerYes);
}
