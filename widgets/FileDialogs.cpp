/*
 * Sets up Qt's file and text dialogs and turns the way each one closes into a call of the caller's
 * function; the path questions differ in how they configure their QFileDialog and share
 * openFileDialog for showing it and reading the result, while askText goes through the same steps
 * itself.
 */
#include "widgets/FileDialogs.h"

#include <QFileDialog>
#include <QInputDialog>

void openFileDialog(QFileDialog* dialog, PathAnswer answered)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    // WA_DeleteOnClose defers the deletion to the event loop, so the dialog can still be read in
    // here.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answered](int result) {
        const QStringList chosen = dialog->selectedFiles();
        // selectedFiles() can name the current folder even after Cancel, so the result code
        // decides; the empty check keeps constFirst() off an empty list.
        answered(result == QDialog::Accepted && !chosen.isEmpty() ? chosen.constFirst()
                                                                  : QString());
    });
    dialog->open();
}

void askSaveFileName(QWidget* owner, const QString& caption, const QString& suggested,
                     const QString& filter, PathAnswer answered)
{
    // `suggested` may be a full path: the dialog then opens in its folder with the file name
    // filled in.
    auto* dialog = new QFileDialog(owner, caption, suggested, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    openFileDialog(dialog, std::move(answered));
}

void askOpenFileName(QWidget* owner, const QString& caption, const QString& startIn,
                     PathAnswer answered)
{
    auto* dialog = new QFileDialog(owner, caption, startIn);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    openFileDialog(dialog, std::move(answered));
}

void askFolder(QWidget* owner, const QString& caption, const QString& startIn, PathAnswer answered)
{
    auto* dialog = new QFileDialog(owner, caption, startIn);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    openFileDialog(dialog, std::move(answered));
}

void askText(QWidget* owner, const QString& caption, const QString& label,
             std::function<void(std::optional<QString>)> answered)
{
    auto* dialog = new QInputDialog(owner);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(caption);
    dialog->setLabelText(label);
    dialog->setInputMode(QInputDialog::TextInput);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, answered](int result) {
        // Accepting an empty line gives an optional that holds an empty string, which stays
        // distinct from cancelling.
        answered(result == QDialog::Accepted ? std::optional<QString>(dialog->textValue())
                                             : std::nullopt);
    });
    dialog->open();
}
