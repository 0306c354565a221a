/*
 * Answers whether a file's size, times and identity on its volume still match those stored when it
 * was last remembered. Both the question and the remembering build the same one-line text from the
 * operating system's description of the file. The text is compared as a whole, so a difference in
 * one part is enough to call the file changed. The records live in the user's settings, so they
 * outlast the process, and each function opens those settings anew.
 */
#include "history/HistoryFileCheck.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

const QString Group = QStringLiteral("HistoryChecked");
// Files remembered at most: the oldest remembered is forgotten first.
constexpr int MostFiles = 16;

QSettings settings()
{
    return QSettings(QStringLiteral("Orvalo"), QStringLiteral("Orvalo"));
}

// Hashed because QSettings takes the slashes of a path for nested groups, which childKeys() would
// not list. Links are not resolved: one file reached by two paths has two records.
QString keyOf(const QString& path)
{
    const QByteArray absolute = QFileInfo(path).absoluteFilePath().toUtf8();
    return QString::fromLatin1(
        QCryptographicHash::hash(absolute, QCryptographicHash::Sha1).toHex());
}

// A remembered file: "<when remembered, ms since the epoch>;<identity>".
QByteArray identityIn(const QString& stored)
{
    const qsizetype separator = stored.indexOf(QLatin1Char(';'));
    return separator < 0 ? QByteArray() : stored.mid(separator + 1).toLatin1();
}

// A text without a separator is parsed whole; one that is no number gives 0 and so sorts as the
// oldest.
qint64 rememberedAt(const QString& stored)
{
    return stored.left(stored.indexOf(QLatin1Char(';'))).toLongLong();
}

// The file as the system describes it (size, times, which file); empty when it cannot say.
#ifdef Q_OS_WIN
QByteArray identityOf(const QString& path)
{
    const HANDLE file =
        CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    BY_HANDLE_FILE_INFORMATION info{};
    // Asked for separately because BY_HANDLE_FILE_INFORMATION has no change time.
    FILE_BASIC_INFO times{};
    const bool described = GetFileInformationByHandle(file, &info) &&
                           GetFileInformationByHandleEx(file, FileBasicInfo, &times, sizeof times);
    CloseHandle(file);
    if (!described)
        return {};
    // Joins two 32-bit halves: high 1 and low 5 give 4294967301.
    const auto wide = [](DWORD high, DWORD low) { return (quint64(high) << 32) | low; };
    return QByteArray::number(wide(info.nFileSizeHigh, info.nFileSizeLow)) + ' ' +
           QByteArray::number(qint64(times.LastWriteTime.QuadPart)) + ' ' +
           QByteArray::number(qint64(times.ChangeTime.QuadPart)) + ' ' +
           QByteArray::number(quint64(info.dwVolumeSerialNumber)) + ' ' +
           QByteArray::number(wide(info.nFileIndexHigh, info.nFileIndexLow));
}
#else
QByteArray identityOf(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    // Nanoseconds are padded to nine digits: 12 s and 5 ns give "12.000000005".
    const auto time = [](const timespec& at) {
        return QByteArray::number(qint64(at.tv_sec)) + '.' +
               QByteArray::number(qint64(at.tv_nsec)).rightJustified(9, '0');
    };
    return QByteArray::number(qint64(status.st_size)) + ' ' + time(status.st_mtim) + ' ' +
           time(status.st_ctim) + ' ' + QByteArray::number(quint64(status.st_dev)) + ' ' +
           QByteArray::number(quint64(status.st_ino));
}
#endif

} // namespace

namespace HistoryFileCheck {

bool unchangedSinceKnownHealthy(const QString& path)
{
    const QByteArray now = identityOf(path);
    // Without this, a file that cannot be described and has no record would match, empty against
    // empty.
    if (now.isEmpty())
        return false;
    QSettings stored = settings();
    stored.beginGroup(Group);
    return identityIn(stored.value(keyOf(path)).toString()) == now;
}

void rememberHealthy(const QString& path)
{
    const QByteArray now = identityOf(path);
    QSettings stored = settings();
    stored.beginGroup(Group);
    const QString key = keyOf(path);
    // An old record must not outlive a failed look at the file.
    if (now.isEmpty()) {
        stored.remove(key);
        return;
    }
    stored.setValue(key, QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char(';') +
                             QString::fromLatin1(now));
    QStringList keys = stored.childKeys();
    if (keys.size() <= MostFiles)
        return;
    std::sort(keys.begin(), keys.end(), [&](const QString& a, const QString& b) {
        return rememberedAt(stored.value(a).toString()) < rememberedAt(stored.value(b).toString());
    });
    // The new record is already counted: with 17 keys, only the oldest goes.
    for (qsizetype n = 0; n < keys.size() - MostFiles; ++n)
        stored.remove(keys.at(n));
}

void forgetAll()
{
    QSettings stored = settings();
    stored.remove(Group);
}

} // namespace HistoryFileCheck
