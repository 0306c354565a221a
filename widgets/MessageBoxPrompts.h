#pragma once
// The windows' answer to a session's prompts: the tool's modal message boxes, over the window
// that binds the session.

#include "core/Prompts.h"

class QWidget;

class MessageBoxPrompts : public Prompts {
public:
    explicit MessageBoxPrompts(QWidget* parent) : m_parent(parent) {}

    void inform(const QString& text, const QString& caption = QString(),
                Icon icon = Icon::None) override;
    void warn(const QString& text, const QString& caption) override;
    void error(const QString& text, const QString& caption) override;

private:
    QWidget* m_parent;
};
