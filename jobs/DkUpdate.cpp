#include "jobs/DkUpdate.h"

#include "jobs/BootloaderSession.h"
#include "jobs/JobLog.h"
#include "jobs/MmsiScan.h"

#include <QCoreApplication>

namespace {

JobReason notConfirmed()
{
    return JobReason(JobReason::Code::BootloadNotConfirmed);
}

} // namespace

DkUpdate::DkUpdate(MmsiScan& scan, QObject* parent) : QObject(parent), m_scan(scan)
{
    connect(&m_scan, &MmsiScan::finished, this, &DkUpdate::conversionEnded);
    // The first own MMSI the conversion reads is the one it converts.
    connect(&m_scan, &MmsiScan::ownMmsiChanged, this, [this](const QString& mmsi) {
        if (m_state == State::Converting && m_result.originalMmsi.isEmpty())
            m_result.originalMmsi = mmsi;
    });
}

DkUpdate::~DkUpdate()
{
    QObject::disconnect(m_sessionEnded);
}

void DkUpdate::enterState(State next)
{
    if (next == m_state)
        return;
    qCDebug(lcJobs) << "DkUpdate:" << m_state << "->" << next;
    m_state = next;
}

void DkUpdate::start()
{
    abandon();
    m_result = DkResult();
    enterState(State::Converting);
    m_scan.startDkConversion();
}

void DkUpdate::conversionEnded(const ScanResult& scan)
{
    // The scan serves Load and Save as well: only the conversion this job started counts.
    if (m_state != State::Converting)
        return;
    m_result.conversion = scan;
    if (scan.outcome != ScanResult::Outcome::DkConverted) {
        finish(DkResult::Outcome::ConversionFailed, scan.reason);
        return;
    }
    m_result.convertedMmsi = scan.written.ownMmsi;
    enterState(State::AwaitingFirmwareUpdate);
    Q_EMIT readyForFirmwareUpdate(m_result.convertedMmsi);
}

BootloaderJob::Start DkUpdate::startFirmwareUpdate(BootloaderSession& session,
                                                   const QString& updateFile)
{
    if (m_state != State::AwaitingFirmwareUpdate)
        return BootloaderJob::Start::Refused;
    const BootloaderJob::Start start = session.start(updateFile);
    if (start != BootloaderJob::Start::Started) {
        finish(DkResult::Outcome::NotConfirmed, notConfirmed());
        return start;
    }
    m_session = &session;
    m_sessionEnded = connect(&session, &BootloaderSession::finished, this, &DkUpdate::updateEnded);
    enterState(State::Updating);
    return start;
}

void DkUpdate::updateEnded(const UpdateResult& update)
{
    QObject::disconnect(m_sessionEnded);
    m_session = nullptr;
    if (m_state != State::Updating)
        return;
    m_result.update = update;
    if (update.confirmed())
        finish(DkResult::Outcome::Updated, JobReason());
    else
        finish(DkResult::Outcome::NotConfirmed, notConfirmed());
}

void DkUpdate::abandon()
{
    switch (m_state) {
    case State::Converting:
        // The stopped scan ends the job through conversionEnded().
        m_scan.stop();
        if (m_state == State::Converting)
            finish(DkResult::Outcome::ConversionFailed, JobReason(JobReason::Code::DkStopped));
        break;
    case State::AwaitingFirmwareUpdate:
        finish(DkResult::Outcome::NotConfirmed, notConfirmed());
        break;
    case State::Updating:
        // The session ends by its own stop; its result ends this job.
        if (m_session)
            m_session->stop();
        break;
    case State::Idle:
    case State::Done:
        break;
    }
}

void DkUpdate::finish(DkResult::Outcome outcome, const JobReason& reason)
{
    m_result.outcome = outcome;
    m_result.reason = reason;
    enterState(State::Done);
    Q_EMIT finished(m_result);
}
