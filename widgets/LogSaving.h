#pragma once
// "Save log…" for the logs: an entry at the end of the log's context menu that writes
// the log's text to a file the technician picks, so it can go to support as it stands.

#include <QString>

class QMenu;
class QPlainTextEdit;
class QWidget;

// Gives the log its context menu with "Save log…" after the standard entries. The action is
// a child of the log named "Action_SaveLog".
void addSaveLogAction(QPlainTextEdit* logView);

// The menu the log shows: the standard entries, a separator, then "Save log…". The caller
// owns it.
QMenu* createLogContextMenu(QPlainTextEdit* logView);

// Writes the text as UTF-8, ended by a line end, replacing the file. Empty on success, else
// why it failed.
QString writeLogFile(const QString& path, const QString& text);

// Asks for a file name and writes the log's text there; a failure is shown in an error box.
// Cancelling the file dialog does nothing.
void saveLog(QPlainTextEdit* logView);
// Writes the log's text to `path`; a failure is shown in an error box.
void writeLogTo(QPlainTextEdit* logView, const QString& path);
