#pragma once
// The tool's message boxes. Each is window-modal over its parent and opened with open(): the
// call returns at once, nothing waits inside it, and the box deletes itself once closed. Who
// needs the user's answer passes a function that gets it.

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

namespace Dialogs {

// The caption of plain message dialogs and of the standard error box.
QString applicationTitle();

// A message box with its own caption and icon and one OK button; the box, already open.
QMessageBox* messageBox(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon);

// A plain message dialog: the text, one OK button, no icon, the application's title.
QMessageBox* showMessage(QWidget* parent, const QString& text);

// A warning dialog (caption "Warning", warning icon).
QMessageBox* warning(QWidget* parent, const QString& text);

// A question with the buttons Yes and No (No is the default); `answer` gets true for Yes.
// `critical` shows the error icon instead of the warning icon.
QMessageBox* ask(QWidget* parent, const QString& text, const QString& caption, bool critical,
                 std::function<void(bool yes)> answer);

// The application's standard error box for a failure nobody expected, with its message.
QMessageBox* showException(QWidget* parent, const QString& message);

} // namespace Dialogs
