/*
 * Lets a technician set up a crew run, follow it and get a service record of each beacon. The
 * window checks the ships and files, then hands the work to m_station, whose signals bring rows,
 * skips and the end of the run back into the tables and the status line. Two pairs must stay in
 * step by index: the lane table with the station's lanes, and the results table with m_results.
 * Dialogs answer through callbacks, so whatever depends on an answer stands inside the callback. A
 * close during a run is put off until the station has finished.
 */
#include "crewwindow/CrewWindow.h"

#include "codec/MmsiDecoder.h"
#include "crew/ShipsFile.h"
#include "crewwindow/CrewServiceRecord.h"
#include "firmware/UpdateFile.h"
#include "history/HistoryEntry.h"
#include "jobs/MmsiRules.h"
#include "record/ServiceRecord.h"
#include "record/TechnicianSetting.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PortDialog.h"
#include "widgets/WindowSettings.h"

#include "demo/DemoBeacon.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTableWidget>

namespace {

// A column as wide as its cells need, so that a state, a port's name or a time shows whole in
// every language: it grows, and never shrinks under the technician's hand.
void growToContents(QTableWidget* table, int column)
{
    // QTableWidget has sizeHintForColumn() as protected and the base class as public, so the call
    // goes through a base pointer.
    const QAbstractItemView* view = table;
    const int needed = view->sizeHintForColumn(column);
    if (needed > table->columnWidth(column))
        table->setColumnWidth(column, needed);
}

// The user's documents folder, where the files of a crew run go unless the technician says
// otherwise.
QString documentsFolder()
{
    // The folder may not exist yet: startFolder() tests for it, and startLanes() makes the
    // report's folder.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// The default report: crew-<date>.csv in the user's documents folder (made at Start when a
// fresh account has none yet).
QString defaultReportPath()
{
    // A second run on the same day opens the same report, so lanes can skip beacons it already
    // holds as OK with the same ships. The constructor fills the name in once; it does not change
    // at midnight in an open window.
    return QDir(documentsFolder())
        .filePath(QStringLiteral("crew-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
}

// "<own MMSI>-<UTC time>.pdf": the name of a beacon's service record.
QString recordFileName(const CrewRow& row)
{
    return QStringLiteral("%1-%2.pdf")
        .arg(row.ownMmsi, row.utc.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

} // namespace

CrewWindow::CrewWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("CrewWindow"));
    setWindowTitle(tr("Crew programming"));
    // Every row reaches the history through its lane's session, with the technician's name.
    m_station.setTechnicianSource(&TechnicianSetting::load);
    // open() does not wait: the answer comes later through chosen, with no port when the dialog
    // was cancelled. The owner is the context of the connection, so nothing is called once it is
    // gone. The dialog deletes itself after closing, and its choice is read before that.
    m_choosePort = [](QWidget* owner, std::function<void(std::optional<QString>, bool)> chosen) {
        auto* dialog = new PortDialog(WindowSettings::lastPort().value_or(PortSettings()), owner);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setWindowModality(Qt::WindowModal);
        QObject::connect(dialog, &QDialog::finished, owner, [dialog, chosen](int result) {
            if (result != QDialog::Accepted) {
                chosen(std::nullopt, false);
                return;
            }
            chosen(dialog->chosenSettings().portName, dialog->demoChosen());
        });
        dialog->open();
    };
    // Each caller here takes an empty path as a cancelled dialog.
    m_chooseFile = [](QWidget* owner, const QString& caption, const QString& suggested, bool save,
                      PathAnswer answered) {
        if (save)
            askSaveFileName(owner, caption, suggested, QString(), std::move(answered));
        else
            askOpenFileName(owner, caption, suggested, std::move(answered));
    };
    m_openRecord = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

    createControls();
    m_reportEdit->setText(defaultReportPath());

    connect(&m_station, &CrewStation::rowDone, this, &CrewWindow::rowDone);
    connect(&m_station, &CrewStation::beaconSkipped, this,
            [this](CrewLane* lane, const CrewRow& row) {
                tell(tr("%1: beacon %2 is already in the report with these ships (OK): "
                        "skipped.")
                         .arg(lane->name(), row.ownMmsi));
            });
    connect(&m_station, &CrewStation::reportFailed, this, [this](const QString& reason) {
        Dialogs::warning(this, tr("The crew run stopped: %1").arg(reason));
    });
    connect(&m_station, &CrewStation::finished, this, &CrewWindow::stationFinished);
    updateButtons();
}

CrewWindow::~CrewWindow() = default;

QString CrewWindow::stopQuestion()
{
    return tr("A crew run is writing to beacons. If you stop it now, a beacon in the middle of "
              "its firmware update has no working firmware, and one in the middle of its write "
              "may hold some of the new MMSIs and some of the old ones. Stop it?");
}

void CrewWindow::setHistoryRecorder(HistoryRecorder* recorder)
{
    m_recorder = recorder;
    m_station.setHistoryRecorder(recorder);
}

// ---- Ships, files ------------------------------------------------------------------------------

void CrewWindow::setShips(const CrewRow::Ships& ships)
{
    // shipEdited() returns at once while this is set; otherwise filling the grid would run it for
    // the cells and decode each MMSI twice.
    m_filling = true;
    for (int slot = 0; slot < 8; ++slot) {
        const QString& mmsi = ships[std::size_t(slot)];
        m_shipGrid->item(slot, 0)->setText(mmsi);
        m_shipGrid->item(slot, 1)->setText(mmsi.isEmpty() ? QString() : decodeMmsi(mmsi).summary());
    }
    m_filling = false;
}

// The text is trimmed but not checked; start() does that. An empty cell keeps its place: with rows
// 0 and 2 filled, slot 1 stays empty.
CrewRow::Ships CrewWindow::ships() const
{
    CrewRow::Ships ships;
    for (int slot = 0; slot < 8; ++slot)
        ships[std::size_t(slot)] = m_shipGrid->item(slot, 0)->text().trimmed();
    return ships;
}

void CrewWindow::shipEdited(int row, int column)
{
    if (m_filling || column != 0)
        return;
    const QString mmsi = m_shipGrid->item(row, 0)->text().trimmed();
    m_filling = true;
    m_shipGrid->item(row, 1)->setText(mmsi.isEmpty() ? QString() : decodeMmsi(mmsi).summary());
    m_filling = false;
}

void CrewWindow::openShipsFile()
{
    m_chooseFile(this, tr("Open ships file"), startFolder(), false, [this](const QString& path) {
        if (path.isEmpty())
            return;
        m_lastFolder = QFileInfo(path).absolutePath();
        const ShipsFile file = readShipsFile(path);
        // A refused file leaves the grid as it was, even when some of its lines were good. Its
        // folder is remembered all the same, so the next dialog opens there.
        if (!file.ok()) {
            Dialogs::warning(this, tr("Ships file %1: %2").arg(path, file.error));
            return;
        }
        setShips(file.ships);
    });
}

void CrewWindow::setUpdateFile(const QString& path)
{
    // The path is kept whatever the file holds; only the label depends on reading it, and shows
    // the bare file name when no version is found. A technician's choice is checked in
    // takeUpdateFile() before it gets here. An empty path means a run without an update.
    m_updateFile = path;
    if (path.isEmpty()) {
        m_updateLabel->setText(tr("No update file: the firmware stays as it is."));
        return;
    }
    QString version;
    QFile file(path);
    if (!updateFileProblem(path) && file.open(QIODevice::ReadOnly))
        version = readUpdatePreamble(file).version.value_or(QString());
    m_updateLabel->setText(version.isEmpty()
                               ? QFileInfo(path).fileName()
                               : tr("%1 (version %2)").arg(QFileInfo(path).fileName(), version));
}

void CrewWindow::chooseUpdateFile()
{
    // The dialog starts where the technician's files are, not where an installed demo file
    // lies.
    m_chooseFile(this, tr("Update file"), startFolder(), false,
                 [this](const QString& path) { takeUpdateFile(path); });
}

void CrewWindow::takeUpdateFile(const QString& path)
{
    if (path.isEmpty())
        return;
    m_lastFolder = QFileInfo(path).absolutePath();
    QFile file(path);
    std::optional<QString> problem = updateFileProblem(path);
    // The file is opened only when its path raised no problem, and an open that fails becomes the
    // problem itself. A refused file leaves the earlier choice in force.
    if (!problem)
        problem = file.open(QIODevice::ReadOnly) ? checkUpdateFile(file)
                                                 : std::optional<QString>(file.errorString());
    if (problem) {
        Dialogs::warning(this, tr("%1: %2").arg(path, *problem));
        return;
    }
    setUpdateFile(path);
}

void CrewWindow::setReportFile(const QString& path)
{
    m_reportEdit->setText(path);
}

QString CrewWindow::reportFile() const
{
    return m_reportEdit->text();
}

void CrewWindow::chooseReportFile()
{
    // Proposes the present file name in the start folder: with the report at /data/a.csv and
    // /home/crew as the last folder, the dialog suggests /home/crew/a.csv.
    m_chooseFile(this, tr("Report file"),
                 QDir(startFolder()).filePath(QFileInfo(reportFile()).fileName()), true,
                 [this](const QString& path) {
                     if (path.isEmpty())
                         return;
                     m_lastFolder = QFileInfo(path).absolutePath();
                     setReportFile(path);
                 });
}

void CrewWindow::setRecordFolder(const QString& path)
{
    // While this is empty, rowDone() writes no records and openRecord() uses the scratch folder.
    m_recordFolder = path;
    m_recordFolderEdit->setText(path);
}

void CrewWindow::chooseRecordFolder()
{
    askFolder(this, tr("Service record folder"),
              m_recordFolder.isEmpty() ? startFolder() : m_recordFolder,
              [this](const QString& path) {
                  if (path.isEmpty())
                      return;
                  m_lastFolder = path;
                  setRecordFolder(path);
              });
}

// ---- Lanes -------------------------------------------------------------------------------------

CrewLane& CrewWindow::addLane(const QString& name, const QString& device)
{
    CrewLane& lane = m_station.addLane(name, device);
    // The station has just appended the lane, so the row goes to the end as well: with two lanes
    // there before, the new one is index 2 in both. laneRow() and removePort() rely on this.
    const int row = m_lanes->rowCount();
    m_lanes->insertRow(row);
    m_lanes->setItem(row, 0, new QTableWidgetItem(name));
    m_lanes->setItem(row, 1, new QTableWidgetItem(lane.stateText()));
    growToContents(m_lanes, 0);
    growToContents(m_lanes, 1);
    auto* bar = new QProgressBar(m_lanes);
    bar->setRange(0, 100);
    bar->setValue(0);
    m_lanes->setCellWidget(row, 2, bar);
    m_progress[&lane] = bar;
    connect(&lane, &CrewLane::stateChanged, this, [this, &lane] { laneChanged(&lane); });
    connect(&lane, &CrewLane::progressChanged, bar, &QProgressBar::setValue);
    connect(&lane, &CrewLane::warned, this, &CrewWindow::tell);
    m_lanes->selectRow(row);
    // Comes after the connections, so that the row shows the lane's first change of state. Outside
    // a run it starts nothing, and the lane waits for start().
    m_station.startLane(lane);
    updateButtons();
    return lane;
}

bool CrewWindow::addDemoLane()
{
    // Every choice of the demo beacon is a simulated beacon of its own, with its own MMSI.
    auto demo = std::make_unique<DemoBeacon>();
    // Numbers count from 0 and names from 1: the first is number 0, "Demo beacon 1". removePort()
    // takes nothing out of m_demos, so a new beacon does not get the number of one whose lane was
    // removed.
    demo->setNumber(int(m_demos.size()));
    const QString device = demo->portName();
    if (device.isEmpty()) {
        Dialogs::warning(this, tr("The demo beacon could not be started."));
        return false;
    }
    const QString name = tr("Demo beacon %1").arg(m_demos.size() + 1);
    m_demos.push_back(std::move(demo));
    addLane(name, device);
    return true;
}

void CrewWindow::addPort()
{
    m_choosePort(this, [this](std::optional<QString> port, bool demo) {
        if (demo) {
            addDemoLane();
            return;
        }
        if (!port || port->isEmpty())
            return;
        addLane(*port, *port);
    });
}

int CrewWindow::laneRow(const CrewLane* lane) const
{
    // The index in the station is the row in the table; -1 means that the station does not have
    // the lane.
    const auto& lanes = m_station.lanes();
    for (std::size_t i = 0; i < lanes.size(); ++i) {
        if (lanes[i].get() == lane)
            return int(i);
    }
    return -1;
}

void CrewWindow::removePort()
{
    const int row = m_lanes->currentRow();
    if (row < 0 || row >= int(m_station.lanes().size()))
        return;
    CrewLane* lane = m_station.lanes()[std::size_t(row)].get();
    // The station would refuse to remove a running lane. Without this test its table row would be
    // gone all the same, and the rows below would stand for the wrong lanes.
    if (lane->isRunning())
        return;
    // The map and the table let go of the lane before removeLane() destroys it. Later lanes then
    // move up in both lists: with rows 0, 1 and 2, removing row 1 makes the last lane row 1.
    m_progress.erase(lane);
    m_lanes->removeRow(row);
    m_station.removeLane(lane);
    updateButtons();
}

void CrewWindow::laneChanged(CrewLane* lane)
{
    const int row = laneRow(lane);
    if (row < 0)
        return;
    m_lanes->item(row, 1)->setText(lane->stateText());
    growToContents(m_lanes, 1);
    updateButtons();
}

// ---- The run -----------------------------------------------------------------------------------

void CrewWindow::start()
{
    if (m_station.isRunning() || m_station.lanes().empty())
        return;
    // All eight slots are checked before a report is opened or a lane started; the first refusal
    // ends the attempt.
    const CrewRow::Ships list = ships();
    // A slot's rule, with the main window's text for it.
    for (int slot = 0; slot < 8; ++slot) {
        const QString& mmsi = list[std::size_t(slot)];
        QString checked;
        if (const JobReason refused = MmsiRules::checkShip(slot, mmsi, &checked);
            !refused.isEmpty()) {
            Dialogs::warning(this, refused.text());
            return;
        }
    }
    // The crew's list is questioned once, here, before the run; each beacon's own MMSI against
    // it once, by its lane.
    const QStringList doubts = MmsiRules::doubtsBeforeSave(QString(), list, false);
    if (doubts.isEmpty()) {
        startLanes(false);
        return;
    }
    // The lanes start from the answer, not from here. Only a yes sets force, which reaches each
    // lane with its work; a list without doubts starts with force off.
    Dialogs::ask(this,
                 doubts.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + tr("Start anyway?"),
                 Dialogs::applicationTitle(), false, [this](bool yes) {
                     if (yes)
                         startLanes(true);
                 });
}

QString CrewWindow::startFolder() const
{
    // The remembered folder may have been deleted or unplugged since, so it is tested each time.
    if (!m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir())
        return m_lastFolder;
    // A fresh account may have no documents folder yet: its home, never where the program was
    // started from.
    if (QFileInfo(documentsFolder()).isDir())
        return documentsFolder();
    return QDir::homePath();
}

void CrewWindow::startLanes(bool force)
{
    QString error;
    // A fresh account has no documents folder yet: the report's folder is made.
    const QFileInfo report(reportFile());
    // The folder must exist before the report can be opened, and the report must be open before a
    // lane delivers a row. If either step fails, no lane is started.
    if (!report.dir().exists() && !QDir().mkpath(report.absolutePath())) {
        Dialogs::warning(this, tr("The folder %1 for the report cannot be made.")
                                   .arg(QDir::toNativeSeparators(report.absolutePath())));
        return;
    }
    if (!m_station.openReport(reportFile(), &error)) {
        Dialogs::warning(this, error);
        return;
    }
    CrewLane::Work work;
    work.ships = ships();
    work.updateFile = m_updateFile;
    work.force = force;
    m_station.start(work);
    tell(tr("Crew run started. Ports: %1.").arg(m_station.lanes().size()));
    updateButtons();
}

void CrewWindow::stop()
{
    // Lanes may still be finishing when this returns; stationFinished() tells when the run is
    // over. No question is asked here, unlike in closeEvent().
    m_station.stop();
    updateButtons();
}

void CrewWindow::rowDone(CrewLane* lane, const CrewRow& row, bool written)
{
    Q_UNUSED(lane)
    m_results.prepend(row);
    // New rows go on top in both lists, so table row n is m_results[n]: after two beacons, the
    // second is 0 and the first is 1. openRecord() and saveRecord() find their row this way.
    m_resultsTable->insertRow(0);
    const QStringList cells{row.utc.toLocalTime().toString(QStringLiteral("HH:mm:ss")),
                            row.port,
                            row.ownMmsi,
                            row.firmwareBefore,
                            row.firmwareAfter,
                            HistoryEntry::resultTitle(row.ok() ? HistoryEntry::Result::Ok
                                                               : HistoryEntry::Result::Failed),
                            written ? row.reason.text()
                                    : tr("%1 (not in the report)").arg(row.reason.text())};
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells.at(column));
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        if (!row.ok())
            item->setForeground(Qt::red);
        m_resultsTable->setItem(0, column, item);
    }
    // Every column but the reason, which takes the rest of the line.
    for (int column = 0; column + 1 < cells.size(); ++column)
        growToContents(m_resultsTable, column);
    updateButtons();
    // A failed beacon gets its record too, as the result is not asked for here. A write error goes
    // to the status line, not to a message box, so nobody has to answer while the lanes work on.
    if (m_recordEach->isChecked() && !m_recordFolder.isEmpty()) {
        const QString pdf = QDir(m_recordFolder).filePath(recordFileName(row));
        QString error;
        if (!writeRecord(row, pdf, &error))
            tell(tr("The service record of beacon %1 could not be written: %2")
                     .arg(row.ownMmsi, error));
    }
}

void CrewWindow::stationFinished()
{
    const CrewStation::Counts& counts = m_station.counts();
    tell(tr("Beacons done: %1, failed: %2, skipped: %3.")
             .arg(counts.done)
             .arg(counts.failed)
             .arg(counts.skipped));
    updateButtons();
    if (m_closeWhenStopped) {
        // Cleared before the close, so that the end of a later run does not close the window.
        m_closeWhenStopped = false;
        // From the event loop: the lanes may have stopped inside the close that asked.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    }
}

void CrewWindow::tell(const QString& text)
{
    m_status->setText(text);
}

// ---- Service records ---------------------------------------------------------------------------

ServiceRecord CrewWindow::recordOf(int resultRow) const
{
    return crewServiceRecord(m_results.at(resultRow));
}

bool CrewWindow::writeRecord(const CrewRow& row, const QString& pdfPath, QString* error) const
{
    return writeServiceRecord(crewServiceRecord(row), pdfPath, error);
}

bool CrewWindow::openRecord(int resultRow)
{
    if (resultRow < 0 || resultRow >= m_results.size())
        return false;
    const CrewRow& row = m_results.at(resultRow);
    const QString folder = m_recordFolder.isEmpty() ? m_recordScratch.path() : m_recordFolder;
    const QString pdf = QDir(folder).filePath(recordFileName(row));
    QString error;
    if (!writeRecord(row, pdf, &error)) {
        Dialogs::warning(this, tr("The service record could not be written: %1").arg(error));
        return false;
    }
    // From here on the record is written, so the method returns true even when no program could
    // show it; the status line then names the path.
    if (!m_openRecord(QUrl::fromLocalFile(pdf)))
        tell(tr("No program to show PDF files was found. The service record of beacon %1 was "
                "written to %2.")
                 .arg(row.ownMmsi, QDir::toNativeSeparators(pdf)));
    return true;
}

void CrewWindow::saveRecord(int resultRow)
{
    if (resultRow < 0 || resultRow >= m_results.size())
        return;
    // The row as it is now: the answer may come after more rows have been done.
    const CrewRow row = m_results.at(resultRow);
    m_chooseFile(this, tr("Save service record"), QDir(startFolder()).filePath(recordFileName(row)),
                 true, [this, row](const QString& path) { saveRecordAs(row, path); });
}

void CrewWindow::saveRecordAs(const CrewRow& row, const QString& path)
{
    if (path.isEmpty())
        return;
    m_lastFolder = QFileInfo(path).absolutePath();
    QString error;
    if (!writeRecord(row, path, &error)) {
        Dialogs::warning(this, tr("The service record could not be written: %1").arg(error));
        return;
    }
    tell(tr("Service record of beacon %1 saved: %2 and %3")
             .arg(row.ownMmsi, QDir::toNativeSeparators(path),
                  QDir::toNativeSeparators(serviceRecordHtmlPath(path))));
}

// ---- Closing -----------------------------------------------------------------------------------

void CrewWindow::closeEvent(QCloseEvent* event)
{
    if (!m_station.isRunning()) {
        event->accept();
        return;
    }
    // The station and its lanes live in this window, so it stays until the run is over.
    // stationFinished() then closes it again, and that close passes the test above.
    event->ignore();
    // A second close must not ask again while the question is open, and after a yes it has only to
    // wait for the lanes.
    if (m_askingToStop || m_closeWhenStopped)
        return;
    if (!m_station.isBusy()) {
        // No beacon is being written, so no question is needed. The flag is set before stop(),
        // because stop() can emit finished() before it returns, and stationFinished() would then
        // miss it.
        m_closeWhenStopped = true;
        m_station.stop();
        return;
    }
    m_askingToStop = true;
    Dialogs::ask(this, stopQuestion(), Dialogs::applicationTitle(), false, [this](bool yes) {
        // Reset for either answer, so that after a no the next close asks again.
        m_askingToStop = false;
        if (!yes)
            return;
        m_closeWhenStopped = true;
        m_station.stop();
    });
}

void CrewWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

void CrewWindow::hideEvent(QHideEvent* event)
{
    // Closing a window hides it too, so its geometry is stored in both cases.
    WindowSettings::storeGeometry(*this, WindowSettings::CrewWindowKey);
    QWidget::hideEvent(event);
}
