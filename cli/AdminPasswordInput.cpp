#include "cli/AdminPasswordInput.h"

#include "core/AdminPassword.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#endif

namespace {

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
std::optional<QString> askOnTerminal(QString* error)
{
    HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    if (input == INVALID_HANDLE_VALUE || !GetConsoleMode(input, &mode)) {
        *error = QCoreApplication::translate(
            "CommandLine", "there is no terminal to ask on: give --admin-password-file");
        return std::nullopt;
    }
    std::fputs(adminPasswordPrompt().constData(), stderr);
    SetConsoleMode(input, mode & ~DWORD(ENABLE_ECHO_INPUT));
    wchar_t buffer[256] = {};
    DWORD read = 0;
    const bool ok = ReadConsoleW(input, buffer, 255, &read, nullptr) != 0;
    SetConsoleMode(input, mode);
    std::fputs("\n", stderr);
    if (!ok) {
        *error = QCoreApplication::translate("CommandLine",
                                             "the password could not be read from the terminal");
        return std::nullopt;
    }
    return withoutLineEnd(QString::fromWCharArray(buffer, int(read)));
}
#else
std::optional<QString> askOnTerminal(QString* error)
{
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
        hidden.c_lflag |= ECHONL;
        ::tcsetattr(terminal, TCSAFLUSH, &hidden);
    }
    const QByteArray prompt = adminPasswordPrompt();
    [[maybe_unused]] const ssize_t shown =
        ::write(terminal, prompt.constData(), static_cast<size_t>(prompt.size()));
    std::string line;
    char c = 0;
    while (::read(terminal, &c, 1) == 1 && c != '\n')
        line.push_back(c);
    if (canHide)
        ::tcsetattr(terminal, TCSAFLUSH, &saved);
    ::close(terminal);
    return withoutLineEnd(QString::fromLocal8Bit(line.data(), qsizetype(line.size())));
}
#endif

} // namespace

std::optional<QString> readAdminPassword(const QString& passwordFile, QString* error)
{
    if (passwordFile.isEmpty())
        return askOnTerminal(error);
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            QCoreApplication::translate("CommandLine", "cannot read the admin password file %1: %2")
                .arg(passwordFile, file.errorString());
        return std::nullopt;
    }
    // The first line is the password; nothing of it is ever printed.
    return withoutLineEnd(QString::fromUtf8(file.readLine()));
}

bool adminPasswordAccepted(const QString& passwordFile, QString* error)
{
    const std::optional<QString> password = readAdminPassword(passwordFile, error);
    if (!password)
        return false;
    if (!AdminPassword::matches(*password)) {
        *error = QCoreApplication::translate("CommandLine", "wrong admin password");
        return false;
    }
    return true;
}
