#pragma once
// The small modal prompt that asks for the admin password.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TForm_Passwort : public QDialog {
    Q_OBJECT

public:
    explicit TForm_Passwort(QWidget* parent = nullptr);

    // The text the user confirmed last (by OK or Enter); empty until then.
    QString Passwort() const { return FPasswort; }
    void setPasswort(const QString& value) { FPasswort = value; }

    void Button_OKClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString FPasswort;
    QLineEdit* Edit_Passwort = nullptr;
    QPushButton* Button_OK = nullptr;
};
