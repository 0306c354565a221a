#pragma once
// The application's three windows, created in start-up order: the main window first (it is
// the main form), then the password prompt and the update window, both hidden. All three
// live until the application ends.

#include "config/TForm_Main.h"
#include "config/TForm_Passwort.h"
#include "update/TForm_BootL.h"

struct AppWindows {
    AppWindows();

    TForm_Main Form_Main;
    TForm_Passwort Form_Passwort;
    TForm_BootL Form_BootL;
};
