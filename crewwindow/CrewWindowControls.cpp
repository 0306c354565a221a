// The crew window's controls and how they are laid out: the ships list with its station column
// on the left, the files and the lanes on the right, the results below, Start and Stop at the
// bottom. Tab goes through them in reading order; the object names are what tests find.
#include "crewwindow/CrewWindow.h"

#include <QAction>

#include "widgets/WindowSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The parent `owner` deletes the button. `name` goes through QLatin1String, so it must stay plain
// Latin-1; `text` arrives already translated.
QPushButton* button(QWidget* owner, const QString& text, const char* name)
{
    auto* made = new QPushButton(text, owner);
    made->setObjectName(QLatin1String(name));
    return made;
}

// Each column at least as wide as its header in the technician's language.
void fitHeaders(QTableWidget* table)
{
    // Only ever widens: with a column at 100, a header needing 130 makes it 130, while one needing
    // 60 leaves it at 100. A later setColumnWidth() can undo this, so the callers that set widths
    // fit the headers again afterwards.
    const QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < table->columnCount(); ++column)
        table->setColumnWidth(
            column, std::max(table->columnWidth(column), header->sectionSizeHint(column)));
}

// Makes an empty, read-only list with one column per header; rows are added later. The ships grid
// is built separately because its cells are edited and its row headers show.
QTableWidget* table(QWidget* owner, const QStringList& headers, const char* name)
{
    auto* made = new QTableWidget(0, int(headers.size()), owner);
    made->setObjectName(QLatin1String(name));
    made->setHorizontalHeaderLabels(headers);
    made->verticalHeader()->setVisible(false);
    // Whole rows, one at a time: updateButtons() and the save action can then take currentRow() as
    // the one lane or result meant.
    made->setSelectionBehavior(QAbstractItemView::SelectRows);
    made->setSelectionMode(QAbstractItemView::SingleSelection);
    // Without this a double-click on a result could open a cell editor as well as the service
    // record.
    made->setEditTriggers(QAbstractItemView::NoEditTriggers);
    made->horizontalHeader()->setStretchLastSection(true);
    fitHeaders(made);
    return made;
}

} // namespace

// The boxes are built first because the tab order below needs their widgets. updateButtons() uses
// pointers from several boxes and from the bottom row, so it must not run before this has
// returned.
void CrewWindow::createControls()
{
    auto* layout = new QGridLayout(this);
    // Grid cells are row, column, row span, column span: the ships take rows 0 and 1 on the left,
    // beside the files (row 0) and the lanes (row 1). The results (row 2) and the bottom line (row
    // 3) span both columns.
    layout->addWidget(createShipsBox(), 0, 0, 2, 1);
    layout->addWidget(createFilesBox(), 0, 1);
    layout->addWidget(createLanesBox(), 1, 1);
    layout->addWidget(createResultsBox(), 2, 0, 1, 2);

    auto* bottom = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("CrewStatus"));
    m_status->setWordWrap(true);
    m_startButton = button(this, tr("Start"), "CrewStart");
    m_stopButton = button(this, tr("Stop"), "CrewStop");
    connect(m_startButton, &QPushButton::clicked, this, &CrewWindow::start);
    connect(m_stopButton, &QPushButton::clicked, this, &CrewWindow::stop);
    // The stretch gives the status text all the spare width and keeps both buttons at the right
    // edge.
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_startButton);
    bottom->addWidget(m_stopButton);
    layout->addLayout(bottom, 3, 0, 1, 2);
    // Extra height goes to the results and extra width to the right-hand column.
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);

    // Reading order: the ships, the files, the lanes, the results, then Start and Stop.
    QWidget::setTabOrder(m_shipGrid, m_openShipsButton);
    // Each call places its second widget after its first, so the calls form one chain and must run
    // in this order. A new control needs a link on both sides. The two path fields are left out
    // because they take no focus.
    QWidget::setTabOrder(m_openShipsButton, m_updateButton);
    QWidget::setTabOrder(m_updateButton, m_reportButton);
    QWidget::setTabOrder(m_reportButton, m_recordEach);
    QWidget::setTabOrder(m_recordEach, m_recordFolderButton);
    QWidget::setTabOrder(m_recordFolderButton, m_lanes);
    QWidget::setTabOrder(m_lanes, m_addPortButton);
    QWidget::setTabOrder(m_addPortButton, m_removePortButton);
    QWidget::setTabOrder(m_removePortButton, m_resultsTable);
    QWidget::setTabOrder(m_resultsTable, m_saveRecordButton);
    QWidget::setTabOrder(m_saveRecordButton, m_startButton);
    QWidget::setTabOrder(m_startButton, m_stopButton);

    // The default size comes first, so that a restored geometry has the last word.
    resize(980, 640);
    WindowSettings::restoreGeometry(*this, WindowSettings::CrewWindowKey);
}

