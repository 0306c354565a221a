// The main window's menus (File and Help, each with its mnemonics) and the About box.
#include "mainwindow/MainWindow.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QtGlobal>

// Builds the File and Help menus and ties each entry to a method or signal of the window, so the
// entries hold no logic of their own. Those that depend on a mode are kept in members and start
// hidden. The object names are what the tests look menus and entries up by, so renaming one breaks
// them. The About entry leads to a box that takes its text from a method of its own.
void MainWindow::createMenus()
{
    m_fileMenu = menuBar()->addMenu(tr("&File"));
    m_fileMenu->setObjectName(QStringLiteral("MenuItem_File"));
    m_fileMenu->menuAction()->setObjectName(QStringLiteral("MenuItem_FileAction"));
    // A menu leaves the menu bar through its menuAction; hiding the QMenu itself would only close
    // its popup.
    m_fileMenu->menuAction()->setVisible(false);
    m_updateAction = m_fileMenu->addAction(tr("&Update"));
    m_updateAction->setObjectName(QStringLiteral("MenuItem_Update"));
    m_updateAction->setVisible(false);
    // The DK road enters the same method after its conversion. With the port open, the update
    // request goes out only once the port has closed; otherwise at once.
    connect(m_updateAction, &QAction::triggered, this, &MainWindow::openUpdateWindow);
    m_adminModeAction = m_fileMenu->addAction(tr("&Admin mode\u2026"));
    m_adminModeAction->setObjectName(QStringLiteral("MenuItem_AdminMode"));
    m_adminModeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(m_adminModeAction, &QAction::triggered, this, &MainWindow::askForAdminPassword);
    m_leaveAdminAction = m_fileMenu->addAction(tr("&Leave admin mode"));
    m_leaveAdminAction->setObjectName(QStringLiteral("MenuItem_LeaveAdminMode"));
    // Hidden along with the password change below, as the window starts outside admin mode.
    m_leaveAdminAction->setVisible(false);
    connect(m_leaveAdminAction, &QAction::triggered, this, &MainWindow::leaveAdminMode);
    m_changePasswordAction = m_fileMenu->addAction(tr("&Change admin password\u2026"));
    m_changePasswordAction->setObjectName(QStringLiteral("MenuItem_ChangePassword"));
    m_changePasswordAction->setVisible(false);
    connect(m_changePasswordAction, &QAction::triggered, this, &MainWindow::changeAdminPassword);
    m_crewAction = m_fileMenu->addAction(tr("Crew &programming\u2026"));
    m_crewAction->setObjectName(QStringLiteral("MenuItem_CrewProgramming"));
    // The cells are read when the entry is chosen, not when the menu is built, so MMSIs typed but
    // not yet saved go along, trimmed.
    connect(m_crewAction, &QAction::triggered, this, [this] { Q_EMIT crewRequested(shipCells()); });
    m_saveRecordAction = m_fileMenu->addAction(tr("Save service &record\u2026"));
    m_saveRecordAction->setObjectName(QStringLiteral("MenuItem_SaveServiceRecord"));
    connect(m_saveRecordAction, &QAction::triggered, this, &MainWindow::saveServiceRecord);
    m_historyAction = m_fileMenu->addAction(tr("Service &history\u2026"));
    m_historyAction->setObjectName(QStringLiteral("MenuItem_ServiceHistory"));
    // Signal to signal: the window opens nothing itself and leaves the request to whoever is
    // connected.
    connect(m_historyAction, &QAction::triggered, this, &MainWindow::historyRequested);
    m_historyDatabaseAction = m_fileMenu->addAction(tr("History &database\u2026"));
    m_historyDatabaseAction->setObjectName(QStringLiteral("MenuItem_HistoryDatabase"));
    connect(m_historyDatabaseAction, &QAction::triggered, this,
            &MainWindow::historyDatabaseRequested);
    m_fileMenu->addSeparator();
    m_quitAction = m_fileMenu->addAction(tr("&Quit"));
    m_quitAction->setObjectName(QStringLiteral("MenuItem_Quit"));
    // Ctrl+Q everywhere: Windows has no standard key for quitting a program besides Alt+F4.
    QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (quitKeys.isEmpty())
        quitKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Takes the whole list, as a platform may bind several keys to quitting.
    m_quitAction->setShortcuts(quitKeys);
    // Closing the window asks first when typed MMSIs were not saved (closeEvent).
    connect(m_quitAction, &QAction::triggered, this, &QWidget::close);

    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("MenuItem_Help"));
    m_aboutAction = m_helpMenu->addAction(tr("&About Orvalo\u2026"));
    m_aboutAction->setObjectName(QStringLiteral("MenuItem_About"));
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
}

QString MainWindow::aboutText()
{
    // Both values go in with one arg() call, so a percent sign in the first is not taken for a
    // placeholder. qVersion() names the Qt library running, which may differ from the one built
    // against.
    return tr("Orvalo Service Tool %1\n\n"
              "Reads and writes the own MMSI and the mothership MMSIs of the Orvalo "
              "AIS man-overboard beacon, converts it for the Danish market and "
              "updates its firmware.\n\n"
              "Qt %2\n"
              "License: MIT")
        .arg(QStringLiteral(ORVALO_VERSION), QString::fromLatin1(qVersion()));
}

void MainWindow::showAbout()
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, tr("About Orvalo"), aboutText(),
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("MessageBox_About"));
    // Without a window icon the box stays without a picture.
    if (!windowIcon().isNull())
        box->setIconPixmap(windowIcon().pixmap(64, 64));
    // Each call makes a new box; without this, closed ones would pile up as children until the
    // window goes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal, without a loop of its own: nothing waits for it.
    box->open();
}
