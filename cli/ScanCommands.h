#pragma once
// read and write: Load and Save from the command line.

#include "cli/BeaconReading.h"
#include "cli/Command.h"
#include "jobs/MmsiScan.h"

#include <array>
#include <memory>

class ReadCommand : public Command {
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

    // The session's scan.
    MmsiScan* m_scan = nullptr;
    bool m_interrupted = false;
};

class WriteCommand : public Command {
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
    enum class Step { Reading, Writing };

    bool takeArguments();
    void scanEnded(const ScanResult& result);
    void loadEnded(const ScanResult& result);
    void saveEnded(const ScanResult& result);

    // The session's scan.
    MmsiScan* m_scan = nullptr;
    Step m_step = Step::Reading;
    bool m_interrupted = false;
    // What the arguments ask for.
    QString m_own;
    ShipMmsis m_named;
    // One flag for each of the eight ship slots; the empty braces start them all at false.
    std::array<bool, 8> m_slotNamed{};
    ShipMmsis m_fileShips;
    bool m_listGiven = false;
    QStringList m_doubts;
};
