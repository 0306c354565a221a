// The way into admin mode (the admin lock on the own MMSI), and changing the admin password
// there.
#include "mainwindow/MainWindow.h"

#include "core/AdminPassword.h"
#include "mainwindow/AdminPasswordDialog.h"
#include "mainwindow/ChangePasswordDialog.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

// ---- Admin mode -----------------------------------------------------------------------------

void MainWindow::setPasswordDialogSource(std::function<AdminPasswordDialog*()> source)
{
    m_passwordDialogSource = std::move(source);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ownMmsiEdit) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_ownMmsiEdit->rect().contains(mouse->position().toPoint()))
                askForAdminPassword();
        } else if (event->type() == QEvent::FocusIn &&
                   reachesOwnMmsi(static_cast<QFocusEvent*>(event)->reason())) {
            askForAdminPassword();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::reachesOwnMmsi(Qt::FocusReason reason)
{
    // The keyboard (Tab, Shift+Tab, a shortcut) and everything that sets the focus itself (an
    // accessibility tool) reach the field as a click does. A click asks when the button is
    // released; the focus that comes back with the window (after the prompt itself, a message
    // box or another program) or after a menu is no new way in.
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

void MainWindow::askForAdminPassword()
{
    if (m_admin)
        return;
    if (!m_passwordDialog && m_passwordDialogSource) {
        m_passwordDialog = m_passwordDialogSource();
        // However the prompt closes (OK, Enter, Cancel, its close button), the text confirmed
        // last decides.
        connect(m_passwordDialog, &QDialog::finished, this, &MainWindow::takeAdminPassword);
    }
    if (!m_passwordDialog || m_passwordDialog->isVisible())
        return;
    // Window-modal, without a loop of its own: the answer comes to takeAdminPassword.
    m_passwordDialog->open();
}

void MainWindow::takeAdminPassword()
{
    if (m_admin || !AdminPassword::matches(m_passwordDialog->confirmedText()))
        return;
    showAdminControls();
    m_ownMmsiEdit->setReadOnly(false);
    m_fileMenu->menuAction()->setVisible(true);
    m_changePasswordAction->setVisible(true);
    m_admin = true;
}

QString MainWindow::ownMmsiToSave() const
{
    if (m_admin)
        return m_ownMmsiEdit->text();
    // Outside admin mode a Save writes back the own MMSI the beacon reported, whatever the
    // field shows. An empty field means nothing was read on this connection (closing the port
    // empties it): the beacon's own MMSI of an earlier connection is never written to this one.
    return m_ownMmsiEdit->text().isEmpty() ? QString() : m_scan.reportedOwnMmsi();
}

void MainWindow::changeAdminPassword()
{
    if (!m_admin)
        return;
    ChangePasswordDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString caption = tr("Error");
    if (dialog.newPassword() != dialog.repeatedPassword()) {
        Dialogs::messageBox(this,
                            tr("The two passwords are not the same. The admin "
                               "password has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (dialog.newPassword().isEmpty()) {
        Dialogs::messageBox(this,
                            tr("The admin password must not be empty. It has not "
                               "been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (!AdminPassword::store(dialog.newPassword())) {
        Dialogs::messageBox(this,
                            tr("The admin password could not be stored in the "
                               "settings. It has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    Dialogs::showMessage(this, tr("The admin password has been changed."));
}
