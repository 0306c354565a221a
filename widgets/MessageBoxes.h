#pragma once
// The tool's message boxes. Each runs a real nested event loop (timers keep ticking and the
// serial port keeps reading while it is open) and has one OK button.

#include <QMessageBox>
#include <QString>

class QWidget;

namespace Dialogs {

// The caption of plain message dialogs and of the standard error box.
QString applicationTitle();

// A plain message dialog: the text, one OK button, no icon, the application's title.
void showMessage(QWidget* parent, const QString& text);

// A message box with its own caption and icon.
void messageBox(QWidget* parent, const QString& text, const QString& caption,
                QMessageBox::Icon icon);

// A warning dialog (caption "Warning", warning icon).
void warning(QWidget* parent, const QString& text);

// A question with the buttons Yes and No (No is the default); true for Yes. `critical` shows
// the error icon instead of the warning icon.
bool ask(QWidget* parent, const QString& text, const QString& caption, bool critical = false);

// The application's standard error box for a failure nobody expected, with its message.
void showException(QWidget* parent, const QString& message);

} // namespace Dialogs
