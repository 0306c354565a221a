#include "cli/CommandDeclaration.h"

#include <QCoreApplication>

QCommandLineOption OptionDeclaration::commandLineOption() const
{
    return QCommandLineOption(names, QCoreApplication::translate("CommandLine", help), valueName,
                              defaultValue);
}

QString CommandDeclaration::summary() const
{
    return QCoreApplication::translate("CommandLine", description);
}
