#include "files/InputFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString tooLarge(const QString& path, qint64 size, qint64 limit)
{
    return QCoreApplication::translate("InputFile",
                                       "%1 is too large (%2 bytes; such a file has at most %3)")
        .arg(path)
        .arg(size)
        .arg(limit);
}

} // namespace

std::optional<QString> inputFileProblem(const QString& path, qint64 limit)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QCoreApplication::translate("InputFile", "%1 does not exist").arg(path);
    // isFile() follows a link to what it names: a link to a pipe or a device is refused too.
    if (!info.isFile())
        return QCoreApplication::translate(
                   "InputFile", "%1 is not a regular file (a folder, a device or a pipe)")
            .arg(path);
    if (info.size() > limit)
        return tooLarge(path, info.size(), limit);
    return std::nullopt;
}

std::optional<QByteArray> readInputFile(const QString& path, qint64 limit, QString* error)
{
    if (const std::optional<QString> problem = inputFileProblem(path, limit)) {
        *error = *problem;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QCoreApplication::translate("InputFile", "cannot read %1: %2")
                     .arg(path, file.errorString());
        return std::nullopt;
    }
    // One byte more than allowed tells a file that grew past the bound since it was looked at.
    const QByteArray bytes = file.read(limit + 1);
    if (bytes.size() > limit) {
        *error = tooLarge(path, file.size(), limit);
        return std::nullopt;
    }
    if (file.error() != QFileDevice::NoError) {
        *error = QCoreApplication::translate("InputFile", "cannot read %1: %2")
                     .arg(path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}
