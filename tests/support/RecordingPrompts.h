#pragma once
// The user, as a job's tests see it: every prompt is recorded (kind, caption, text) and
// acknowledged at once; a question is answered at once with the answer the test set (No
// unless told otherwise), or held until the test answers it (holdQuestions()).

#include "jobs/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RecordingPrompts : public Prompts {
public:
    enum class Kind { Inform, Warn, Error, Ask };
    struct Seen {
        Kind kind = Kind::Inform;
        QString caption;
        QString text;
        Icon icon = Icon::None;
    };

    void inform(const QString& text, const QString& caption, Icon icon) override
    {
        record({Kind::Inform, caption, text, icon});
    }
    void warn(const QString& text, const QString& caption) override
    {
        record({Kind::Warn, caption, text, Icon::None});
    }
    void error(const QString& text, const QString& caption) override
    {
        record({Kind::Error, caption, text, Icon::None});
    }
    void ask(const QString& text, const QString& caption, bool critical, Answer answer) override
    {
        record({Kind::Ask, caption, text, critical ? Icon::Information : Icon::None});
        if (m_holdQuestions)
            m_held.append(std::move(answer));
        else
            answer(m_answerYes);
    }

    const QList<Seen>& seen() const { return m_seen; }
    QStringList texts() const
    {
        QStringList texts;
        for (const Seen& seen : m_seen)
            texts.append(seen.text);
        return texts;
    }
    // "caption: text" of every prompt, in order.
    QStringList lines() const
    {
        QStringList lines;
        for (const Seen& seen : m_seen)
            lines.append(seen.caption + QStringLiteral(": ") + seen.text);
        return lines;
    }
    void clear() { m_seen.clear(); }

    // Questions get this answer at once.
    void setAnswer(bool yes) { m_answerYes = yes; }
    // Questions wait for answerHeld() instead.
    void holdQuestions() { m_holdQuestions = true; }
    // Answers the oldest question still waiting; false when none waits.
    bool answerHeld(bool yes)
    {
        if (m_held.isEmpty())
            return false;
        m_held.takeFirst()(yes);
        return true;
    }

    // Runs as each prompt is recorded, to note what the job looked like then (it must not wait
    // for anything: a prompt never holds a job up).
    void setOnPrompt(std::function<void(const Seen&)> hook) { m_onPrompt = std::move(hook); }

private:
    void record(const Seen& seen)
    {
        m_seen.append(seen);
        if (m_onPrompt)
            m_onPrompt(seen);
    }

    QList<Seen> m_seen;
    std::function<void(const Seen&)> m_onPrompt;
    bool m_answerYes = false;
    bool m_holdQuestions = false;
    QList<Answer> m_held;
};
