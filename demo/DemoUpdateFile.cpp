#include "demo/DemoUpdateFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

QString demoUpdateFileDirectory()
{
    // The build tree mirrors the installed layout one level below its root, so the same
    // relative path finds both; test programs deeper in the build tree use the fixed path.
    // On Windows everything lies in the program's folder.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    QStringList candidates{programFolder.filePath(QStringLiteral("../share/orvalo/demo")),
                           // Installed on Windows: a folder beside the program.
                           programFolder.filePath(QStringLiteral("demo"))};
#ifdef ORVALO_DEMO_BUILD_DIR
    candidates.append(QStringLiteral(ORVALO_DEMO_BUILD_DIR));
#endif
    for (const QString& candidate : candidates) {
        const QDir folder(candidate);
        if (QFileInfo(folder.filePath(QLatin1String(DemoUpdateFileName))).isFile())
            return QDir::cleanPath(folder.absolutePath());
    }
    return {};
}

QString demoUpdateFilePath()
{
    const QString folder = demoUpdateFileDirectory();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QLatin1String(DemoUpdateFileName));
}
