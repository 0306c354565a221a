#include "files/OutputFile.h"

#include <QCoreApplication>
#include <QFileInfo>

std::optional<QString> outputFileProblem(const QString& path)
{
    const QFileInfo info(path);
    // A link is looked through to what it names; a dangling one makes a new file there.
    if (!info.exists() || info.isFile())
        return std::nullopt;
    return QCoreApplication::translate("OutputFile",
                                       "%1 is not a regular file (a folder, a device or a pipe): "
                                       "nothing is written to it")
        .arg(path);
}
