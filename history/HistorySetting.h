#pragma once
// The history database the window was pointed at (File -> "History database..."): kept in the
// user's settings (organisation and application "Orvalo", key "HistoryDatabase"), where the
// window and the command line both find it. The address holds no password.

#include <QString>

namespace HistorySetting {

// The stored location text; empty when none was stored (the default file is used).
QString load();
// False when the settings could not be written.
bool store(const QString& location);

} // namespace HistorySetting
