/*
 * Keeps one text value in the user's settings, opening them anew for each call; storing an empty
 * text removes the key, so load() then returns an empty string.
 */
#include "history/HistorySetting.h"

#include <QSettings>

namespace HistorySetting {

namespace {
const QString Key = QStringLiteral("HistoryDatabase");
}

QString load()
{
    return QSettings(QStringLiteral("Orvalo"), QStringLiteral("Orvalo")).value(Key).toString();
}

bool store(const QString& location)
{
    QSettings stored(QStringLiteral("Orvalo"), QStringLiteral("Orvalo"));
    if (location.isEmpty())
        stored.remove(Key);
    else
        stored.setValue(Key, location);
    // QSettings may put off writing; sync() writes now, so that status() can report a failure.
    stored.sync();
    return stored.status() == QSettings::NoError;
}

} // namespace HistorySetting
