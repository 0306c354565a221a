#include "serial/win/ComPort.h"

#include "serial/ComPortNames.h"
#include "serial/win/SystemError.h"

#include <QCoreApplication>
#include <QWinEventNotifier>

namespace {

BYTE toParity(Parity parity)
{
    switch (parity) {
    case Parity::Even:
        return EVENPARITY;
    case Parity::Odd:
        return ODDPARITY;
    case Parity::Space:
        return SPACEPARITY;
    case Parity::Mark:
        return MARKPARITY;
    case Parity::None:
        break;
    }
    return NOPARITY;
}

Parity fromParity(BYTE parity)
{
    switch (parity) {
    case EVENPARITY:
        return Parity::Even;
    case ODDPARITY:
        return Parity::Odd;
    case SPACEPARITY:
        return Parity::Space;
    case MARKPARITY:
        return Parity::Mark;
    default:
        return Parity::None;
    }
}

BYTE toStopBits(StopBits stopBits)
{
    switch (stopBits) {
    case StopBits::Two:
        return TWOSTOPBITS;
    case StopBits::OneAndHalf:
        return ONE5STOPBITS;
    case StopBits::One:
        break;
    }
    return ONESTOPBIT;
}

StopBits fromStopBits(BYTE stopBits)
{
    switch (stopBits) {
    case TWOSTOPBITS:
        return StopBits::Two;
    case ONE5STOPBITS:
        return StopBits::OneAndHalf;
    default:
        return StopBits::One;
    }
}

// Errors of a port whose adapter was pulled out, or whose driver gave up on it.
bool meansVanished(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_BAD_COMMAND ||
           error == ERROR_DEVICE_REMOVED || error == ERROR_DEVICE_NOT_CONNECTED ||
           error == ERROR_GEN_FAILURE || error == ERROR_INVALID_HANDLE ||
           error == ERROR_FILE_NOT_FOUND;
}

} // namespace

ComPort::ComPort(QObject* parent) : BeaconDevice(parent)
{
    m_readState.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_writeState.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_readDone = new QWinEventNotifier(m_readState.hEvent, this);
    m_writeDone = new QWinEventNotifier(m_writeState.hEvent, this);
    m_readDone->setEnabled(false);
    m_writeDone->setEnabled(false);
    connect(m_readDone, &QWinEventNotifier::activated, this, &ComPort::onReadDone);
    connect(m_writeDone, &QWinEventNotifier::activated, this, &ComPort::onWriteDone);
}

ComPort::~ComPort()
{
    close();
    delete m_readDone;
    delete m_writeDone;
    CloseHandle(m_readState.hEvent);
    CloseHandle(m_writeState.hEvent);
}

bool ComPort::open(const PortSettings& settings)
{
    setFailure(OpenFailure::None, QString());
    if (isOpen())
        return true;
    const std::wstring path = ComPortNames::devicePath(settings.portName).toStdWString();
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
            error == ERROR_INVALID_NAME)
            setFailure(OpenFailure::NotFound,
                       QCoreApplication::translate("SerialPort", "The port %1 does not exist.")
                           .arg(settings.portName));
        // Windows refuses a COM port that another program holds with "access denied".
        else if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
            setFailure(OpenFailure::InUse,
                       QCoreApplication::translate("SerialPort",
                                                   "The port %1 is in use by another program.")
                           .arg(settings.portName));
        else
            setFailure(OpenFailure::Other, systemErrorText(error));
        return false;
    }
    m_handle = handle;
    m_portName = settings.portName;

    // Read back what the driver took: a setting it silently replaced must not pass.
    bool taken = configureLine(settings);
    if (taken) {
        const PortSettings line = lineInUse();
        taken = line.baudRate == settings.baudRate && line.dataBits == settings.dataBits &&
                line.parity == settings.parity && line.stopBits == settings.stopBits;
    }
    if (!taken) {
        CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        setFailure(OpenFailure::UnsupportedSetting,
                   QCoreApplication::translate("SerialPort",
                                               "The port %1 does not support these settings.")
                       .arg(settings.portName));
        return false;
    }
    // The beacon's interface wants DTR and RTS off; whatever the device received before we
    // opened belongs to nobody.
    dropModemLines();
    PurgeComm(m_handle, PURGE_RXCLEAR);
    m_received.clear();
    startRead();
    return isOpen();
}

