/*
 * Runs the beacon's end of a pseudo-terminal pair: the simulator reads and writes the master,
 * while the tool opens the slave by its path. Output goes through m_outgoing, which
 * flushOutgoing() empties as far as the terminal accepts, leaving the rest to the write notifier.
 * Both notifiers live exactly as long as the descriptors, from a successful open() to close(), and
 * need a running event loop to fire.
 */
#include "sim/PseudoTerminal.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#if defined(__APPLE__) || defined(__OpenBSD__) || defined(__NetBSD__)
#include <util.h>
#elif defined(__FreeBSD__)
#include <libutil.h>
#else
#include <pty.h>
#endif

namespace {

// Reads errno, so it has to run before any further system call can overwrite it.
QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what),
                                        QString::fromLocal8Bit(strerror(errno)));
}

// Raw mode for the pair; the master never blocks; neither side leaks into child processes.
bool configure(int master, int slave)
{
    // The line settings belong to the terminal, not to one side: raw mode here means the
    // beacon's bytes reach the tool untouched until the tool applies settings of its own.
    termios settings{};
    if (::tcgetattr(slave, &settings) != 0)
        return false;
    ::cfmakeraw(&settings);
    ::cfsetispeed(&settings, B19200);
    ::cfsetospeed(&settings, B19200);
    // The existing master flags are read first so that O_NONBLOCK is added to them. Without
    // close-on-exec, a child process could hold the terminal open after close().
    return ::tcsetattr(slave, TCSANOW, &settings) == 0 &&
           ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK) == 0 &&
           ::fcntl(master, F_SETFD, FD_CLOEXEC) == 0 && ::fcntl(slave, F_SETFD, FD_CLOEXEC) == 0;
}

} // namespace

PseudoTerminal::PseudoTerminal(QObject* parent) : BeaconTransport(parent) {}

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open()
{
    // Opening twice replaces the pair instead of leaking the first one's descriptors.
    close();
    int master = -1;
    int slave = -1;
    if (::openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        m_errorString = systemError("openpty");
        return false;
    }
    char name[256] = {};
    if (!configure(master, slave) || ::ttyname_r(slave, name, sizeof name) != 0) {
        m_errorString = systemError("pseudo-terminal setup");
        ::close(master);
        ::close(slave);
        return false;
    }
    // The members are set only once setup has succeeded; after a failure they stay at -1 and the
    // other methods treat the terminal as closed.
    m_master = master;
    m_slave = slave;
    m_slavePath = QString::fromLocal8Bit(name);
    m_errorString.clear();

    m_readNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    // The setting outlives close(), so a reader that switched notification off before open() keeps
    // it off.
    m_readNotifier->setEnabled(m_readNotification);
    connect(m_readNotifier.get(), &QSocketNotifier::activated, this, &PseudoTerminal::readyRead);
    m_writeNotifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Write);
    // A master with room is writable nearly all the time, so an enabled notifier would fire on
    // every pass of the event loop with nothing to send.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier.get(), &QSocketNotifier::activated, this,
            &PseudoTerminal::flushOutgoing);
    return true;
}

void PseudoTerminal::close()
{
    // Notifiers must go before the descriptor they watch.
    m_readNotifier.reset();
    m_writeNotifier.reset();
    // Unsent bytes are dropped here and cannot turn up in the next pair.
    m_outgoing.clear();
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = -1;
    m_slave = -1;
}

QByteArray PseudoTerminal::read(qsizetype maxBytes)
{
    if (m_master < 0 || maxBytes <= 0)
        return {};
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    ssize_t n = -1;
    do {
        n = ::read(m_master, bytes.data(), static_cast<size_t>(maxBytes));
    } while (n < 0 && errno == EINTR);
    // Cuts the uninitialized buffer to what was really read. No data waiting (EAGAIN), end of file
    // and errors all come back as an empty array.
    bytes.resize(n > 0 ? n : 0);
    return bytes;
}

bool PseudoTerminal::hasPendingInput() const
{
    if (m_master < 0)
        return false;
    pollfd request{m_master, POLLIN, 0};
    // The zero timeout makes poll() return at once. POLLIN is checked separately because a hang-up
    // also makes the result positive.
    return ::poll(&request, 1, 0) > 0 && (request.revents & POLLIN) != 0;
}

void PseudoTerminal::write(const QByteArray& bytes)
{
    if (m_master < 0)
        return;
    m_outgoing.append(bytes);
    flushOutgoing();
}

void PseudoTerminal::setReadNotification(bool enabled)
{
    m_readNotification = enabled;
    if (m_readNotifier)
        m_readNotifier->setEnabled(enabled);
}

// Called from write() and from the write notifier. If 100 bytes are queued and the terminal takes
// 60, the loop removes those and tries the other 40; on EAGAIN they stay queued in order.
void PseudoTerminal::flushOutgoing()
{
    while (m_master >= 0 && !m_outgoing.isEmpty()) {
        const ssize_t n =
            ::write(m_master, m_outgoing.constData(), static_cast<size_t>(m_outgoing.size()));
        if (n > 0) {
            m_outgoing.remove(0, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            m_outgoing.clear(); // the terminal is gone; nobody will take these bytes
        } else {
            break; // the tool's side is full: go on when it has room again
        }
    }
    // The notifier is on only while bytes are left over, so it switches itself off once the queue
    // has drained.
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_outgoing.isEmpty());
}
