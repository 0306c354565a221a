/*
 * Keeps one value in QSettings; load() and store() must use the same organisation, application and
 * key to find each other's value.
 */
#include "record/TechnicianSetting.h"

#include <QSettings>

namespace TechnicianSetting {

QString load()
{
    return QSettings(QStringLiteral("Orvalo"), QStringLiteral("Orvalo"))
        .value(QStringLiteral("Technician"))
        .toString();
}

bool store(const QString& name)
{
    QSettings stored(QStringLiteral("Orvalo"), QStringLiteral("Orvalo"));
    stored.setValue(QStringLiteral("Technician"), name);
    // Writes at once, so that status() can report a failed write.
    stored.sync();
    return stored.status() == QSettings::NoError;
}

} // namespace TechnicianSetting
