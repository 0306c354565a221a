#pragma once
// device-info and config-write: the beacon's device information and its production
// configuration record, for the admin.

#include "cli/Command.h"
#include "jobs/ConfigSession.h"

#include <memory>

class ConfigCommand : public Command {
    Q_OBJECT

public:
    using Command::Command;
    void interrupted() override;

protected:
    void lineLost() override;
    void createSession();
    virtual void ended(const ConfigResult& result) = 0;

    // The line's session's device information and configuration write.
    ConfigSession* m_session = nullptr;
    bool m_interrupted = false;
    bool m_lost = false;
};

class DeviceInfoCommand : public ConfigCommand {
    Q_OBJECT

public:
    // Its name, description, options and needs.
    static const CommandDeclaration& declaration();
    using ConfigCommand::ConfigCommand;
    void start() override;

protected:
    void ended(const ConfigResult& result) override;
};

class ConfigWriteCommand : public ConfigCommand {
    Q_OBJECT

public:
    // Its name, description, options and needs.
    static const CommandDeclaration& declaration();
    using ConfigCommand::ConfigCommand;
    void start() override;
    void interrupted() override;

protected:
    void ended(const ConfigResult& result) override;

private:
    // Taken at Ctrl+C, before the session is stopped; it decides which interruption message
    // ended() prints.
    bool m_recordSent = false;
};
