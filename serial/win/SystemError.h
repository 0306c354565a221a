#pragma once
// Windows' own words for a system error code, as the technician's Windows shows them.

#include <QString>

#include <windows.h>

QString systemErrorText(DWORD error);
