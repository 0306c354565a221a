#pragma once
// "Crew programming": the same ships list into a whole crew's beacons, on several ports at
// once. The technician fills the eight ship cells (from the main window, by hand or from a
// ships file), may choose an update file, adds a lane per port ("Add port…", the port dialog;
// each "Demo beacon (simulated)" is a simulated beacon of its own), and presses Start. Each
// lane shows its state and progress; each beacon done adds a row to the results (newest first)
// and to the report, and double-clicking a row opens that beacon's service record.
//
// The window binds a CrewStation (core/) to widgets and never waits: the questions are
// window-modal boxes opened with open(), the port dialog too.

#include "crew/CrewStation.h"

#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class DemoBeacon;
class HistoryRecorder;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
struct ServiceRecord;

class CrewWindow : public QWidget {
    Q_OBJECT

public:
    explicit CrewWindow(QWidget* parent = nullptr);
    ~CrewWindow() override;

    // The ship cells, as the main window's grid holds them.
    void setShips(const CrewRow::Ships& ships);
    CrewRow::Ships ships() const;
    // Where each row is recorded in the service history; null: nowhere.
    void setHistoryRecorder(HistoryRecorder* recorder);

    // "Add port…": asks for a port, then calls back with its name (nothing: cancelled) and
    // whether the demo beacon was chosen. Replaceable for tests.
    using PortChooser = std::function<void(
        QWidget* parent, std::function<void(std::optional<QString> port, bool demo)> chosen)>;
    void setPortChooser(PortChooser chooser) { m_choosePort = std::move(chooser); }
    // Asks for a file to open or save; the answer (empty: cancelled) comes from the event
    // loop. Replaceable for tests.
    using FileChooser =
        std::function<void(QWidget* parent, const QString& caption, const QString& suggested,
                           bool save, std::function<void(const QString& path)> answered)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }
    // Opens a written service record in the desktop's PDF viewer: false when none opened it.
    // Replaceable for tests.
    using RecordOpener = std::function<bool(const QUrl& url)>;
    void setRecordOpener(RecordOpener opener) { m_openRecord = std::move(opener); }

    // A lane for the port `name` (opening `device`); what "Add port…" does once chosen.
    CrewLane& addLane(const QString& name, const QString& device);
    // What "Add port…" does for the demo beacon: a simulated beacon of its own.
    bool addDemoLane();
    void setReportFile(const QString& path);
    QString reportFile() const;
    void setUpdateFile(const QString& path);
    // Where each beacon's service record goes with "Service record for each beacon".
    void setRecordFolder(const QString& path);

    // "Start": the ships are checked and questioned once; then every lane starts.
    void start();
    // "Stop": every lane stops (a beacon in the middle gets its row) and closes its port.
    void stop();

    CrewStation& station() { return m_station; }
    // The service record of a result row (0 is the newest), as double-clicking it writes it.
    ServiceRecord recordOf(int resultRow) const;
    // Writes the record of a result row and opens it; false (the reason told) when it cannot
    // be written. Without a PDF viewer the window says where the file is.
    bool openRecord(int resultRow);
    // "Save service record…": the record of a result row, once more, where the technician
    // chooses; a record that cannot be written is told why.
    void saveRecord(int resultRow);
    // Where the next file dialog starts: the folder of the last file chosen, else the user's
    // documents (their home while there is no documents folder).
    QString startFolder() const;

    // The question asked before closing while a lane writes to a beacon.
    static QString stopQuestion();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void createControls();
    QWidget* createShipsBox();
    QWidget* createFilesBox();
    QWidget* createLanesBox();
    QWidget* createResultsBox();
    void openShipsFile();
    void chooseUpdateFile();
    // The update file chosen: checked, then taken.
    void takeUpdateFile(const QString& path);
    void saveRecordAs(const CrewRow& row, const QString& path);
    void chooseReportFile();
    void chooseRecordFolder();
    void addPort();
    void removePort();
    void shipEdited(int row, int column);
    void laneChanged(CrewLane* lane);
    void rowDone(CrewLane* lane, const CrewRow& row, bool written);
    void startLanes(bool force);
    void stationFinished();
    void updateButtons();
    void tell(const QString& text);
    int laneRow(const CrewLane* lane) const;
    bool writeRecord(const CrewRow& row, const QString& pdfPath, QString* error) const;

    CrewStation m_station;
    std::vector<std::unique_ptr<DemoBeacon>> m_demos;
    std::map<const CrewLane*, QProgressBar*> m_progress;
    QList<CrewRow> m_results; // newest first, as the table shows them
    HistoryRecorder* m_recorder = nullptr;
    QString m_updateFile;
    QString m_recordFolder;
    // The folder of the last file the technician chose; empty: none yet.
    QString m_lastFolder;
    QTemporaryDir m_recordScratch;
    bool m_filling = false;
    bool m_closeWhenStopped = false;
    bool m_askingToStop = false;

    PortChooser m_choosePort;
    FileChooser m_chooseFile;
    RecordOpener m_openRecord;

    QTableWidget* m_shipGrid = nullptr;
    QPushButton* m_openShipsButton = nullptr;
    QLabel* m_updateLabel = nullptr;
    QPushButton* m_updateButton = nullptr;
    QLineEdit* m_reportEdit = nullptr;
    QPushButton* m_reportButton = nullptr;
    QCheckBox* m_recordEach = nullptr;
    QLineEdit* m_recordFolderEdit = nullptr;
    QPushButton* m_recordFolderButton = nullptr;
    QTableWidget* m_lanes = nullptr;
    QPushButton* m_addPortButton = nullptr;
    QPushButton* m_removePortButton = nullptr;
    QTableWidget* m_resultsTable = nullptr;
    QPushButton* m_saveRecordButton = nullptr;
    QAction* m_saveRecordAction = nullptr;
    QPushButton* m_startButton = nullptr;
    QPushButton* m_stopButton = nullptr;
    QLabel* m_status = nullptr;
};
