// The main window's handling of every line the beacon sends.
#include "config/TForm_Main.h"

#include "codec/CodePage.h"

#include <QPlainTextEdit>

void TForm_Main::VaCapture1Message(QObject* sender, const QByteArray& line)
{
    Q_UNUSED(sender);
    appendLog(fromCodePage(line));
}

void TForm_Main::Edit_OwnMMSIClick() {}
