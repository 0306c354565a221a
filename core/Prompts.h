#pragma once
// How a protocol session asks the user to take note of something. The windows answer with
// modal message boxes (whose nested event loop keeps timers ticking and holds back received
// lines, exactly as a box shown by the window itself would); the command line prints the text.
// A session never shows anything itself.

#include <QString>

class Prompts {
public:
    enum class Icon { None, Information };

    virtual ~Prompts() = default;

    // Something the user should know. An empty caption means a plain message under the
    // application's title.
    virtual void inform(const QString& text, const QString& caption = QString(),
                        Icon icon = Icon::None) = 0;
    // Something went not as asked, but nothing is broken.
    virtual void warn(const QString& text, const QString& caption) = 0;
    // Something failed.
    virtual void error(const QString& text, const QString& caption) = 0;
};
