#include "mainwindow/AdminPasswordDialog.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>

namespace {

// Masks every character of the password field as "#".
class HashMaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '#';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

AdminPasswordDialog::AdminPasswordDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Passwort"));
    setWindowTitle(QStringLiteral("Password"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    setFixedSize(242, 138);

    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("Edit_Passwort"));
    m_passwordEdit->setGeometry(56, 32, 121, 21);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // The style is a child of the field, so it outlives every use the field makes of it.
    auto* mask = new HashMaskStyle;
    mask->setParent(m_passwordEdit);
    m_passwordEdit->setStyle(mask);
    m_passwordEdit->installEventFilter(this);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("Button_OK"));
    m_okButton->setGeometry(80, 75, 75, 25);
    m_okButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &AdminPasswordDialog::confirm);
}

AdminPasswordDialog::~AdminPasswordDialog() = default;

void AdminPasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_passwordEdit->setFocus();
}

void AdminPasswordDialog::confirm()
{
    m_password = m_passwordEdit->text();
    accept();
}

bool AdminPasswordDialog::confirmOnEnter(const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    confirm();
    return true;
}

bool AdminPasswordDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_passwordEdit && event->type() == QEvent::KeyPress &&
        confirmOnEnter(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
