/*
 * Gives both dialogs the main window's address, then hands it theirs.
 */
#include "config/AppWindows.h"

AppWindows::AppWindows() : Form_Passwort(&Form_Main), Form_BootL(&Form_Main)
{
    Form_Main.setPasswordPrompt(&Form_Passwort);
    Form_Main.setUpdateWindow(&Form_BootL);
}
