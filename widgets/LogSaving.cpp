/*
 * Adds a save entry to a log view's context menu and writes the view's text to a file. The menu
 * action leads to saveLog, which asks for a path and returns; the answer later runs writeLogTo,
 * which hands the text to writeLogFile and shows the problem it reports. The action is kept as a
 * named child of the view, and that name is how the menu code finds it again.
 */
#include "widgets/LogSaving.h"

#include "files/OutputFile.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace {

const char* const ActionName = "Action_SaveLog";

QString defaultLogPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    // MM is the month and mm the minutes; a log saved at 14:07:09 gets a name ending in
    // -140709.txt.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return QDir(folder).filePath(QStringLiteral("orvalo-log-%1.txt").arg(stamp));
}

} // namespace

void addSaveLogAction(QPlainTextEdit* logView)
{
    // A second call for the same log stops here; otherwise the entry would double and each right
    // click would open two menus.
    if (logView->findChild<QAction*>(QLatin1String(ActionName), Qt::FindDirectChildrenOnly))
        return;
    auto* action = new QAction(QCoreApplication::translate("LogSaving", "Save log\u2026"), logView);
    action->setObjectName(QLatin1String(ActionName));
    QObject::connect(action, &QAction::triggered, logView, [logView] { saveLog(logView); });

    // Without this policy the view would show its own menu and not emit
    // customContextMenuRequested.
    logView->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(logView, &QWidget::customContextMenuRequested, logView,
                     [logView](const QPoint& at) {
                         // A new menu is built for each request and deletes itself on closing, so
                         // used menus do not pile up.
                         QMenu* menu = createLogContextMenu(logView);
                         menu->setAttribute(Qt::WA_DeleteOnClose);
                         // A scroll area reports the request in the coordinates of its viewport.
                         menu->popup(logView->viewport()->mapToGlobal(at));
                     });
}

QMenu* createLogContextMenu(QPlainTextEdit* logView)
{
    QMenu* menu = logView->createStandardContextMenu();
    // A log that never went through addSaveLogAction has no such child and gets the standard menu
    // alone.
    if (auto* action =
            logView->findChild<QAction*>(QLatin1String(ActionName), Qt::FindDirectChildrenOnly)) {
        menu->addSeparator();
        // The menu does not take ownership: the action stays a child of the log and outlives this
        // menu.
        menu->addAction(action);
    }
    return menu;
}

QString writeLogFile(const QString& path, const QString& text)
{
    QByteArray bytes = text.toUtf8();
    // "abc" is written as 4 bytes and "abc\n" also as 4; an empty log stays an empty file.
    if (!bytes.isEmpty() && !bytes.endsWith('\n'))
        bytes.append('\n');
    if (const std::optional<QString> problem = outputFileProblem(path))
        return *problem;
    // Written aside and renamed over the target, so a failed save never leaves half a log.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // commit() runs only after a complete write; on a short write the function returns without it
    // and the old file stays as it was.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return {};
}

void saveLog(QPlainTextEdit* logView)
{
    // Timers and the port keep running while the file dialog is open: the log is taken as it
    // stands once the technician has picked the file.
    askSaveFileName(logView->window(), QCoreApplication::translate("LogSaving", "Save log"),
                    defaultLogPath(),
                    QCoreApplication::translate("LogSaving", "Text files (*.txt);;All files (*)"),
                    [view = QPointer<QPlainTextEdit>(logView)](const QString& path) {
                        // The dialog hangs on the window, not on the log, so the log may be
                        // deleted first; the QPointer is then null and nothing is written.
                        if (!path.isEmpty() && view)
                            writeLogTo(view, path);
                    });
}

void writeLogTo(QPlainTextEdit* logView, const QString& path)
{
    const QString problem = writeLogFile(path, logView->toPlainText());
    if (!problem.isEmpty()) {
        // Both values go into one arg() call, so a path that itself contains "%2" is not filled in
        // with the problem text.
        Dialogs::messageBox(
            logView->window(),
            QCoreApplication::translate("LogSaving", "The log could not be saved to %1:\n%2")
                .arg(QDir::toNativeSeparators(path), problem),
            QCoreApplication::translate("LogSaving", "Error"), QMessageBox::Critical);
    }
}
