#pragma once
// What was done to the beacon in this session of the tool, for its service record: every job
// with how it ended, and the device information once it has been read. The main window and
// the update window both write to the one journal the application owns.

#include "record/ServiceRecord.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class ServiceJournal {
public:
    // Records a job that ended now.
    void addJob(const QString& what, const QString& result, bool ok)
    {
        m_jobs.append({QDateTime::currentDateTimeUtc(), what, result, ok});
    }
    void setDevice(const ServiceRecord::DeviceInformation& device) { m_device = device; }

    const QList<ServiceRecord::Job>& jobs() const { return m_jobs; }
    const std::optional<ServiceRecord::DeviceInformation>& device() const { return m_device; }

private:
    QList<ServiceRecord::Job> m_jobs;
    std::optional<ServiceRecord::DeviceInformation> m_device;
};
