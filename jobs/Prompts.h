#pragma once
// How a job tells the user something or asks a question, without waiting for it.
//
// A notice (inform, warn, error) is shown and the job goes on at once. A question is asked
// with an answer callback: the job waits in a state of its own until the answer comes. The
// windows show window-modal message boxes opened with open() and answer from the box's slot;
// the command line prints notices and answers questions at once, from its options. No job
// ever waits inside a prompt, and no prompt runs an event loop of its own.

#include <QString>

#include <functional>

class Prompts {
public:
    enum class Icon { None, Information };
    // Called once with the user's answer: true for Yes.
    using Answer = std::function<void(bool yes)>;

    virtual ~Prompts() = default;

    // Something the user should know. An empty caption means a plain message under the
    // application's title.
    virtual void inform(const QString& text, const QString& caption = QString(),
                        Icon icon = Icon::None) = 0;
    // Something went not as asked, but nothing is broken.
    virtual void warn(const QString& text, const QString& caption) = 0;
    // Something failed.
    virtual void error(const QString& text, const QString& caption) = 0;
    // A question with Yes and No, No the default; `critical` marks one that is about an
    // error rather than a doubt. `answer` may come later (a window) or at once (the command
    // line), never before ask() has been called.
    virtual void ask(const QString& text, const QString& caption, bool critical, Answer answer) = 0;
};
