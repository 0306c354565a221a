/*
 * Lets the user choose between this computer's history and a shared database, and keeps the choice
 * as one text in which empty stands for the local history. openWithSetting() fills the fields from
 * the stored text and shows the dialog. On Ok, accept() checks and stores the text, then announces
 * it and closes; a failed check or store leaves the dialog open with the reason shown.
 */
#include "historywindow/HistoryDatabaseDialog.h"

#include "history/HistoryLocation.h"
#include "history/HistorySetting.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

HistoryDatabaseDialog::HistoryDatabaseDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_HistoryDatabase"));
    setWindowTitle(tr("History database"));
    setWindowModality(Qt::WindowModal);

    m_localChoice = new QCheckBox(tr("Use this computer's history"), this);
    m_localChoice->setObjectName(QStringLiteral("CheckBox_LocalHistory"));
    m_addressEdit = new QLineEdit(this);
    m_addressEdit->setObjectName(QStringLiteral("Edit_HistoryDatabase"));
    m_addressEdit->setPlaceholderText(QStringLiteral("postgresql://user@host/database"));
    m_addressEdit->setMinimumWidth(360);
    auto* explanation = new QLabel(
        tr("A database the workshop shares. The password is read from your ~/.pgpass file; "
           "it is never asked for or stored here. The choice is used from the next start."),
        this);
    explanation->setWordWrap(true);
    m_problem = new QLabel(this);
    m_problem->setObjectName(QStringLiteral("Label_HistoryDatabaseProblem"));
    // The reason quotes the address as typed: text, never markup.
    m_problem->setTextFormat(Qt::PlainText);
    m_problem->setWordWrap(true);
    m_problem->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("ButtonBox_HistoryDatabase"));

    auto* form = new QFormLayout;
    form->addRow(tr("&Address:"), m_addressEdit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_localChoice);
    layout->addLayout(form);
    layout->addWidget(explanation);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);

    connect(m_localChoice, &QCheckBox::toggled, this, &HistoryDatabaseDialog::showChoice);
    // Ok runs this class's accept(), so the dialog closes only once the address has been checked
    // and stored.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &HistoryDatabaseDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &HistoryDatabaseDialog::reject);
}

void HistoryDatabaseDialog::openWithSetting()
{
    const QString stored = HistorySetting::load();
    m_addressEdit->setText(stored);
    m_localChoice->setChecked(stored.isEmpty());
    m_problem->clear();
    // setChecked() emits toggled only when the state changes, so a box that already has the right
    // state would leave the address field and focus as they were.
    showChoice();
    open();
}

void HistoryDatabaseDialog::showChoice()
{
    // Disabling the field keeps its text: ticking and unticking the box brings back the typed
    // address.
    m_addressEdit->setEnabled(!m_localChoice->isChecked());
    if (!m_localChoice->isChecked())
        m_addressEdit->setFocus();
}

void HistoryDatabaseDialog::showProblem(const QString& text)
{
    m_problem->setText(text);
    // A wrapped text takes the height it needs at the dialog's width: the dialog grows to it
    // rather than laying the text over the lines above.
    layout()->activate();
    // Without a height that depends on the width this is -1 and the size stays. The dialog only
    // grows: at 200 high, a need of 240 resizes it, a need of 180 does not.
    const int needed = heightForWidth(width());
    if (needed > height())
        resize(width(), needed);
}

void HistoryDatabaseDialog::accept()
{
    // Stays empty when the box is ticked, whatever the disabled field still holds.
    QString text;
    if (!m_localChoice->isChecked()) {
        text = m_addressEdit->text().trimmed();
        QString error;
        // An address of spaces alone is trimmed to nothing and would otherwise be stored as the
        // local choice.
        if (text.isEmpty()) {
            showProblem(tr("Give the database's address, or use this computer's history."));
            return;
        }
        // The library's own words for an address it refuses, a password in it among them.
        if (!HistoryLocation::fromText(text, &error)) {
            showProblem(error);
            return;
        }
    }
    if (!HistorySetting::store(text)) {
        showProblem(tr("The choice could not be stored in the settings."));
        return;
    }
    // Sent only after the text is stored, and before the dialog closes.
    Q_EMIT locationStored(text);
    QDialog::accept();
}
