#pragma once
// The user's settings of a test or benchmark program (the admin password, the technician's
// name, the port opened last and the windows' places) in a folder of the program's own: the
// technician's own settings are never read or written, and one program's windows never open
// where another program's were left.

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

// Points the settings at `folder`.
inline void keepSettingsIn(const QString& folder)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
}

// Points the settings at a temporary folder of this program (on the first call) and empties
// them: the windows created next start as on a freshly installed tool.
inline void startWithFreshSettings()
{
    static QTemporaryDir folder;
    static const bool pointed = [] {
        keepSettingsIn(folder.path());
        return true;
    }();
    Q_UNUSED(pointed)
    QSettings(QSettings::defaultFormat(), QSettings::UserScope, QStringLiteral("Orvalo"),
              QStringLiteral("Orvalo"))
        .clear();
}

// For a bench whose windows are members: declared before them, it empties the settings before
// they are created.
struct FreshSettings {
    FreshSettings() { startWithFreshSettings(); }
};
