/*
 * Confirming by button or key runs the same handler, which copies the typed text into FPasswort
 * before the dialog closes. Closing it in another way leaves FPasswort as it was, and checking the
 * text is left to the caller.
 */
#include "config/TForm_Passwort.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

TForm_Passwort::TForm_Passwort(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Passwort"));
    setWindowTitle(QStringLiteral("Password"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(242, 138);

    Edit_Passwort = new QLineEdit(this);
    Edit_Passwort->setObjectName(QStringLiteral("Edit_Passwort"));
    Edit_Passwort->setGeometry(56, 32, 121, 21);
    Edit_Passwort->setEchoMode(QLineEdit::Password);

    Button_OK = new QPushButton(QStringLiteral("OK"), this);
    Button_OK->setObjectName(QStringLiteral("Button_OK"));
    Button_OK->setGeometry(80, 75, 75, 25);
    // Without a default button, QDialog finds nothing to click on Enter, so keyPressEvent handles
    // that key.
    Button_OK->setAutoDefault(false);
    connect(Button_OK, &QPushButton::clicked, this, &TForm_Passwort::Button_OKClick);
}

void TForm_Passwort::Button_OKClick()
{
    FPasswort = Edit_Passwort->text();
    accept();
}

void TForm_Passwort::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Button_OKClick();
        return;
    }
    // Escape still reaches QDialog, which rejects the dialog.
    QDialog::keyPressEvent(event);
}
