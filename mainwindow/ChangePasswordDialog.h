#pragma once
// Asks, in admin mode, for a new admin password, twice, both fields masked.

#include <QDialog>

class QLineEdit;

class ChangePasswordDialog : public QDialog {
    Q_OBJECT

public:
    explicit ChangePasswordDialog(QWidget* parent = nullptr);

    QString newPassword() const;
    QString repeatedPassword() const;

private:
    QLineEdit* m_newPassword = nullptr;
    QLineEdit* m_repeatedPassword = nullptr;
};
