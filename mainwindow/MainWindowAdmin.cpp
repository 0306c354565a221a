// The way into admin mode, and changing the admin password there.
#include "mainwindow/MainWindow.h"

#include "core/AdminPassword.h"
#include "mainwindow/AdminPasswordDialog.h"
#include "mainwindow/ChangePasswordDialog.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

// ---- Admin mode -----------------------------------------------------------------------------

void MainWindow::askForAdminPassword()
{
    if (m_admin || !m_passwordDialog)
        return;
    m_passwordDialog->exec();
    if (!AdminPassword::matches(m_passwordDialog->confirmedText()))
        return;
    m_log->setVisible(true);
    m_clearButton->setVisible(true);
    m_ownMmsiEdit->setReadOnly(false);
    m_fileMenu->menuAction()->setVisible(true);
    m_dkUpdateButton->setVisible(true);
    m_changePasswordAction->setVisible(true);
    m_admin = true;
}

void MainWindow::changeAdminPassword()
{
    if (!m_admin)
        return;
    ChangePasswordDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString caption = QStringLiteral("Error");
    if (dialog.newPassword() != dialog.repeatedPassword()) {
        Dialogs::messageBox(this,
                            QStringLiteral("The two passwords are not the same. The admin "
                                           "password has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (dialog.newPassword().isEmpty()) {
        Dialogs::messageBox(this,
                            QStringLiteral("The admin password must not be empty. It has not "
                                           "been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (!AdminPassword::store(dialog.newPassword())) {
        Dialogs::messageBox(this,
                            QStringLiteral("The admin password could not be stored in the "
                                           "settings. It has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    Dialogs::showMessage(this, QStringLiteral("The admin password has been changed."));
}
