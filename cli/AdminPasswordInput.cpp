#include "cli/AdminPasswordInput.h"

#include "admin/AdminPassword.h"
#include "cli/Interrupt.h"
#include "files/InputFile.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

// Removes every trailing CR and LF, so "abc\r\n" gives "abc". Spaces are kept and count as part of
// the password.
QString withoutLineEnd(QString text)
{
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

// The prompt in the terminal's encoding.
QByteArray adminPasswordPrompt()
{
    return QCoreApplication::translate("CommandLine", "Admin password: ").toLocal8Bit();
}

#ifdef _WIN32
std::optional<QString> askOnTerminal(QString* error, bool* interrupted)
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        *error = QCoreApplication::translate(
            "CommandLine", "there is no terminal to ask on: give --admin-password-file");
        return std::nullopt;
    }
    // Key by key, without the console's echo or line editing, as the POSIX terminal is read:
    // Ctrl+C ends the question at once (as a key, or as the console's event), and a password is
    // as long as a password file may hold. The echo goes before the prompt shows: what is typed
    // as soon as it is seen never appears.
    SetConsoleMode(input,
                   mode & ~DWORD(ENABLE_ECHO_INPUT | ENABLE_LINE_INPUT | ENABLE_PROCESSED_INPUT));
    std::fputs(adminPasswordPrompt().constData(), stderr);
    std::fflush(stderr);
    QString typed;
    bool read = true;
    bool cancelled = false;
    for (bool ended = false; !ended;) {
        // The console's input, or Ctrl+C: on a console that turns Ctrl+C into the console's
        // event (not into a key), the interrupt's event says so.
        const HANDLE watched[2] = {input, static_cast<HANDLE>(Interrupt::wakeUpEvent())};
        const DWORD woken = WaitForMultipleObjects(watched[1] ? 2 : 1, watched, FALSE, INFINITE);
        if (woken == WAIT_OBJECT_0 + 1) {
            cancelled = true;
            break;
        }
        INPUT_RECORD record{};
        DWORD count = 0;
        if (woken != WAIT_OBJECT_0 || !ReadConsoleInputW(input, &record, 1, &count)) {
            read = false;
            break;
        }
        if (count == 0 || record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown)
            continue;
        const wchar_t key = record.Event.KeyEvent.uChar.UnicodeChar;
        for (WORD repeat = 0; repeat < qMax<WORD>(record.Event.KeyEvent.wRepeatCount, 1) && !ended;
             ++repeat) {
            if (key == L'\r' || key == L'\n') {
                ended = true;
            } else if (key == 0x03) {
                cancelled = true;
                ended = true;
            } else if (key == L'\b') {
                typed.chop(1);
            } else if (key != 0 && typed.size() < PasswordFileLimit) {
                typed.append(QChar(key));
            }
        }
    }
    SetConsoleMode(input, mode);
    std::fputs("\n", stderr);
    if (cancelled) {
        if (interrupted)
            *interrupted = true;
        *error = QCoreApplication::translate("CommandLine", "interrupted");
        return std::nullopt;
    }
    if (!read) {
        *error = QCoreApplication::translate("CommandLine",
                                             "the password could not be read from the terminal");
        return std::nullopt;
    }
    return typed;
}
#else
// Waits for the next byte typed, or for Ctrl+C (the interrupt's wake-up, which is left for the
// event loop to take): 1 a byte, 0 the end of the input, -1 Ctrl+C.
int nextTypedByte(int terminal, char* byte)
{
    for (;;) {
        pollfd watched[2] = {{terminal, POLLIN, 0}, {Interrupt::wakeUpDescriptor(), POLLIN, 0}};
        const nfds_t count = watched[1].fd >= 0 ? 2 : 1;
        if (::poll(watched, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            return 0;
        }
        if (count == 2 && (watched[1].revents & POLLIN))
            return -1;
        if (watched[0].revents & (POLLIN | POLLHUP | POLLERR))
            return ::read(terminal, byte, 1) == 1 ? 1 : 0;
    }
}

std::optional<QString> askOnTerminal(QString* error, bool* interrupted)
{
    // Opens the controlling terminal and not stdin, so the question still works when stdin is
    // redirected.
    const int terminal = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (terminal < 0) {
        *error = QCoreApplication::translate(
            "CommandLine", "there is no terminal to ask on: give --admin-password-file");
        return std::nullopt;
    }
    termios saved{};
    const bool canHide = ::tcgetattr(terminal, &saved) == 0;
    if (canHide) {
        termios hidden = saved;
        hidden.c_lflag &= ~tcflag_t(ECHO);
        // ECHONL still shows the newline of Enter although the echo is off. Ctrl+C brings no such
        // newline, which is why that path writes one itself.
        hidden.c_lflag |= ECHONL;
        ::tcsetattr(terminal, TCSAFLUSH, &hidden);
    }
    const QByteArray prompt = adminPasswordPrompt();
    [[maybe_unused]] const ssize_t shown =
        ::write(terminal, prompt.constData(), static_cast<size_t>(prompt.size()));
    std::string line;
    char c = 0;
    int got = 0;
    // Afterwards `got` tells why the loop ended: 1 for Enter, 0 for the end of the input, -1 for
    // Ctrl+C. The first two both take what was typed so far as the password.
    while ((got = nextTypedByte(terminal, &c)) == 1 && c != '\n')
        line.push_back(c);
    // The echo comes back whatever ended the question.
    if (canHide)
        ::tcsetattr(terminal, TCSAFLUSH, &saved);
    ::close(terminal);
    if (got < 0) {
        std::fputs("\n", stderr);
        if (interrupted)
            *interrupted = true;
        *error = QCoreApplication::translate("CommandLine", "interrupted");
        return std::nullopt;
    }
    return withoutLineEnd(QString::fromLocal8Bit(line.data(), qsizetype(line.size())));
}
#endif

} // namespace

std::optional<QString> readAdminPassword(const QString& passwordFile, QString* error,
                                         bool* interrupted)
{
    if (passwordFile.isEmpty())
        return askOnTerminal(error, interrupted);
    QString reason;
    const std::optional<QByteArray> bytes = readInputFile(passwordFile, PasswordFileLimit, &reason);
    if (!bytes) {
        *error =
            QCoreApplication::translate("CommandLine", "cannot read the admin password file %1: %2")
                .arg(passwordFile, reason);
        return std::nullopt;
    }
    // The first line is the password; nothing of it is ever printed.
    const qsizetype end = bytes->indexOf('\n');
    return withoutLineEnd(QString::fromUtf8(end < 0 ? *bytes : bytes->left(end)));
}

bool adminPasswordAccepted(const QString& passwordFile, QString* error, bool* interrupted)
{
    const std::optional<QString> password = readAdminPassword(passwordFile, error, interrupted);
    if (!password)
        return false;
    if (!AdminPassword::matches(*password)) {
        *error = QCoreApplication::translate("CommandLine", "wrong admin password");
        return false;
    }
    return true;
}
