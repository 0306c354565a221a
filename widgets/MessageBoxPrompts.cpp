#include "widgets/MessageBoxPrompts.h"

#include "widgets/MessageBoxes.h"

void MessageBoxPrompts::inform(const QString& text, const QString& caption, Icon icon)
{
    if (caption.isEmpty() && icon == Icon::None) {
        Dialogs::showMessage(m_parent, text);
        return;
    }
    Dialogs::messageBox(m_parent, text, caption.isEmpty() ? Dialogs::applicationTitle() : caption,
                        icon == Icon::Information ? QMessageBox::Information : QMessageBox::NoIcon);
}

void MessageBoxPrompts::warn(const QString& text, const QString& caption)
{
    Dialogs::messageBox(m_parent, text, caption, QMessageBox::Warning);
}

void MessageBoxPrompts::error(const QString& text, const QString& caption)
{
    Dialogs::messageBox(m_parent, text, caption, QMessageBox::Critical);
}
