#pragma once
// File -> "History database…": where this computer's service history is kept. Either this
// computer's own file, or a PostgreSQL database the workshop shares, given by its address
// (postgresql://user@host/database); the password is read from the user's ~/.pgpass and never
// asked for or kept here. The choice is stored in the settings (HistorySetting) and used from
// the next start; --database and ORVALO_DATABASE still come first.

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

class HistoryDatabaseDialog : public QDialog {
    Q_OBJECT

public:
    explicit HistoryDatabaseDialog(QWidget* parent = nullptr);

    // Fills the dialog from the stored setting and opens it window-modal.
    void openWithSetting();

    // OK: checks the address and stores it; an address that is none (one with a password, a
    // bad port) keeps the dialog open with the reason.
    void accept() override;

Q_SIGNALS:
    // The setting was stored: its text (empty: this computer's history).
    void locationStored(const QString& location);

private:
    void showChoice();
    void showProblem(const QString& text);

    QCheckBox* m_localChoice = nullptr;    // "CheckBox_LocalHistory"
    QLineEdit* m_addressEdit = nullptr;    // "Edit_HistoryDatabase"
    QLabel* m_problem = nullptr;           // "Label_HistoryDatabaseProblem"
    QDialogButtonBox* m_buttons = nullptr; // "ButtonBox_HistoryDatabase"
};
