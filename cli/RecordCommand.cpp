// record: a service record of the beacon on the port, as a PDF with the same content in HTML.
#include "cli/RecordCommand.h"

#include "cli/BeaconReading.h"
#include "cli/CommandOptions.h"
#include "files/OutputFile.h"
#include "history/HistoryConnection.h"
#include "history/HistoryRecorder.h"
#include "history/HistorySearch.h"
#include "record/ServiceRecordHistory.h"

#include <QCoreApplication>
#include <QSysInfo>

// Runs the checks that need no beacon first, then opens the line, fills in what is known without
// asking, and starts a load. The rest follows from signals: loadEnded(), with --device-info also
// deviceInformationEnded(), then writeRecord().
void RecordCommand::start()
{
    // Where the record goes is checked before the beacon is asked anything: a device or a pipe
    // is never written to, nor replaced by a file.
    for (const QString& path : {m_options.out, serviceRecordHtmlPath(m_options.out)}) {
        if (const std::optional<QString> problem = outputFileProblem(path)) {
            m_console.message(*problem);
            finish(ExitCode::BadInput);
            return;
        }
    }
    // Admission is settled before the line is opened, so a refusal costs no traffic with the
    // beacon. Without --device-info it is not asked for.
    if (m_options.deviceInfo && !admitted()) {
        finish(ExitCode::BadInput);
        return;
    }
    if (!openLine())
        return;
    m_record.toolVersion = QStringLiteral(ORVALO_VERSION);
    m_record.port = m_options.port;
    m_record.bench = QSysInfo::machineHostName();
    m_record.technician = technician();

    // The scan belongs to the line's session; this pointer is only borrowed. It stays null until
    // the line is open, which is what interrupted() and lineLost() test for.
    m_scan = &m_line.session().scan();
    connect(m_scan, &MmsiScan::logLine, this,
            [this](const QString& text) { m_console.detail(text); });
    // Connected before startLoad(), so that even a load ending at once would reach loadEnded().
    connect(m_scan, &MmsiScan::finished, this, &RecordCommand::loadEnded);
    m_line.session().startLoad(m_prompts);
}

// Stops whichever job is running and leaves finish() to that job's end handler. With no job
// running no handler would follow, so the command finishes here.
void RecordCommand::interrupted()
{
    // Set before stop(), because the end handlers read it to tell a user's interruption from a
    // lost line, and stop() may bring them on at once.
    m_interrupted = true;
    if (m_scan && m_scan->isRunning())
        m_scan->stop();
    else if (m_session && m_session->isRunning())
        m_session->stop();
    else
        finish(ExitCode::Interrupted);
}

// Leaves m_interrupted alone, so a load stopped from here ends with NoAnswer instead of
// Interrupted.
void RecordCommand::lineLost()
{
    if (m_scan)
        m_scan->stop();
    if (m_session)
        m_session->stop();
}

// Takes the load's result into the record, then either writes the record or goes on to the device
// information. A stopped or failed load finishes the command with no file written.
void RecordCommand::loadEnded(const ScanResult& result)
{
    if (result.outcome == ScanResult::Outcome::Stopped) {
        if (m_interrupted)
            m_console.message(QCoreApplication::translate("CommandLine", "Interrupted."));
        finish(m_interrupted ? ExitCode::Interrupted : ExitCode::NoAnswer);
        return;
    }
    // Gets the console along with the result; any code but Done ends the command before the record
    // takes values from the reading.
    const int code = loadExitCode(result, m_console);
    if (code != ExitCode::Done) {
        finish(code);
        return;
    }
    const BeaconReading reading = BeaconReading::from(result);
    m_record.ownMmsi = reading.ownMmsi;
    m_record.firmwareVersion = reading.dialect.version();
    m_record.ships = reading.ships;
    if (!m_options.deviceInfo) {
        writeRecord();
        return;
    }
    // Set only after a successful load, so a non-null m_session means the command has reached its
    // second job.
    m_session = &m_line.session().config();
    m_session->setAnswerTimeout(m_options.timeoutMs);
    connect(m_session, &ConfigSession::finished, this, &RecordCommand::deviceInformationEnded);
    m_line.session().requestDeviceInformation(m_prompts);
}

// Second and last job, run for --device-info only. Its failure does not cost the user the record:
// any outcome but Read leaves m_record.device unset here and the record is written from the load
// alone.
void RecordCommand::deviceInformationEnded(const ConfigResult& result)
{
    // Tested before the outcome: once the user has interrupted, no record is written, even if the
    // reading was completed.
    if (m_interrupted) {
        m_console.message(QCoreApplication::translate("CommandLine", "Interrupted."));
        finish(ExitCode::Interrupted);
        return;
    }
    if (result.outcome == ConfigResult::Outcome::Read) {
        const DeviceInformation& device = result.device;
        // The values are matched by position, so their order has to follow the fields of
        // ServiceRecord::DeviceInformation.
        m_record.device = ServiceRecord::DeviceInformation{
            device.partNumber,      device.hardwareRevision, device.bootloaderVersion,
            device.softwareVersion, device.productionDate,   device.serialNumber};
    } else {
        m_console.message(QCoreApplication::translate(
            "CommandLine", "No device information from the beacon: the record is "
                           "written without it."));
    }
    writeRecord();
}

