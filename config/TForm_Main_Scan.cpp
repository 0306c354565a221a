// The request scan: Load, Save and DK-Update worked through one item per timer tick.
#include "config/TForm_Main.h"

void TForm_Main::Button_ConnectClick() {}

void TForm_Main::Button_SaveClick() {}

void TForm_Main::Button_DK_UpdateClick() {}

void TForm_Main::Timer_ScanTimer()
{
    Timer_Scan.stop();
}

void TForm_Main::finishScan() {}

void TForm_Main::stopScan() {}

void TForm_Main::setProgress(int position)
{
    (void)position;
}
