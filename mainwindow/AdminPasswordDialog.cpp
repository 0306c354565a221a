/*
 * Builds the password prompt and keeps two texts apart: what stands in the field and what was
 * confirmed last. OK and Enter in the field both end in confirm(), which copies the first into the
 * second and accepts; Cancel rejects and copies nothing. Whether the password is right is not
 * decided here, the caller reads the confirmed text. Both texts outlast hiding the dialog, until
 * forget() clears them.
 */
#include "mainwindow/AdminPasswordDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Masks every character of the password field as "#".
class HashMaskStyle : public QProxyStyle {
public:
    // The hint is an int holding the mask character's code; every other hint goes on to the
    // proxied style, so the field otherwise looks as usual.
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
    setWindowTitle(tr("Password"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto* label = new QLabel(tr("Admin password:"), this);
    label->setObjectName(QStringLiteral("Label_Passwort"));
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("Edit_Passwort"));
    m_passwordEdit->setMinimumWidth(121);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    // The style is a child of the field, so it outlives every use the field makes of it.
    auto* mask = new HashMaskStyle;
    // setStyle() does not take ownership; as a child, the style is deleted along with the field.
    mask->setParent(m_passwordEdit);
    m_passwordEdit->setStyle(mask);
    m_passwordEdit->installEventFilter(this);
    label->setBuddy(m_passwordEdit);

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("Button_OK"));
    m_okButton->setMinimumSize(75, 25);
    // Push buttons in a QDialog are auto-default, so Enter would click them. With this off on
    // both, Enter confirms only through the field's event filter.
    m_okButton->setAutoDefault(false);
    connect(m_okButton, &QPushButton::clicked, this, &AdminPasswordDialog::confirm);
    // Cancel is the close button: the text confirmed last stays what it was.
    auto* cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Button_Cancel"));
    cancelButton->setMinimumSize(75, 25);
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(label);
    layout->addWidget(m_passwordEdit);
    layout->addStretch();
    layout->addLayout(buttons);
    // The size the prompt has always had, more where the desktop's fonts need more.
    resize(QSize(242, 138).expandedTo(minimumSizeHint()));
}

AdminPasswordDialog::~AdminPasswordDialog() = default;

void AdminPasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centres the prompt at each showing, on the area the desktop leaves free. On 1920 x 1040 free
    // pixels from (0, 0), a 242 x 138 prompt goes to (959 - 120, 519 - 68) = (839, 451).
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    m_passwordEdit->setFocus();
}

void AdminPasswordDialog::confirm()
{
    // Must come before accept(), whose signals may make the listener read confirmedText() at once.
    m_password = m_passwordEdit->text();
    accept();
}

void AdminPasswordDialog::forget()
{
    m_password.clear();
    m_passwordEdit->clear();
}

bool AdminPasswordDialog::confirmOnEnter(const QKeyEvent* event)
{
    // Key_Return is the main key, Key_Enter the one on the keypad.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    confirm();
    return true;
}

bool AdminPasswordDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The type is checked before the cast, which is valid for key events only. Returning true ends
    // the key press here, so neither the field nor the dialog sees that Enter.
    if (watched == m_passwordEdit && event->type() == QEvent::KeyPress &&
        confirmOnEnter(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}