// Adds to the jobs writeRecord() has already put into m_record. Each failure here is reported and
// then passed over, so an unreadable history shortens the record but does not prevent it.
void RecordCommand::addEarlierJobs()
{
    const HistoryRecorder* recorder = m_line.session().recorder();
    // Without a recorder there is no history to open, and without an own MMSI nothing to look the
    // beacon up by; both cases return without a message.
    if (!recorder || m_record.ownMmsi.isEmpty())
        return;
    // The shared history knows every bench's jobs; this computer's file only its own.
    const HistoryRecorder::Setup& setup = recorder->setup();
    HistoryConnection connection;
    QString error;
    // The shared history is taken if one is set up, else the local one. Read access is enough, as
    // nothing is stored from here.
    if (!connection.open(setup.shared.value_or(setup.local), &error,
                         HistoryConnection::Access::Read)) {
        m_console.message(tr("The service history cannot be read (%1): the record lists this "
                             "run's jobs only.")
                              .arg(error));
        return;
    }
    const QList<HistoryEntry> timeline =
        HistorySearch(connection).timeline(m_record.ownMmsi, &error);
    // The timeline comes back as a plain list, so an empty one may mean no jobs or a failed query;
    // the error text tells them apart.
    if (!error.isEmpty()) {
        m_console.message(tr("The service history cannot be read (%1): the record lists this "
                             "run's jobs only.")
                              .arg(error));
        return;
    }
    // Hands over this run's jobs together with the ids the session recorded, beside the timeline
    // from the database.
    ServiceRecordHistory::takeJobs(m_record, timeline, m_record.jobs,
                                   m_line.session().history().recordedIds());
}

// Final step of both paths, with or without device information. It collects the jobs, stamps the
// time, writes the files and finishes the command.
void RecordCommand::writeRecord()
{
    // This run's jobs as the session recorded them, then the beacon's earlier ones before them.
    m_record.jobs.clear();
    for (const HistoryEntry& entry : m_line.session().entries())
        m_record.jobs.append(ServiceRecordHistory::job(entry));
    // Has to come after the loop above, since it passes m_record.jobs on as this run's jobs.
    addEarlierJobs();
    m_record.createdUtc = QDateTime::currentDateTimeUtc();
    QString error;
    // A failed write ends with BadInput, the same code start() gives for an unusable path.
    if (!writeServiceRecord(m_record, m_options.out, &error)) {
        m_console.message(error);
        finish(ExitCode::BadInput);
        return;
    }
    m_console.result(QCoreApplication::translate("CommandLine", "Service record written: %1 and %2")
                         .arg(m_options.out, serviceRecordHtmlPath(m_options.out)));
    if (m_console.verbose())
        m_console.detail(serviceRecordText(m_record));
    finish(ExitCode::Done);
}

// ---- declaration -------------------------------------------------------------------------------

const CommandDeclaration& RecordCommand::declaration()
{
    // The declarations are function statics: built on the first call and kept until the program
    // ends, so the reference returned below stays valid for its callers.
    static const OptionDeclaration out{
        .names = {QStringLiteral("out")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "The service record's PDF; the HTML goes "
                                                 "beside it."),
        .valueName = QStringLiteral("FILE"),
        .kind = ValueKind::File,
        .fileEnding = QStringLiteral("pdf"),
        .target = &CliOptions::out,
    };
    static const OptionDeclaration technician{
        .names = {QStringLiteral("technician")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "The technician's name for the record "
                                                 "(kept from the window otherwise)."),
        .valueName = QStringLiteral("NAME"),
        .target = &CliOptions::technician,
    };
    static const OptionDeclaration deviceInfo{
        .names = {QStringLiteral("device-info")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Also read the device information (admin)."),
        .target = &CliOptions::deviceInfo,
    };
    static const CommandDeclaration command{
        .name = QStringLiteral("record"),
        .description = QT_TRANSLATE_NOOP("CommandLine",
                                         "writes a service record of the beacon (PDF and HTML)"),
        .synopsis = QStringLiteral("--port P --out FILE.pdf [--technician NAME] [--device-info]"),
        .options = {OptionUse::required(CommandOptions::port()), OptionUse::required(out),
                    OptionUse::optional(technician), OptionUse::optional(deviceInfo),
                    OptionUse::optional(CommandOptions::adminPasswordFile())},
        // The record is laid out with Qt's text engine.
        .needsTextLayout = true,
        .create = &makeCommand<RecordCommand>,
    };
    return command;
}
