#pragma once
// A test's own copy of an update file (the demo's, say): the tests beside it may transfer the
// same file, and a file under transfer is refused.

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

// The copy in `folder`, under the file's own name; empty when it could not be made.
inline QString copyOfUpdateFile(const QString& source, const QTemporaryDir& folder)
{
    const QString copy = folder.filePath(QFileInfo(source).fileName());
    return QFile::copy(source, copy) ? copy : QString();
}