QWidget* CrewWindow::createShipsBox()
{
    auto* box = new QGroupBox(tr("Ships"), this);
    box->setObjectName(QStringLiteral("CrewShipsBox"));
    auto* layout = new QVBoxLayout(box);
    // Eight rows, one per ship slot; the two loops below repeat the 8 and must change with it.
    // Rows count from 0 but labels from 1, so row 0 reads "ShipID #1".
    m_shipGrid = new QTableWidget(8, 2, box);
    m_shipGrid->setObjectName(QStringLiteral("CrewShips"));
    m_shipGrid->setHorizontalHeaderLabels({tr("MMSI"), tr("Station")});
    QStringList slots;
    for (int slot = 1; slot <= 8; ++slot)
        slots.append(tr("ShipID #%1").arg(slot));
    m_shipGrid->setVerticalHeaderLabels(slots);
    m_shipGrid->horizontalHeader()->setStretchLastSection(true);
    m_shipGrid->setColumnWidth(0, 100);
    fitHeaders(m_shipGrid);
    // By default Tab would step from cell to cell and hold the keyboard inside the grid; switched
    // off, it moves on to the next control.
    m_shipGrid->setTabKeyNavigation(false);
    for (int slot = 0; slot < 8; ++slot) {
        // Every cell gets its item now, since item() returns null for a cell that has none.
        m_shipGrid->setItem(slot, 0, new QTableWidgetItem);
        auto* station = new QTableWidgetItem;
        // The technician can type in the MMSI column only; the program can still set the station
        // text.
        station->setFlags(station->flags() & ~Qt::ItemIsEditable);
        m_shipGrid->setItem(slot, 1, station);
    }
    m_shipGrid->setMinimumWidth(340);
    // Connected only after the cells are filled: setItem() also emits cellChanged, which would
    // call shipEdited() for each cell while the window is still being built.
    connect(m_shipGrid, &QTableWidget::cellChanged, this, &CrewWindow::shipEdited);
    layout->addWidget(m_shipGrid);
    m_openShipsButton = button(box, tr("Open ships file\u2026"), "CrewOpenShipsFile");
    connect(m_openShipsButton, &QPushButton::clicked, this, &CrewWindow::openShipsFile);
    layout->addWidget(m_openShipsButton, 0, Qt::AlignLeft);
    return box;
}

QWidget* CrewWindow::createFilesBox()
{
    auto* box = new QGroupBox(tr("Files"), this);
    box->setObjectName(QStringLiteral("CrewFilesBox"));
    auto* grid = new QGridLayout(box);

    m_updateLabel = new QLabel(box);
    m_updateLabel->setObjectName(QStringLiteral("CrewUpdateFileLabel"));
    m_updateButton = button(box, tr("Update file\u2026"), "CrewUpdateFile");
    connect(m_updateButton, &QPushButton::clicked, this, &CrewWindow::chooseUpdateFile);
    grid->addWidget(m_updateLabel, 0, 0);
    grid->addWidget(m_updateButton, 0, 1);
    // An empty path means no update file. The starting state goes through the same setter as a
    // later choice, once the label and button exist.
    setUpdateFile(QString());

    m_reportEdit = new QLineEdit(box);
    m_reportEdit->setObjectName(QStringLiteral("CrewReportFileLabel"));
    // The path can be selected and copied but is changed through the button beside it. A line edit
    // also scrolls a long path instead of widening the window as a label would.
    m_reportEdit->setReadOnly(true);
    m_reportEdit->setFocusPolicy(Qt::NoFocus);
    m_reportButton = button(box, tr("Report file\u2026"), "CrewReportFile");
    connect(m_reportButton, &QPushButton::clicked, this, &CrewWindow::chooseReportFile);
    grid->addWidget(m_reportEdit, 1, 0);
    grid->addWidget(m_reportButton, 1, 1);

    m_recordEach = new QCheckBox(tr("Service record for each beacon"), box);
    m_recordEach->setObjectName(QStringLiteral("CrewRecordEach"));
    grid->addWidget(m_recordEach, 2, 0, 1, 2);
    m_recordFolderEdit = new QLineEdit(box);
    m_recordFolderEdit->setObjectName(QStringLiteral("CrewRecordFolderLabel"));
    m_recordFolderEdit->setReadOnly(true);
    m_recordFolderEdit->setFocusPolicy(Qt::NoFocus);
    m_recordFolderButton = button(box, tr("Record folder\u2026"), "CrewRecordFolder");
    connect(m_recordFolderButton, &QPushButton::clicked, this, &CrewWindow::chooseRecordFolder);
    grid->addWidget(m_recordFolderEdit, 3, 0);
    grid->addWidget(m_recordFolderButton, 3, 1);
    grid->setColumnStretch(0, 1);
    return box;
}