bool ComPort::configureLine(const PortSettings& settings)
{
    DCB line{};
    line.DCBlength = sizeof line;
    if (!GetCommState(m_handle, &line))
        return false;
    line.BaudRate = DWORD(settings.baudRate);
    line.ByteSize = BYTE(settings.dataBits);
    line.Parity = toParity(settings.parity);
    line.StopBits = toStopBits(settings.stopBits);
    line.fBinary = TRUE;
    line.fParity = settings.parity != Parity::None;
    line.fNull = FALSE;
    line.fErrorChar = FALSE;
    // A line error must not stop the port until somebody calls ClearCommError.
    line.fAbortOnError = FALSE;
    line.fDsrSensitivity = FALSE;
    line.fOutxDsrFlow = FALSE;
    line.fDtrControl = DTR_CONTROL_DISABLE;
    const bool hardware = settings.flowControl == FlowControl::Hardware;
    line.fOutxCtsFlow = hardware;
    line.fRtsControl = hardware ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_DISABLE;
    const bool software = settings.flowControl == FlowControl::Software;
    line.fOutX = software;
    line.fInX = software;
    if (!SetCommState(m_handle, &line))
        return false;

    // No time limits: a read ends when it has its bytes, a write when the driver took them
    // (the drain bounds how long the tool waits for that).
    COMMTIMEOUTS timeouts{};
    return SetCommTimeouts(m_handle, &timeouts) != 0;
}

PortSettings ComPort::lineInUse() const
{
    PortSettings line;
    line.portName = m_portName;
    DCB state{};
    state.DCBlength = sizeof state;
    if (!isOpen() || !GetCommState(m_handle, &state))
        return line;
    line.baudRate = qint32(state.BaudRate);
    line.dataBits = state.ByteSize;
    line.parity = fromParity(state.Parity);
    line.stopBits = fromStopBits(state.StopBits);
    if (state.fOutxCtsFlow)
        line.flowControl = FlowControl::Hardware;
    else if (state.fOutX || state.fInX)
        line.flowControl = FlowControl::Software;
    else
        line.flowControl = FlowControl::None;
    return line;
}

void ComPort::dropModemLines()
{
    // The line's DCB holds them off already; these also drop them on drivers that raised them
    // at open. A refusal (no modem lines) does no harm.
    if (isOpen()) {
        EscapeCommFunction(m_handle, CLRDTR);
        EscapeCommFunction(m_handle, CLRRTS);
    }
}

void ComPort::startRead()
{
    if (!isOpen() || m_reading)
        return;
    // What the driver holds already, at once; else one byte, whenever it comes.
    COMSTAT status{};
    DWORD errors = 0;
    DWORD wanted = 1;
    if (ClearCommError(m_handle, &errors, &status) && status.cbInQue > 0)
        wanted = qMin(DWORD(status.cbInQue), ReadChunk);
    m_readBuffer.resize(qsizetype(wanted));
    DWORD got = 0;
    if (!ReadFile(m_handle, m_readBuffer.data(), wanted, &got, &m_readState)) {
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) {
            lose(error);
            return;
        }
    }
    // Finished at once or later: the event is set either way, and onReadDone() takes it.
    m_reading = true;
    m_readDone->setEnabled(true);
}

