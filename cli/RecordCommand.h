#pragma once
// record: a service record of the beacon on the port, as a PDF with the same content in HTML.

#include "cli/Command.h"
#include "core/ConfigSession.h"
#include "core/MmsiScan.h"
#include "record/ServiceRecord.h"

#include <memory>

class RecordCommand : public Command {
    Q_OBJECT

public:
    using Command::Command;
    void start() override;
    void interrupted() override;

protected:
    void lineLost() override;

private:
    void loadEnded(const ScanResult& result);
    void deviceInformationEnded(const ConfigResult& result);
    void writeRecord();

    ServiceRecord m_record;
    std::unique_ptr<MmsiScan> m_scan;
    std::unique_ptr<ConfigSession> m_session;
    bool m_interrupted = false;
};