QWidget* CrewWindow::createLanesBox()
{
    auto* box = new QGroupBox(tr("Ports"), this);
    box->setObjectName(QStringLiteral("CrewLanesBox"));
    auto* layout = new QVBoxLayout(box);
    m_lanes = table(box, {tr("Port"), tr("State"), tr("Progress")}, "CrewLanes");
    m_lanes->setColumnWidth(0, 160);
    m_lanes->setColumnWidth(1, 260);
    // table() fitted the headers before the two widths above were set, so a long translated header
    // needs fitting again.
    fitHeaders(m_lanes);
    // Whether "Remove port" is available depends on the selected lane, so each change of selection
    // works it out again.
    connect(m_lanes, &QTableWidget::itemSelectionChanged, this, &CrewWindow::updateButtons);
    layout->addWidget(m_lanes);
    auto* buttons = new QHBoxLayout;
    m_addPortButton = button(box, tr("Add port\u2026"), "CrewAddPort");
    m_removePortButton = button(box, tr("Remove port"), "CrewRemovePort");
    connect(m_addPortButton, &QPushButton::clicked, this, &CrewWindow::addPort);
    connect(m_removePortButton, &QPushButton::clicked, this, &CrewWindow::removePort);
    buttons->addWidget(m_addPortButton);
    buttons->addWidget(m_removePortButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    return box;
}

QWidget* CrewWindow::createResultsBox()
{
    auto* box = new QGroupBox(tr("Results"), this);
    box->setObjectName(QStringLiteral("CrewResultsBox"));
    auto* layout = new QVBoxLayout(box);
    m_resultsTable = table(box,
                           {tr("Time"), tr("Port"), tr("Own MMSI"), tr("Firmware before"),
                            tr("Firmware after"), tr("Result"), tr("Reason")},
                           "CrewResults");
    // The table row is used directly as the index of the result, 0 being the newest. Sorting the
    // table on its own would open the wrong beacon's record.
    connect(m_resultsTable, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { openRecord(row); });
    connect(m_resultsTable, &QTableWidget::itemSelectionChanged, this,
            &CrewWindow::updateButtons);
    // The chosen result's record saved again, where the technician wants it: a button below the
    // results and the same action on the row's context menu.
    m_saveRecordAction = new QAction(tr("Save service record\u2026"), m_resultsTable);
    m_saveRecordAction->setObjectName(QStringLiteral("CrewSaveRecordAction"));
    // The row is read when the action fires, not when it is connected. It is -1 with no current
    // row, but updateButtons() keeps the action disabled then.
    connect(m_saveRecordAction, &QAction::triggered, this,
            [this] { saveRecord(m_resultsTable->currentRow()); });
    // With this policy Qt builds the context menu from the table's own actions, so the action must
    // also be added to the table.
    m_resultsTable->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_resultsTable->addAction(m_saveRecordAction);
    m_saveRecordButton = button(box, tr("Save service record\u2026"), "CrewSaveRecord");
    // The button only triggers the action, so both ways of saving share one handler.
    connect(m_saveRecordButton, &QPushButton::clicked, m_saveRecordAction, &QAction::trigger);
    layout->addWidget(m_resultsTable);
    layout->addWidget(m_saveRecordButton, 0, Qt::AlignLeft);
    return box;
}

// Works out every state afresh from the station and the two selections and remembers nothing, so
// it can be called at any time once the controls exist. It has to be called again whenever lanes
// are added, removed, started or stopped.
void CrewWindow::updateButtons()
{
    const bool running = m_station.isRunning();
    m_startButton->setEnabled(!running && !m_station.lanes().empty());
    m_stopButton->setEnabled(running);
    // Table rows and station lanes share one order. The bounds are checked before indexing:
    // currentRow() is -1 with no current row, and with two lanes a row of 2 gives false. Only the
    // chosen lane has to be idle, so it can be removed while others run.
    const int row = m_lanes->currentRow();
    const bool laneIdle = row >= 0 && row < int(m_station.lanes().size()) &&
                          !m_station.lanes()[std::size_t(row)]->isRunning();
    m_removePortButton->setEnabled(laneIdle);
    const int result = m_resultsTable->currentRow();
    // A current row can remain after its selection is cleared, so the selection is checked too;
    // otherwise a record could be saved for a row that is not highlighted.
    const bool resultChosen = result >= 0 && result < m_results.size() &&
                              !m_resultsTable->selectedItems().isEmpty();
    m_saveRecordButton->setEnabled(resultChosen);
    m_saveRecordAction->setEnabled(resultChosen);
    // The ships, the update file and the report stay fixed during a run. "Add port…" and the
    // service record controls are not in this list and stay usable. The casts give the braced list
    // one common pointer type, which the loop needs.
    for (QWidget* input :
         {static_cast<QWidget*>(m_shipGrid), static_cast<QWidget*>(m_openShipsButton),
          static_cast<QWidget*>(m_updateButton), static_cast<QWidget*>(m_reportButton)})
        input->setEnabled(!running);
}
