#pragma once
// The rows of the "Config" page's grid: column 0 holds these labels, column 1 the values the
// technician edits. Rows 0 to 3 feed the production configuration record, row 5 shows its
// CRC-32; row 4 is shown and never used.

#include "firmware/ConfigBlock.h"

#include <QtGlobal>

#include <array>

// Translated where they are shown (context "ConfigGrid").
inline constexpr std::array<const char*, 6> ConfigGridLabels = {
    QT_TRANSLATE_NOOP("ConfigGrid", "Hardware-Revision"),
    QT_TRANSLATE_NOOP("ConfigGrid", "Serial-Number"),
    QT_TRANSLATE_NOOP("ConfigGrid", "Model-Number"),
    QT_TRANSLATE_NOOP("ConfigGrid", "Date of production"),
    QT_TRANSLATE_NOOP("ConfigGrid", "CP (not available)"),
    QT_TRANSLATE_NOOP("ConfigGrid", "CRC-32")};

enum class ConfigGridRow : int {
    HardwareRevision = 0,
    SerialNumber = 1,
    ModelNumber = 2,
    ProductionDate = 3,
    CpNotAvailable = 4,
    Crc = 5,
};

// The grid row that holds a field of the record.
inline ConfigGridRow gridRowOf(ConfigField field)
{
    switch (field) {
    case ConfigField::HardwareRevision:
        return ConfigGridRow::HardwareRevision;
    case ConfigField::SerialNumber:
        return ConfigGridRow::SerialNumber;
    case ConfigField::ModelNumber:
        return ConfigGridRow::ModelNumber;
    case ConfigField::ProductionDate:
        return ConfigGridRow::ProductionDate;
    }
    return ConfigGridRow::HardwareRevision;
}
