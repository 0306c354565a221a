#pragma once
// The file and text questions of the windows, asked without a loop of their own: each dialog
// is window-modal over its owner, opened with open(), and its answer comes to `answered` from
// the event loop (an empty path, or nothing, when the technician cancels). The dialog is
// deleted once answered, and with its owner: an answer never reaches a window that is gone.

#include <QString>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

using PathAnswer = std::function<void(const QString& path)>;

// Shows `dialog` (made by the caller, with its owner as parent) and hands its chosen path, or
// an empty one, to `answered`.
void openFileDialog(QFileDialog* dialog, PathAnswer answered);

void askSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                     const QString& filter, PathAnswer answered);
void askOpenFileName(QWidget* owner, const QString& caption, const QString& startIn,
                     PathAnswer answered);
void askFolder(QWidget* owner, const QString& caption, const QString& startIn, PathAnswer answered);

// One line of text; nothing when cancelled.
void askText(QWidget* owner, const QString& caption, const QString& label,
             std::function<void(std::optional<QString>)> answered);
