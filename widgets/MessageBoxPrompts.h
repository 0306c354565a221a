#pragma once
// The windows' answer to a job's prompts: the tool's message boxes over the window that binds
// the job, window-modal and opened without waiting. Prompts that come while one of them is
// open follow one after the other, in the order they came, as the user closes them.

#include "jobs/Prompts.h"

#include <QList>
#include <QPointer>

#include <functional>

class QMessageBox;
class QWidget;

class MessageBoxPrompts : public Prompts {
public:
    explicit MessageBoxPrompts(QWidget* parent) : m_parent(parent) {}

    void inform(const QString& text, const QString& caption = QString(),
                Icon icon = Icon::None) override;
    void warn(const QString& text, const QString& caption) override;
    void error(const QString& text, const QString& caption) override;
    void ask(const QString& text, const QString& caption, bool critical, Answer answer) override;

    // A prompt is open (or waiting for one to close).
    bool isShowing() const { return !m_open.isNull(); }

private:
    using Opener = std::function<QMessageBox*()>;
    void show(Opener open);
    void showNext();

    QWidget* m_parent;
    QPointer<QMessageBox> m_open;
    QList<Opener> m_waiting;
};
