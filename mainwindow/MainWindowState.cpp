// What the main window keeps beside the scan: the port and the place remembered between runs,
// the firmware version shown, and the typing not yet saved to the beacon, which closing the
// window asks about first.
#include "mainwindow/MainWindow.h"

#include "widgets/MessageBoxes.h"
#include "widgets/WindowSettings.h"

#include <QAbstractItemDelegate>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

void MainWindow::bindWindowState()
{
    m_rememberedPort = WindowSettings::lastPort().value_or(PortSettings());

    // The scan takes the firmware's version from the same answer that shows the own MMSI, after
    // showing it: the label reads the version once that answer has been handled.
    connect(&m_session.scan(), &MmsiScan::ownMmsiChanged, this, &MainWindow::showFirmwareVersion,
            Qt::QueuedConnection);

    // Typing, as opposed to what the scan and a closed port put into the fields.
    connect(m_ownMmsiEdit, &QLineEdit::textEdited, this, [this] { m_typedSinceLeft = true; });
    connect(m_shipGrid->itemDelegate(), &QAbstractItemDelegate::commitData, this,
            [this] { m_typedSinceLeft = true; });
    // Whatever a Load, a Save or a DK-Update ends with is what the beacon holds (or what it has
    // just refused): nothing typed is left to lose.
    connect(&m_session.scan(), &MmsiScan::finished, this, [this] { rememberFieldsAsLeft(); });

    // Delete and Backspace empty the chosen ship cell, as typing over it would.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}) {
        auto* shortcut = new QShortcut(key, m_shipGrid);
        shortcut->setContext(Qt::WidgetShortcut);
        connect(shortcut, &QShortcut::activated, this, [this] {
            QTableWidgetItem* cell = m_shipGrid->currentItem();
            if (!cell || cell->column() != 1 || !(cell->flags() & Qt::ItemIsEditable) ||
                cell->text().isEmpty())
                return;
            m_typedSinceLeft = true;
            cell->setText(QString());
        });
    }
}

BeaconIdentity MainWindow::fieldTexts() const
{
    BeaconIdentity fields;
    fields.ownMmsi = m_ownMmsiEdit->text();
    for (int row = 0; row < 8; ++row)
        fields.ships[static_cast<std::size_t>(row)] = m_shipGrid->item(row, 1)->text();
    return fields;
}

void MainWindow::rememberFieldsAsLeft()
{
    m_fieldsAsLeft = fieldTexts();
    m_typedSinceLeft = false;
}

bool MainWindow::hasUnsavedTyping() const
{
    if (!m_typedSinceLeft)
        return false;
    const BeaconIdentity shown = fieldTexts();
    return shown.ownMmsi != m_fieldsAsLeft.ownMmsi || shown.ships != m_fieldsAsLeft.ships;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_discardConfirmed && hasUnsavedTyping()) {
        event->ignore();
        askToDiscardTyping([this] {
            m_discardConfirmed = true;
            close();
        });
        return;
    }
    m_discardConfirmed = false;
    storeGeometry();
    QMainWindow::closeEvent(event);
}

void MainWindow::askToDiscardTyping(std::function<void()> discard)
{
    if (m_discardQuestion) {
        m_discardQuestion->raise();
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Question, Dialogs::applicationTitle(),
                                tr("Discard the changes that were not saved to the beacon?"),
                                QMessageBox::Yes | QMessageBox::No, this);
    box->setObjectName(QStringLiteral("MessageBox_Discard"));
    box->setDefaultButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal, without a loop of its own: Yes goes on from here (closing the window, a
    // Load), No keeps what is typed.
    connect(box, &QMessageBox::finished, this, [box, discard = std::move(discard)] {
        if (box->standardButton(box->clickedButton()) != QMessageBox::Yes)
            return;
        discard();
    });
    m_discardQuestion = box;
    box->open();
}

void MainWindow::storeGeometry()
{
    // Every run starts without admin mode: the window is kept at the size it has without the
    // log beside the boxes and DK-Update below them, that is without the growth admin mode
    // gave it.
    if (m_admin && !isMaximized() && !isFullScreen())
        hideAdminControls();
    if (!WindowSettings::storeGeometry(*this, WindowSettings::MainWindowKey))
        qWarning("The main window's size and place could not be kept in the settings.");
}
