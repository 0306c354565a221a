#include "admin/AdminPassword.h"

#include <QSettings>

namespace AdminPassword {

namespace {

// The default format is the platform's own (the registry on Windows); tests point it at a
// file of their own.
QSettings userSettings()
{
    return QSettings(QSettings::defaultFormat(), QSettings::UserScope, QLatin1String(Organisation),
                     QLatin1String(Application));
}

} // namespace

PasswordDigest defaultDigest()
{
    PasswordDigest digest;
    digest.iterations = PasswordDigest::DefaultIterations;
    digest.salt = QByteArray::fromHex("34202e40dfb307462b0fd739b3975e71");
    digest.hash =
        QByteArray::fromHex("bf695c6762641115ad4b88e3165908d5c2c384eb98a87c59fa6aa6595b04854c");
    return digest;
}

bool isStored()
{
    return userSettings().contains(QLatin1String(Key));
}

bool matches(const QString& candidate)
{
    const QSettings settings = userSettings();
    if (!settings.contains(QLatin1String(Key)))
        return defaultDigest().matches(candidate);
    const std::optional<PasswordDigest> stored =
        PasswordDigest::fromText(settings.value(QLatin1String(Key)).toString());
    return stored && stored->matches(candidate);
}

bool store(const QString& password)
{
    QSettings settings = userSettings();
    settings.setValue(QLatin1String(Key), PasswordDigest::create(password).toText());
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace AdminPassword
