#pragma once
// The technician's name for service records: asked once, then kept in the user's settings
// (organisation and application "Orvalo", key "Technician"), where the window and the command
// line both find it.

#include <QString>

namespace TechnicianSetting {

// The stored name; empty when none was stored.
QString load();
// False when the settings could not be written.
bool store(const QString& name);

} // namespace TechnicianSetting
