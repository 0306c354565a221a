/*
 * Searches a service history for beacons, lists them a page at a time, shows the chosen beacon's
 * jobs, and writes a record or a CSV file from them. The reader answers by signal, so asking and
 * showing are separate steps: search() and beaconChosen() store the number of their request, and
 * the on…Found() slots drop an answer with another number. A first page of beacons leads on to a
 * timeline request, because showBeacons() chooses a row and then calls beaconChosen(). An export
 * keeps its own request number, where 0 means that none is running; the export button and the
 * export slots go by it.
 */
#include "historywindow/HistoryWindow.h"

#include "history/HistoryReader.h"
#include "files/OutputFile.h"
#include "history/HistoryChange.h"
#include "history/HistoryExport.h"
#include "record/ServiceRecordHistory.h"
#include "widgets/FileDialogs.h"
#include "widgets/MessageBoxes.h"
#include "widgets/WindowSettings.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A search waits this long after the last key typed, so that a number typed digit by digit is
// searched once.
constexpr int TypingPauseMs = 300;
// The next page of beacons is asked for when fewer than this many rows are below the view.
constexpr int RowsLeftBeforeFetch = 20;

enum BeaconColumn {
    BeaconMmsi,
    BeaconFirmware,
    BeaconSerial,
    BeaconLastJob,
    BeaconResult,
    BeaconTime
};
enum TimelineColumn {
    TimelineTime,
    TimelineJob,
    TimelineResult,
    TimelineChanges,
    TimelineReason,
    TimelineBench,
    TimelineTechnician,
    TimelinePort,
};

