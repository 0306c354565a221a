#pragma once
// A file opened for reading together with a sharing lock, so that two openers of the same
// update file keep out of each other's way: a running transfer holds the file with writing by
// others denied, while "About update" wants it to itself for the moment it reads the preamble.
//
// The lock is taken without waiting; an opener that cannot have it fails at once. POSIX uses
// advisory locks (flock: shared for DenyWrite, exclusive for Exclusive), which every opener of
// this class honours; Windows locks the whole file with LockFileEx.
//
// The file is only ever read: nothing here can change an update file.

#include <QFile>
#include <QString>

class ShareLockedFile {
public:
    enum class Sharing {
        DenyWrite, // others may read it too, but nobody may have it exclusively meanwhile
        Exclusive, // nobody else may hold it at the same time
    };

    ShareLockedFile() = default;
    ~ShareLockedFile();
    ShareLockedFile(const ShareLockedFile&) = delete;
    ShareLockedFile& operator=(const ShareLockedFile&) = delete;

    // Opens `path` read-only and takes the lock. False, with the file closed, when the file
    // cannot be opened, is not a regular file (a pipe, a device) or another opener holds a
    // lock that conflicts.
    bool open(const QString& path, Sharing sharing);
    // Releases the lock and closes the file.
    void close();
    bool isOpen() const { return m_file.isOpen(); }

    QFile& file() { return m_file; }

private:
    QFile m_file;
};
