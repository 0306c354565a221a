#pragma once
// File -> "Service history…": what the service history knows of the beacons. One search field
// (an own MMSI, a ship MMSI, a serial number or a firmware version), the matching beacons with
// their last job, and the chosen beacon's timeline, newest first, with what each job changed.
// "Save service record…" writes the chosen beacon's record with all its jobs from the history;
// "Export CSV…" writes the jobs that match the search.
//
// Every read runs on the history reader's thread: the window asks and stays usable, and takes
// the answer to its latest question only. The list of beacons holds a page of the newest at
// first and asks for the next page as it is scrolled to its end, so that opening the window
// over years of jobs reads no more than it shows. The export is written by the reader a page at
// a time; the status line counts its rows, and the export button cancels it meanwhile.

#include "history/HistoryEntry.h"
#include "history/HistoryQuery.h"

#include <QDialog>
#include <QList>
#include <QTimer>

#include <functional>

class HistoryReader;
struct ServiceRecord;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class HistoryWindow : public QDialog {
    Q_OBJECT

public:
    static constexpr char WindowKey[] = "HistoryWindow";

    explicit HistoryWindow(QWidget* parent = nullptr);
    ~HistoryWindow() override;

    // Where the window reads; null: there is no history in this run.
    void setReader(HistoryReader* reader);

    // Shows the window (not modal) and searches with what the field holds.
    void showHistory();
    // Searches at once with the field's text.
    void search();
    // "Save service record…" for the chosen beacon; "Export CSV…" for the search's jobs.
    void saveServiceRecord();
    void exportCsv();
    // Stops the export under way: no file is written.
    void cancelExport();

    // Ask where a file goes; the answer (empty: cancelled) comes from the event loop.
    // Replaceable for tests.
    using FileChooser = std::function<void(QWidget*, const QString& suggested,
                                           std::function<void(const QString& path)> answered)>;
    void setRecordFileChooser(FileChooser chooser) { m_chooseRecordFile = std::move(chooser); }
    void setCsvFileChooser(FileChooser chooser) { m_chooseCsvFile = std::move(chooser); }

    // What is shown, for tests.
    const QList<HistoryEntry>& beacons() const { return m_beacons; }
    const QList<HistoryEntry>& timeline() const { return m_timeline; }
    // The beacons read at a time.
    static constexpr int BeaconPage = 100;

Q_SIGNALS:
    // A search's answer is shown (its beacons, or its failure in the status line).
    void searched();
    // The chosen beacon's timeline is shown.
    void timelineShown();
    // A service record or a CSV file was written (its path), or could not be (the reason).
    void fileWritten(const QString& path);
    void fileFailed(const QString& reason);

protected:
    void done(int result) override;

private:
    void saveServiceRecordAs(const ServiceRecord& record, const QString& path);
    void exportCsvTo(const QString& path);

    void createControls();
    void arrangeControls();
    HistoryQuery currentQuery() const;
    void onBeaconsFound(int request, const QList<HistoryEntry>& beacons, const QString& error);
    void onTimelineFound(int request, const QList<HistoryEntry>& entries, const QString& error);
    void onExportProgress(int request, qint64 rows);
    void onExportFinished(int request, qint64 rows);
    void onExportFailed(int request, const QString& reason, bool fileFault);
    void exportEnded();
    // Asks for the next page of beacons when the list is scrolled near its end.
    void fetchMoreBeacons();
    void beaconChosen();
    void showBeacons(qsizetype firstNew);
    void showBeaconCount();
    void showTimeline();
    void showStatus(const QString& text);
    void writeFailed(const QString& reason);

    HistoryReader* m_reader = nullptr;
    QTimer m_typingPause;
    int m_beaconsRequest = 0;
    HistoryQuery m_beaconsQuery; // the search whose beacons are listed
    bool m_moreBeacons = false;  // the last page was full: there may be more
    bool m_fetchingBeacons = false;
    int m_timelineRequest = 0;
    int m_exportRequest = 0;
    QString m_exportPath;
    QList<HistoryEntry> m_beacons;
    QList<HistoryEntry> m_timeline;
    QString m_timelineMmsi;
    FileChooser m_chooseRecordFile;
    FileChooser m_chooseCsvFile;

    // Controls (parented to the window); tests find them by their object names.
    QLineEdit* m_searchEdit = nullptr;      // "Edit_HistorySearch"
    QPushButton* m_searchButton = nullptr;  // "Button_HistorySearch"
    QTableWidget* m_beaconGrid = nullptr;   // "Grid_HistoryBeacons"
    QTableWidget* m_timelineGrid = nullptr; // "Grid_HistoryTimeline"
    QLabel* m_status = nullptr;             // "Label_HistoryStatus"
    QPushButton* m_recordButton = nullptr;  // "Button_HistorySaveRecord"
    QPushButton* m_exportButton = nullptr;  // "Button_HistoryExportCsv"
    QPushButton* m_closeButton = nullptr;   // "Button_HistoryClose"
};