// The text itself names no zone, so a time is converted to UTC first: 14:05 at two hours ahead of
// UTC is shown as 12:05:00. The column headings say UTC to match.
QString timeText(const QDateTime& utc)
{
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The firmware a job left behind counts before the one it found: a job from 1.2 to 1.3 gives 1.3,
// a job with no firmware afterwards gives the earlier one. With neither the cell stays empty.
QString firmwareOf(const HistoryEntry& entry)
{
    return entry.firmwareAfter.isEmpty() ? entry.firmwareBefore : entry.firmwareAfter;
}

// The serial number in the device data wins; the one in the configuration stands in when there is
// no device data or its number is empty. With neither the result is empty.
QString serialOf(const HistoryEntry& entry)
{
    if (entry.device && !entry.device->serialNumber.isEmpty())
        return entry.device->serialNumber;
    return entry.configuration ? entry.configuration->serialNumber : QString();
}

QString changesText(const HistoryEntry& entry)
{
    // An empty side of a change is written as "free", so a slot filled with 211999999 reads "free
    // → 211999999". The three values go into one arg() call, which fills the places in a single
    // pass: a stored value that itself contains "%2" stays as it is.
    QStringList parts;
    for (const HistoryChange& change : HistoryChange::of(entry)) {
        parts.append(HistoryWindow::tr("%1: %2 → %3")
                         .arg(change.what,
                              change.before.isEmpty() ? HistoryWindow::tr("free") : change.before,
                              change.after.isEmpty() ? HistoryWindow::tr("free") : change.after));
    }
    return parts.join(QStringLiteral("; "));
}

// A read-only row of texts.
void setRow(QTableWidget* grid, int row, const QStringList& texts)
{
    // The position in the list is the column, so callers must pass the texts in the order of the
    // grid's headings. setItem() hands the item to the table, which deletes the one that was in
    // the cell before.
    for (int column = 0; column < texts.size(); ++column) {
        auto* item = new QTableWidgetItem(texts.at(column));
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        // A column can be narrower than its text; the tooltip shows the whole of it.
        item->setToolTip(texts.at(column));
        grid->setItem(row, column, item);
    }
}

QTableWidget* grid(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* table = new QTableWidget(0, int(headers.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setHorizontalHeaderLabels(headers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    // Tab would otherwise move from cell to cell and keep the keyboard inside the table; the tab
    // order set in arrangeControls() needs it to leave.
    table->setTabKeyNavigation(false);
    return table;
}

} // namespace

HistoryWindow::HistoryWindow(QWidget* parent)
    : QDialog(parent),
      m_chooseRecordFile([](QWidget* owner, const QString& suggested, PathAnswer answered) {
          askSaveFileName(owner, tr("Save service record"), suggested, tr("PDF (*.pdf)"),
                          std::move(answered));
      }),
      m_chooseCsvFile([](QWidget* owner, const QString& suggested, PathAnswer answered) {
          askSaveFileName(owner, tr("Export CSV"), suggested, tr("CSV (*.csv)"),
                          std::move(answered));
      })
{
    setObjectName(QStringLiteral("Form_History"));
    setWindowTitle(tr("Service history"));
    setModal(false);
    // The controls must exist before the connections below and before setReader(), which use their
    // pointers unchecked.
    createControls();
    arrangeControls();
    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPauseMs);
    connect(&m_typingPause, &QTimer::timeout, this, &HistoryWindow::search);
    connect(m_searchEdit, &QLineEdit::textEdited, this, [this] { m_typingPause.start(); });
    connect(m_searchEdit, &QLineEdit::returnPressed, this, &HistoryWindow::search);
    connect(m_searchButton, &QPushButton::clicked, this, &HistoryWindow::search);
    connect(m_beaconGrid, &QTableWidget::itemSelectionChanged, this, &HistoryWindow::beaconChosen);
    connect(m_beaconGrid->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &HistoryWindow::fetchMoreBeacons);
    // Rows added to a list that stays at its top, or a change of the view's height, alter the
    // scroll bar's range but not its value. Without this connection a list too short to scroll
    // would have no way to ask for its next page when it is laid out.
    connect(m_beaconGrid->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &HistoryWindow::fetchMoreBeacons);
    connect(m_recordButton, &QPushButton::clicked, this, &HistoryWindow::saveServiceRecord);
    // One button starts and cancels: a request number other than 0 means an export is running.
    // This relies on the reader never giving out 0 as a number.
    connect(m_exportButton, &QPushButton::clicked, this, [this] {
        if (m_exportRequest != 0)
            cancelExport();
        else
            exportCsv();
    });
    // reject() ends in done(), so this button also stops an export and stores the geometry.
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 560);
    // Comes after resize(), so that a stored geometry replaces the default size.
    WindowSettings::restoreGeometry(*this, WindowKey);
    setReader(nullptr);
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::createControls()
{
    m_searchEdit = new QLineEdit(this);
    m_searchEdit->setObjectName(QStringLiteral("Edit_HistorySearch"));
    m_searchEdit->setPlaceholderText(tr("Own MMSI, ship MMSI, serial number or firmware version"));
    m_searchEdit->setClearButtonEnabled(true);
    m_searchButton = new QPushButton(tr("&Search"), this);
    m_searchButton->setObjectName(QStringLiteral("Button_HistorySearch"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the search
    // field would then also press one of them. That is why each button here turns it off.
    m_searchButton->setAutoDefault(false);

    // The headings stand in the order in which showBeacons() lists its texts; change both
    // together. The same holds for the timeline's headings and showTimeline().
    m_beaconGrid = grid(this, "Grid_HistoryBeacons",
                        {tr("Own MMSI"), tr("Firmware"), tr("Serial number"), tr("Last job"),
                         tr("Result"), tr("UTC time")});
    m_timelineGrid = grid(this, "Grid_HistoryTimeline",
                          {tr("UTC time"), tr("Job"), tr("Result"), tr("What changed"),
                           tr("Reason"), tr("Bench"), tr("Technician"), tr("Port")});

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Label_HistoryStatus"));
    // A database's message may quote what was typed or stored: shown as text, never as markup.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_recordButton = new QPushButton(tr("Save service &record…"), this);
    m_recordButton->setObjectName(QStringLiteral("Button_HistorySaveRecord"));
    m_recordButton->setAutoDefault(false);
    m_exportButton = new QPushButton(tr("&Export CSV…"), this);
    m_exportButton->setObjectName(QStringLiteral("Button_HistoryExportCsv"));
    m_exportButton->setAutoDefault(false);
    m_closeButton = new QPushButton(tr("&Close"), this);
    m_closeButton->setObjectName(QStringLiteral("Button_HistoryClose"));
    m_closeButton->setAutoDefault(false);
}

void HistoryWindow::arrangeControls()
{
    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(tr("Find &beacon:"), this);
    searchLabel->setBuddy(m_searchEdit);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_searchEdit, 1);
    searchRow->addWidget(m_searchButton);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("Splitter_History"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(m_beaconGrid);
    splitter->addWidget(m_timelineGrid);
    splitter->setStretchFactor(1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(m_recordButton);
    buttons->addWidget(m_exportButton);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // The keyboard goes as the eye does: the search, its beacons, their timeline, the buttons.
    setTabOrder(m_searchEdit, m_searchButton);
    setTabOrder(m_searchButton, m_beaconGrid);
    setTabOrder(m_beaconGrid, m_timelineGrid);
    setTabOrder(m_timelineGrid, m_recordButton);
    setTabOrder(m_recordButton, m_exportButton);
    setTabOrder(m_exportButton, m_closeButton);
}

// The window does not own the reader. The earlier one must still exist when it is replaced, since
// it is disconnected here; that also keeps its late answers out and prevents double connections
// when the same reader is set again.
void HistoryWindow::setReader(HistoryReader* reader)
{
    if (m_reader)
        disconnect(m_reader, nullptr, this, nullptr);
    m_reader = reader;
    const bool usable = reader != nullptr;
    m_searchEdit->setEnabled(usable);
    m_searchButton->setEnabled(usable);
    m_exportButton->setEnabled(usable);
    // Stays off until showTimeline() has jobs to save.
    m_recordButton->setEnabled(false);
    if (!reader) {
        showStatus(tr("There is no service history in this run."));
        return;
    }
    connect(reader, &HistoryReader::beaconsFound, this, &HistoryWindow::onBeaconsFound);
    connect(reader, &HistoryReader::timelineFound, this, &HistoryWindow::onTimelineFound);
    connect(reader, &HistoryReader::exportProgress, this, &HistoryWindow::onExportProgress);
    connect(reader, &HistoryReader::exportFinished, this, &HistoryWindow::onExportFinished);
    connect(reader, &HistoryReader::exportFailed, this, &HistoryWindow::onExportFailed);
    showStatus(QString());
}

void HistoryWindow::showHistory()
{
    // Shown before searching, because fetchMoreBeacons() does nothing while the list is hidden.
    // The search runs at each call, so jobs stored since the last time appear.
    show();
    raise();
    activateWindow();
    m_searchEdit->setFocus();
    search();
}

// Only the text is filled in, without surrounding spaces. The page limit is added by search()
// alone, so an export is not held to one page.
HistoryQuery HistoryWindow::currentQuery() const
{
    HistoryQuery query;
    query.anyOf = m_searchEdit->text().trimmed();
    return query;
}

void HistoryWindow::search()
{
    // Enter or the button may come within the typing pause; a timer left running would repeat the
    // same search.
    m_typingPause.stop();
    if (!m_reader)
        return;
    // Kept for the further pages, which must continue this search even if the field's text has
    // changed by then.
    m_beaconsQuery = currentQuery();
    m_beaconsQuery.limit = BeaconPage;
    // The next answer accepted must replace the list, even if a further page was on its way; that
    // page's number is outdated by the new request.
    m_fetchingBeacons = false;
    m_beaconsRequest = m_reader->findBeacons(m_beaconsQuery);
    showStatus(tr("Searching…"));
}

void HistoryWindow::fetchMoreBeacons()
{
    // A hidden list has no view to fill yet: it asks once it is shown and laid out.
    if (!m_reader || !m_moreBeacons || m_fetchingBeacons || m_beacons.isEmpty() ||
        !m_beaconGrid->isVisible())
        return;
    // The rows under the last one in view (all of them when the view is not filled), from the
    // header, which knows the rows at once (the scroll bar learns of them later).
    const int lastInView = m_beaconGrid->rowAt(m_beaconGrid->viewport()->height() - 1);
    // With 100 rows and row 79 last in view, 100 - 1 - 79 = 20 rows are below and nothing is
    // asked; at row 80 there are 19 and the next page is fetched.
    const int rowsBelow = lastInView < 0 ? 0 : m_beaconGrid->rowCount() - 1 - lastInView;
    if (rowsBelow >= RowsLeftBeforeFetch)
        return;
    HistoryQuery next = m_beaconsQuery;
    // The page is asked for by the last listed entry's time and id, not by a row count, so beacons
    // newly added at the top do not shift it. The id tells entries with the same time apart.
    next.after = HistoryPosition{m_beacons.last().utc, m_beacons.last().id};
    m_fetchingBeacons = true;
    m_beaconsRequest = m_reader->findBeacons(next);
}

void HistoryWindow::onBeaconsFound(int request, const QList<HistoryEntry>& beacons,
                                   const QString& error)
{
    if (request != m_beaconsRequest)
        return; // a newer search is under way
    // Read before the flag is cleared: it decides whether this answer is added to the list or
    // replaces it.
    const bool nextPage = m_fetchingBeacons;
    m_fetchingBeacons = false;
    if (!error.isEmpty()) {
        // Stops the asking after a failure; otherwise each scroll would repeat the failing
        // request. The beacons already listed stay.
        m_moreBeacons = false;
        showStatus(error);
        if (!nextPage)
            Q_EMIT searched();
        return;
    }
    // A full page only suggests more. With exactly 200 matches the second page is full too, a
    // third is asked for and comes back empty, and the count then reads 200 without the hint to
    // scroll.
    m_moreBeacons = beacons.size() >= BeaconPage;
    // A further page is asked for only when the list has rows, so here 0 always means a first
    // page; showBeacons() relies on that.
    const qsizetype firstNew = nextPage ? m_beacons.size() : 0;
    if (nextPage)
        m_beacons += beacons;
    else
        m_beacons = beacons;
    showBeacons(firstNew);
    showBeaconCount();
    if (!nextPage)
        Q_EMIT searched();
    // A list that does not fill its view yet asks for more at once.
    fetchMoreBeacons();
}

void HistoryWindow::showBeaconCount()
{
    if (m_moreBeacons)
        showStatus(tr("Beacons found: the newest %1; scroll for more.").arg(m_beacons.size()));
    else
        showStatus(tr("Beacons found: %1.").arg(m_beacons.size()));
}

void HistoryWindow::showBeacons(qsizetype firstNew)
{
    // Filling and selecting would otherwise emit itemSelectionChanged and ask for timelines on the
    // way. beaconChosen() is called once by hand at the end instead.
    const QSignalBlocker quiet(m_beaconGrid);
    if (firstNew == 0)
        m_beaconGrid->clearContents();
    m_beaconGrid->setRowCount(int(m_beacons.size()));
    for (int row = int(firstNew); row < m_beacons.size(); ++row) {
        const HistoryEntry& last = m_beacons.at(row);
        setRow(m_beaconGrid, row,
               {last.beaconMmsi(), firmwareOf(last), serialOf(last),
                HistoryEntry::jobTitle(last.job), HistoryEntry::resultTitle(last.result),
                timeText(last.utc)});
    }
    if (firstNew > 0)
        return; // a further page: the choice stays as it is
    // Done for a first page only, so the columns do not change width while the user scrolls.
    m_beaconGrid->resizeColumnsToContents();
    // The beacon shown before stays chosen when it is still found; else the first one is.
    int chosen = 0;
    // The list holds just the first page here: a beacon that would come on a later page counts as
    // not found, and row 0 is chosen.
    for (int row = 0; row < m_beacons.size(); ++row) {
        if (m_beacons.at(row).beaconMmsi() == m_timelineMmsi)
            chosen = row;
    }
    if (m_beacons.isEmpty()) {
        m_timeline.clear();
        m_timelineMmsi.clear();
        showTimeline();
        return;
    }
    m_beaconGrid->selectRow(chosen);
    // Called even when the same beacon stays chosen, so its timeline is read again and shows new
    // jobs.
    beaconChosen();
}

void HistoryWindow::beaconChosen()
{
    // The row is -1 when there is no current cell. The timeline shown before stays until the
    // answer comes; moving quickly through the list leaves only the last request's number valid.
    const int row = m_beaconGrid->currentRow();
    if (!m_reader || row < 0 || row >= m_beacons.size())
        return;
    m_timelineMmsi = m_beacons.at(row).beaconMmsi();
    m_timelineRequest = m_reader->findTimeline(m_timelineMmsi);
}

void HistoryWindow::onTimelineFound(int request, const QList<HistoryEntry>& entries,
                                    const QString& error)
{
    if (request != m_timelineRequest)
        return;
    if (!error.isEmpty())
        showStatus(error);
    // Taken over after an error as well, so that the previous beacon's jobs are not left standing
    // under the new choice.
    m_timeline = entries;
    showTimeline();
    Q_EMIT timelineShown();
}

void HistoryWindow::showTimeline()
{
    m_timelineGrid->clearContents();
    m_timelineGrid->setRowCount(int(m_timeline.size()));
    for (int row = 0; row < m_timeline.size(); ++row) {
        const HistoryEntry& entry = m_timeline.at(row);
        setRow(m_timelineGrid, row,
               {timeText(entry.utc), HistoryEntry::jobTitle(entry.job),
                HistoryEntry::resultTitle(entry.result), changesText(entry), entry.reason.text(),
                entry.bench, entry.technician, entry.port});
    }
    m_timelineGrid->resizeColumnsToContents();
    m_recordButton->setEnabled(!m_timeline.isEmpty());
}

void HistoryWindow::saveServiceRecord()
{
    if (m_timeline.isEmpty())
        return;
    // The record is built before the dialog opens and copied into the callback, so choosing
    // another beacon meanwhile does not change what is saved.
    const ServiceRecord record = ServiceRecordHistory::fromTimeline(m_timeline);
    // The dialogs start in the user's documents, whatever folder the program was started in.
    const QString suggested =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
        QStringLiteral("/service-record-%1-%2.pdf")
            .arg(record.ownMmsi.isEmpty() ? QStringLiteral("beacon") : record.ownMmsi,
                 record.createdUtc.toString(QStringLiteral("yyyyMMdd-HHmm")));
    m_chooseRecordFile(this, suggested, [this, record](const QString& path) {
        if (!path.isEmpty())
            saveServiceRecordAs(record, path);
    });
}

void HistoryWindow::saveServiceRecordAs(const ServiceRecord& record, const QString& path)
{
    QString error;
    if (!writeServiceRecord(record, path, &error)) {
        writeFailed(error);
        return;
    }
    showStatus(tr("Service record saved: %1").arg(path));
    Q_EMIT fileWritten(path);
}

void HistoryWindow::exportCsv()
{
    if (!m_reader || m_exportRequest != 0)
        return;
    m_chooseCsvFile(this,
                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                        QStringLiteral("/service-history.csv"),
                    [this](const QString& path) {
                        if (!path.isEmpty())
                            exportCsvTo(path);
                    });
}

// The conditions of exportCsv() are checked again because the answer comes later: the reader may
// be gone or another export may have started.
void HistoryWindow::exportCsvTo(const QString& path)
{
    // The search may have changed while the file dialog was open: the export takes the one
    // shown when the technician picked the file.
    if (!m_reader || m_exportRequest != 0)
        return;
    // A device or a pipe chosen as the file is never replaced by one.
    if (const std::optional<QString> problem = outputFileProblem(path)) {
        writeFailed(*problem);
        return;
    }
    // Kept because the reader's closing signals carry the request number but not the path, which
    // the messages need.
    m_exportPath = path;
    m_exportRequest = m_reader->exportCsv(currentQuery(), path);
    m_exportButton->setText(tr("Cancel e&xport"));
    showStatus(tr("Exporting…"));
}

void HistoryWindow::cancelExport()
{
    if (!m_reader || m_exportRequest == 0)
        return;
    // exportEnded() sets the number to 0, so progress or a result still on its way no longer
    // matches and cannot overwrite the message below. Without an export the method returns early
    // and leaves the status line alone.
    m_reader->cancelExport();
    exportEnded();
    showStatus(tr("Export cancelled: no file was written."));
}

void HistoryWindow::onExportProgress(int request, qint64 rows)
{
    if (request == m_exportRequest)
        showStatus(tr("Exporting… %1 jobs written.").arg(rows));
}

void HistoryWindow::onExportFinished(int request, qint64 rows)
{
    if (request != m_exportRequest)
        return;
    // The state is reset before fileWritten() is emitted, so a slot connected to it can start the
    // next export.
    exportEnded();
    showStatus(tr("Jobs exported to %1: %2.").arg(m_exportPath).arg(rows));
    Q_EMIT fileWritten(m_exportPath);
}

void HistoryWindow::onExportFailed(int request, const QString& reason, bool fileFault)
{
    if (request != m_exportRequest)
        return;
    exportEnded();
    // Only a fault of the file names the path; otherwise the reason is shown alone, as when the
    // history could not be read.
    writeFailed(fileFault ? tr("%1 could not be written: %2").arg(m_exportPath, reason) : reason);
}

// The number and the label change together, since the button's click goes by the number and must
// do what its label says.
void HistoryWindow::exportEnded()
{
    m_exportRequest = 0;
    m_exportButton->setText(tr("&Export CSV…"));
}

// The common end of a failed record and a failed export: the reason stays in the status line after
// the message box is closed.
void HistoryWindow::writeFailed(const QString& reason)
{
    showStatus(reason);
    Dialogs::messageBox(this, reason, tr("Error"), QMessageBox::Critical);
    Q_EMIT fileFailed(reason);
}

void HistoryWindow::showStatus(const QString& text)
{
    m_status->setText(text);
}

// Close button, Escape and the window's own close control all arrive here through reject(). The
// geometry is stored before QDialog::done() hides the window.
void HistoryWindow::done(int result)
{
    // An export is part of the window's work: closing the window stops it.
    cancelExport();
    WindowSettings::storeGeometry(*this, WindowKey);
    QDialog::done(result);
}
