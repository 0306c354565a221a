#pragma once
// update and dk-update: the firmware update through the bootloader, and the DK road.

#include "cli/Command.h"
#include "cli/UpdateProgress.h"
#include "jobs/BootloaderSession.h"
#include "jobs/DkUpdate.h"
#include "jobs/MmsiScan.h"

#include <memory>

// What an update and a DK-Update share: the session on the line, its progress on stderr, and
// how its end is told.
class FirmwareCommand : public Command {
    Q_OBJECT

public:
    FirmwareCommand(const CliOptions& options, Console& console, QObject* parent = nullptr);
    void interrupted() override;

protected:
    void lineLost() override;
    // The update file is checked before anything reaches the beacon.
    bool checkFile();
    void createSession();
    // Tells how the update ended and finishes with its exit code.
    void reportUpdate(const UpdateResult& result, const QString& confirmedLine,
                      const QString& notConfirmedLine);

    QString m_path;
    // The version the update file names, for the history.
    QString m_version;
    // The line's session's firmware update.
    BootloaderSession* m_session = nullptr;
    UpdateProgress m_progress;
    bool m_interrupted = false;
    bool m_lost = false;
};

class UpdateCommand : public FirmwareCommand {
    Q_OBJECT

public:
    // Its name, description, options and needs.
    static const CommandDeclaration& declaration();
    using FirmwareCommand::FirmwareCommand;
    void start() override;
};

class DkUpdateCommand : public FirmwareCommand {
    Q_OBJECT

public:
    // Its name, description, options and needs.
    static const CommandDeclaration& declaration();
    using FirmwareCommand::FirmwareCommand;
    void start() override;
    void interrupted() override;

protected:
    void lineLost() override;

private:
    void convertedMmsiWritten(const QString& convertedMmsi);
    void dkUpdateEnded(const DkResult& result);
    void conversionFailed(const ScanResult& conversion);

    // The line's session's DK-Update.
    DkUpdate* m_dkUpdate = nullptr;
};
