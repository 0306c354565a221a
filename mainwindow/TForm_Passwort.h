#pragma once
// The small modal prompt that asks for the admin password. Closing it only hides it: the
// masked text typed last and the text confirmed last both survive until the next showing.

#include <QDialog>

class QKeyEvent;
class QLineEdit;
class QPushButton;

class TForm_Passwort : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Passwort(QWidget* parent = nullptr);
    ~TForm_Passwort() override;

    // The text the user confirmed last (by OK or Enter); empty until then. Closing the window
    // any other way leaves it as it was.
    QString Passwort() const { return m_password; }
    void setPasswort(const QString& value) { m_password = value; }

    void Button_OKClick();
    // Enter confirms like OK; true when the key was taken.
    bool Edit_PasswortKeyDown(const QKeyEvent* event);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_password;
    QLineEdit* m_passwordEdit = nullptr;
    QPushButton* m_okButton = nullptr;
};
