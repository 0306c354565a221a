#pragma once
// The small prompt that asks for the admin password: "Admin password:", a field that masks
// every character as "#", OK (or Enter) and Cancel. The main window opens it window-modal and
// reads confirmedText() when it has finished. Closing it (Cancel, Escape, its close button)
// only hides it: the masked text typed last and the text confirmed last both survive until the
// next showing.

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;

class AdminPasswordDialog : public QDialog {
    Q_OBJECT

public:
    explicit AdminPasswordDialog(QWidget* parent = nullptr);
    ~AdminPasswordDialog() override;

    // The text the user confirmed last (by OK or Enter); empty until then. Closing the window
    // any other way leaves it as it was.
    const QString& confirmedText() const { return m_password; }

    // "OK": takes the typed text as confirmed and closes.
    void confirm();
    // Forgets the typed and the confirmed text (admin mode was left: the way back in asks for
    // the password afresh).
    void forget();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter confirms like OK; true when the key was taken.
    bool confirmOnEnter(const QKeyEvent* event);

    QString m_password;
    QLineEdit* m_passwordEdit = nullptr;
    QPushButton* m_okButton = nullptr;
};
