/*
 * Turns each prompt into a stored function that opens its message box, and runs these functions
 * one at a time: show() queues, showNext() opens the oldest, and the closing of a box calls
 * showNext() again.
 */
#include "widgets/MessageBoxPrompts.h"

#include "widgets/MessageBoxes.h"

#include <QMessageBox>

void MessageBoxPrompts::inform(const QString& text, const QString& caption, Icon icon)
{
    // The texts are captured by value because the box may open long after the caller's strings are
    // gone.
    show([this, text, caption, icon] {
        if (caption.isEmpty() && icon == Icon::None)
            return Dialogs::showMessage(m_parent, text);
        return Dialogs::messageBox(
            m_parent, text, caption.isEmpty() ? Dialogs::applicationTitle() : caption,
            icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon);
    });
}

void MessageBoxPrompts::warn(const QString& text, const QString& caption)
{
    show([this, text, caption] {
        return Dialogs::messageBox(m_parent, text, caption, QMessageBox::Warning);
    });
}

void MessageBoxPrompts::error(const QString& text, const QString& caption)
{
    show([this, text, caption] {
        return Dialogs::messageBox(m_parent, text, caption, QMessageBox::Critical);
    });
}

void MessageBoxPrompts::ask(const QString& text, const QString& caption, bool critical,
                            Answer answer)
{
    show([this, text, caption, critical, answer = std::move(answer)] {
        return Dialogs::ask(m_parent, text, caption, critical, answer);
    });
}

void MessageBoxPrompts::show(Opener open)
{
    m_waiting.append(std::move(open));
    // While a box is open the prompt just stays queued; the closing of that box fetches it.
    if (!m_open)
        showNext();
}

void MessageBoxPrompts::showNext()
{
    if (m_waiting.isEmpty())
        return;
    QMessageBox* box = m_waiting.takeFirst()();
    m_open = box;
    // The next one opens once this one is closed (it deletes itself later).
    QObject::connect(box, &QDialog::finished, box, [this, box] {
        // The closed box still exists at this point, so m_open has to be cleared by hand. A
        // question's answer function was connected earlier and has already run: a prompt it raised
        // found m_open set, was queued, and is opened by showNext() below.
        if (m_open == box)
            m_open = nullptr;
        showNext();
    });
}
