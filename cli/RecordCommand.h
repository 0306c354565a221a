#pragma once
// record: a service record of the beacon on the port, as a PDF with the same content in HTML.

#include "cli/Command.h"
#include "jobs/ConfigSession.h"
#include "jobs/MmsiScan.h"
#include "record/ServiceRecord.h"

#include <memory>

class RecordCommand : public Command {
    Q_OBJECT

public:
    // Its name, description, options and needs.
    static const CommandDeclaration& declaration();
    using Command::Command;
    void start() override;
    void interrupted() override;

protected:
    void lineLost() override;

private:
    void loadEnded(const ScanResult& result);
    void deviceInformationEnded(const ConfigResult& result);
    void writeRecord();
    // The beacon's earlier jobs from the service history, before this run's.
    void addEarlierJobs();

    ServiceRecord m_record;
    // The line's session's scan.
    MmsiScan* m_scan = nullptr;
    // The line's session's device information.
    ConfigSession* m_session = nullptr;
    bool m_interrupted = false;
};
