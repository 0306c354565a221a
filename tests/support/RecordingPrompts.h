#pragma once
// The user, as a session's tests see it: every prompt is recorded (kind, caption, text) and
// acknowledged at once. A test that needs the user to take a while (to see what happens while
// a message box would be open) sets a hook that runs inside the prompt, e.g. an event loop.

#include "core/Prompts.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RecordingPrompts : public Prompts {
public:
    enum class Kind { Inform, Warn, Error };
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
    // Runs inside every prompt, after it has been recorded (as the user reads it).
    void setWhileShown(std::function<void(const Seen&)> hook) { m_whileShown = std::move(hook); }

private:
    void record(const Seen& seen)
    {
        m_seen.append(seen);
        if (m_whileShown)
            m_whileShown(seen);
    }

    QList<Seen> m_seen;
    std::function<void(const Seen&)> m_whileShown;
};
