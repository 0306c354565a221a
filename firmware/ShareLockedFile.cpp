/*
 * Opens a regular file for reading and holds a lock on it until close(). The platform pairs of
 * lock() and unlock() share their signatures, so the class itself needs no platform branches. A
 * failed open() leaves no file open and no lock held.
 */
#include "firmware/ShareLockedFile.h"

#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <sys/file.h>
#endif

namespace {

#ifdef Q_OS_WIN
HANDLE osHandle(QFile& file)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(file.handle()));
}

bool lock(QFile& file, ShareLockedFile::Sharing sharing)
{
    DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
    if (sharing == ShareLockedFile::Sharing::Exclusive)
        flags |= LOCKFILE_EXCLUSIVE_LOCK;
    // The zeroed offset with the largest length spans the whole file; unlock() has to name the
    // same range.
    OVERLAPPED whole{};
    return LockFileEx(osHandle(file), flags, 0, MAXDWORD, MAXDWORD, &whole) != 0;
}

void unlock(QFile& file)
{
    OVERLAPPED whole{};
    UnlockFileEx(osHandle(file), 0, MAXDWORD, MAXDWORD, &whole);
}
#else
bool lock(QFile& file, ShareLockedFile::Sharing sharing)
{
    const int operation = sharing == ShareLockedFile::Sharing::Exclusive ? LOCK_EX : LOCK_SH;
    return ::flock(file.handle(), operation | LOCK_NB) == 0;
}

void unlock(QFile& file)
{
    ::flock(file.handle(), LOCK_UN);
}
#endif

} // namespace

ShareLockedFile::~ShareLockedFile()
{
    close();
}

bool ShareLockedFile::open(const QString& path, Sharing sharing)
{
    // An earlier file and its lock are given up first, even if the new path then fails.
    close();
    if (path.isEmpty())
        return false;
    m_file.setFileName(path);
    // Only a regular file: opening a pipe would wait for a writer, a device would never end.
    if (!QFileInfo(path).isFile())
        return false;
    if (!m_file.open(QIODevice::ReadOnly))
        return false;
    if (!lock(m_file, sharing)) {
        m_file.close();
        return false;
    }
    return true;
}

void ShareLockedFile::close()
{
    if (!m_file.isOpen())
        return;
    // Unlocking needs the handle, which is gone once the file is closed.
    unlock(m_file);
    m_file.close();
}