void ComPort::onReadDone()
{
    m_readDone->setEnabled(false);
    if (!m_reading)
        return;
    m_reading = false;
    DWORD got = 0;
    if (!GetOverlappedResult(m_handle, &m_readState, &got, FALSE)) {
        const DWORD error = GetLastError();
        if (error == ERROR_OPERATION_ABORTED && isOpen()) {
            // A purge of the input cancelled the read: start it again.
            startRead();
            return;
        }
        if (error != ERROR_OPERATION_ABORTED)
            lose(error);
        return;
    }
    if (got > 0)
        m_received.append(m_readBuffer.constData(), qsizetype(got));
    startRead();
    if (got > 0)
        Q_EMIT readyRead();
}

bool ComPort::write(const QByteArray& bytes, QString* reason)
{
    if (!isOpen()) {
        *reason = systemErrorText(ERROR_INVALID_HANDLE);
        return false;
    }
    m_queued.append(bytes);
    if (m_writing)
        return true;
    return startWrite(reason);
}

bool ComPort::startWrite(QString* reason)
{
    if (m_queued.isEmpty() || !isOpen())
        return true;
    m_sending = std::exchange(m_queued, QByteArray());
    DWORD written = 0;
    if (!WriteFile(m_handle, m_sending.constData(), DWORD(m_sending.size()), &written,
                   &m_writeState)) {
        const DWORD error = GetLastError();
        if (error != ERROR_IO_PENDING) {
            m_queued.prepend(m_sending);
            m_sending.clear();
            *reason = systemErrorText(error);
            return false;
        }
    }
    m_writing = true;
    m_writeDone->setEnabled(true);
    return true;
}

void ComPort::onWriteDone()
{
    m_writeDone->setEnabled(false);
    if (!m_writing)
        return;
    m_writing = false;
    DWORD written = 0;
    if (!GetOverlappedResult(m_handle, &m_writeState, &written, FALSE)) {
        const DWORD error = GetLastError();
        m_sending.clear();
        if (error == ERROR_OPERATION_ABORTED)
            return;
        if (meansVanished(error)) {
            lose(error);
            return;
        }
        Q_EMIT writeFailed(systemErrorText(error));
        return;
    }
    // What the driver did not take goes first in the next write.
    if (written < DWORD(m_sending.size()))
        m_queued.prepend(m_sending.mid(qsizetype(written)));
    m_sending.clear();
    QString reason;
    if (!startWrite(&reason)) {
        Q_EMIT writeFailed(reason);
        return;
    }
    if (written > 0)
        Q_EMIT bytesWritten();
}

void ComPort::lose(DWORD error)
{
    const QString reason = systemErrorText(error);
    close();
    Q_EMIT connectionLost(reason);
}

QByteArray ComPort::readAll()
{
    return std::exchange(m_received, QByteArray());
}

bool ComPort::allSent() const
{
    if (!isOpen())
        return true;
    if (m_writing || !m_queued.isEmpty())
        return false;
    // What the driver holds still to be sent. ClearCommError also clears a line error, which
    // is what a port without fAbortOnError wants anyway.
    COMSTAT status{};
    DWORD errors = 0;
    if (!ClearCommError(m_handle, &errors, &status))
        return true;
    return status.cbOutQue == 0;
}

void ComPort::close()
{
    if (!isOpen())
        return;
    // Cancel what is under way and throw away what the driver still holds, then wait for the
    // cancelled operations, which end at once, before their buffers go.
    PurgeComm(m_handle, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
    CancelIoEx(m_handle, nullptr);
    DWORD ignored = 0;
    if (m_reading)
        GetOverlappedResult(m_handle, &m_readState, &ignored, TRUE);
    if (m_writing)
        GetOverlappedResult(m_handle, &m_writeState, &ignored, TRUE);
    m_reading = false;
    m_writing = false;
    m_readDone->setEnabled(false);
    m_writeDone->setEnabled(false);
    ResetEvent(m_readState.hEvent);
    ResetEvent(m_writeState.hEvent);
    CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    m_sending.clear();
    m_queued.clear();
}
