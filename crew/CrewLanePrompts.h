#pragma once
// What a crew lane's jobs tell the user, and their questions. A lane has no user beside it:
// notices go to the lane's log (the reason of a beacon's row comes from its job's result).
// Questions were asked once for the whole crew before the start, so every question a job asks
// gets the answer given then.

#include "jobs/Prompts.h"

#include <QString>

#include <functional>

class CrewLanePrompts : public Prompts {
public:
    using Log = std::function<void(const QString& text)>;

    explicit CrewLanePrompts(Log log) : m_log(std::move(log)) {}

    void inform(const QString& text, const QString& caption = QString(),
                Icon icon = Icon::None) override;
    void warn(const QString& text, const QString& caption) override;
    void error(const QString& text, const QString& caption) override;
    void ask(const QString& text, const QString& caption, bool critical, Answer answer) override;

    void setAnswer(bool yes) { m_answerYes = yes; }

private:
    Log m_log;
    bool m_answerYes = true;
};
