// The way into admin mode and out of it, and changing the admin password there.
//
// The password prompt opens only when the technician asks for it: a click into the own-MMSI
// field, Enter or a digit typed into it, or File -> "Admin mode…" (Ctrl+Shift+A). The keyboard's
// focus passing through the field (Tab, the window coming back) asks nothing.
#include "mainwindow/MainWindow.h"

#include "admin/AdminPassword.h"
#include "mainwindow/AdminPasswordDialog.h"
#include "mainwindow/ChangePasswordDialog.h"
#include "widgets/MessageBoxes.h"

#include <QAction>
#include <QKeyEvent>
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
    if (watched == m_ownMmsiEdit && !m_admin) {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton &&
                m_ownMmsiEdit->rect().contains(mouse->position().toPoint()))
                askForAdminPassword();
        } else if (event->type() == QEvent::KeyPress &&
                   asksForAdminMode(*static_cast<QKeyEvent*>(event))) {
            // The key itself is taken: the field shows the beacon's MMSI only.
            askForAdminPassword();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::asksForAdminMode(const QKeyEvent& key)
{
    // Enter, or a digit as if to type a new MMSI; Tab and every other key pass through.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return true;
    const QString text = key.text();
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

void MainWindow::askForAdminPassword()
{
    if (m_admin)
        return;
    if (!m_passwordDialog && m_passwordDialogSource) {
        m_passwordDialog = m_passwordDialogSource();
        // OK and Enter confirm the text typed; Cancel, Escape and the close button change
        // nothing.
        connect(m_passwordDialog, &QDialog::finished, this, &MainWindow::takeAdminPassword);
    }
    if (!m_passwordDialog || m_passwordDialog->isVisible())
        return;
    // Window-modal, without a loop of its own: the answer comes to takeAdminPassword.
    m_passwordDialog->open();
}

void MainWindow::takeAdminPassword(int result)
{
    // Cancel, Escape and the close button ask nothing: the text confirmed before does not
    // count again.
    if (m_admin || result != QDialog::Accepted)
        return;
    if (!AdminPassword::matches(m_passwordDialog->confirmedText())) {
        Dialogs::messageBox(this, tr("Wrong password."), tr("Password"), QMessageBox::Warning);
        return;
    }
    showAdminControls();
    m_ownMmsiEdit->setReadOnly(false);
    m_fileMenu->menuAction()->setVisible(true);
    m_changePasswordAction->setVisible(true);
    m_adminModeAction->setVisible(false);
    m_leaveAdminAction->setVisible(true);
    m_admin = true;
}

void MainWindow::leaveAdminMode()
{
    if (!m_admin)
        return;
    hideAdminControls();
    m_ownMmsiEdit->setReadOnly(true);
    m_changePasswordAction->setVisible(false);
    m_adminModeAction->setVisible(true);
    m_leaveAdminAction->setVisible(false);
    // The way back in asks for the password again, typed afresh.
    m_passwordDialog->forget();
    m_admin = false;
}

QString MainWindow::ownMmsiToSave() const
{
    if (m_admin)
        return m_ownMmsiEdit->text();
    // Outside admin mode a Save writes back the own MMSI the beacon reported, whatever the
    // field shows. An empty field means nothing was read on this connection (closing the port
    // empties it): the beacon's own MMSI of an earlier connection is never written to this one.
    return m_ownMmsiEdit->text().isEmpty() ? QString() : m_session.scan().reportedOwnMmsi();
}

void MainWindow::changeAdminPassword()
{
    if (!m_admin)
        return;
    auto* dialog = new ChangePasswordDialog(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        storeAdminPassword(dialog->newPassword(), dialog->repeatedPassword());
    });
    dialog->open();
}

void MainWindow::storeAdminPassword(const QString& password, const QString& repeated)
{
    if (!m_admin)
        return;
    const QString caption = tr("Error");
    if (password != repeated) {
        Dialogs::messageBox(this,
                            tr("The two passwords are not the same. The admin "
                               "password has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (password.isEmpty()) {
        Dialogs::messageBox(this,
                            tr("The admin password must not be empty. It has not "
                               "been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (!AdminPassword::store(password)) {
        Dialogs::messageBox(this,
                            tr("The admin password could not be stored in the "
                               "settings. It has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    Dialogs::showMessage(this, tr("The admin password has been changed."));
}
