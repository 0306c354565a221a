/*
 * Builds a form of two masked password fields and hands out both texts exactly as typed; nothing
 * here compares them.
 */
#include "mainwindow/ChangePasswordDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

ChangePasswordDialog::ChangePasswordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangePasswordDialog"));
    setWindowTitle(tr("Change admin password"));

    m_newPassword = new QLineEdit(this);
    m_newPassword->setObjectName(QStringLiteral("Edit_NewPassword"));
    m_newPassword->setEchoMode(QLineEdit::Password);
    m_repeatedPassword = new QLineEdit(this);
    m_repeatedPassword->setObjectName(QStringLiteral("Edit_RepeatPassword"));
    m_repeatedPassword->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK accepts whatever the fields hold, empty or differing texts included, so the caller has to
    // judge both after the dialog is accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QFormLayout(this);
    layout->addRow(tr("New password:"), m_newPassword);
    layout->addRow(tr("Repeat new password:"), m_repeatedPassword);
    layout->addRow(buttons);
}

// Reads the field directly, so the text is still there after closing, for as long as the dialog
// object exists.
QString ChangePasswordDialog::newPassword() const
{
    return m_newPassword->text();
}

QString ChangePasswordDialog::repeatedPassword() const
{
    return m_repeatedPassword->text();
}
