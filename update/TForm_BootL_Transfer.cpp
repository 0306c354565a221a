// The firmware update: choosing and reading the update file, starting the transfer, the step
// machine and the bootloader's answers.
#include "update/TForm_BootL.h"

#include "platform/MessageBoxes.h"
#include "update/ShareLockedFile.h"
#include "update/UpdateFile.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <algorithm>
#include <optional>

namespace {

constexpr qint64 DataBlockSize = 1552;

const QByteArray HeaderKeyword = QByteArrayLiteral("DataStart");
const QByteArray BlockKeyword = QByteArrayLiteral("DataNext");

// Bootloader answers, matched on the beginning of the line; what follows is ignored. The
// answers that end in a checksum are matched with it.
const QLatin1String AnswerInitialized("$PQXY,BOO,Initialized*0E");
const QLatin1String AnswerError("$PQXY,BOO,Error");
const QLatin1String AnswerNext("$PQXY,BOO,Next*65");
const QLatin1String AnswerRepeat("$PQXY,BOO,Repeat");
const QLatin1String AnswerRestarting("$PQXY,BOO,Restarting*75");

// The memo shows the preamble's lines as lines, whichever of CR, LF or CR LF ends them.
QString asMemoText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

// ---- The update file ------------------------------------------------------------------------

void TForm_BootL::BitBtnOpenCryptClick()
{
    const QString path = m_chooseFile(this);
    if (path.isEmpty())
        return;
    Edit_Crypt->setText(QFileInfo(path).absoluteFilePath());
    Panel_SW_old->setText(FSWver);
    BitBtn_InfoClick();
}

void TForm_BootL::BitBtn_InfoClick()
{
    readPreamble(Edit_Crypt->text());
}

void TForm_BootL::readPreamble(const QString& path)
{
    // Exclusively: while a transfer holds the file this fails, as it should.
    ShareLockedFile file;
    if (!file.open(path, ShareLockedFile::Sharing::Exclusive)) {
        Dialogs::warning(this, QStringLiteral("Please open update file!"));
        return;
    }
    const UpdatePreamble preamble = readUpdatePreamble(file.file());
    file.close();

    Memo_Update->setPlainText(asMemoText(preamble.text));
    if (preamble.version)
        Panel_SW_new->setText(*preamble.version);
    if (!preamble.problem.isEmpty())
        Dialogs::warning(this, preamble.problem);
}

// ---- Starting an update ---------------------------------------------------------------------

void TForm_BootL::BitBtn_SendClick()
{
    if (!VaComm_BootL.isOpen()) {
        refuseClosedPort();
        return;
    }
    const QString path = Edit_Crypt->text();
    if (path.isEmpty()) {
        const QString text = QStringLiteral("Please choose \"Update file\" first.");
        appendLog(text);
        Dialogs::warning(this, text);
        return;
    }

    // Pressed again during an update, the update starts over.
    closeUpdateFile();
    auto file = std::make_unique<ShareLockedFile>();
    if (!file->open(path, ShareLockedFile::Sharing::DenyWrite)) {
        appendLog(QStringLiteral("Failed to open ") + path);
        BootLStep = 0;
        Dialogs::warning(this, QStringLiteral("Please open update file!"));
        return;
    }
    // A file without its end of preamble, or with a header cut short, would hand the
    // bootloader something that is not an image: refuse it before anything is sent.
    if (const std::optional<QString> problem = checkUpdateFile(file->file())) {
        appendLog(*problem);
        BootLStep = 0;
        Dialogs::warning(this, *problem);
        return;
    }
    BootLFile = std::move(file);

    ProgressBar_Trans->setValue(0);
    // At least 1: a maximum of 0 would turn the bar into a busy indicator for a tiny file.
    ProgressBar_Trans->setMaximum(std::max(
        1, static_cast<int>(static_cast<quint32>(BootLFile->file().size() / 256))));
    BootLStep = 1;
    m_lastBlockSent = false;
    FBootL.Status = BL_DO_BOOTLOAD;
    Timer_BootL.setInterval(1000);
    Timer_BootL.start();
    appendLog(QStringLiteral("Sending Initstring."));
}

// ---- The step machine -----------------------------------------------------------------------

void TForm_BootL::Timer_BootLTimer()
{
    // Nothing can reach the beacon while the port is closed; the timer keeps running.
    if (!VaComm_BootL.isOpen())
        return;

    switch (BootLStep) {
    case 1:
        SendSentence(QStringLiteral("PQXY,SET,RESET"));
        ++BootLStep;
        // The beacon needs a moment after its reset before it listens for the bootloader.
        Timer_BootL.setInterval(800);
        break;
    case 2:
        SendSentence(QStringLiteral("PQXY,BOO,QXbootload"));
        ++BootLStep;
        Timer_BootL.setInterval(100);
        break;
    case 4:
        if (!BootLFile) {
            BootLStep = 0;
            break;
        }
        // The header block is always 32 bytes long on the wire.
        BootLBlock = BootLFile->file().read(UpdateHeaderSize);
        if (BootLBlock.size() < UpdateHeaderSize)
            BootLBlock.append(QByteArray(UpdateHeaderSize - BootLBlock.size(), '\0'));
        appendLog(QStringLiteral("--> send IV and header"));
        VaComm_BootL.write(HeaderKeyword + BootLBlock);
        BootLStep = 6;
        break;
    case 7:
        if (!BootLFile) {
            BootLStep = 0;
            break;
        }
        // A beacon that asks for more once the block ending the file has gone gets nothing:
        // an empty frame would be taken for one more block.
        if (m_lastBlockSent) {
            BootLStep = 9;
            break;
        }
        // The bootloader asked for the next block: only now is it read.
        BootLBlock = BootLFile->file().read(DataBlockSize);
        sendDataBlock();
        break;
    case 8:
        sendDataBlock();
        break;
    case 9:
        // Closing must not cut off the last block: wait, tick by tick, until the port has
        // handed everything to the wire. The window stays responsive meanwhile.
        if (VaComm_BootL.allSent())
            status_reset();
        break;
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
        configStep();
        break;
    default:
        break;
    }
}

void TForm_BootL::sendDataBlock()
{
    if (!BootLFile) {
        BootLStep = 0;
        return;
    }
    // A block sent again after "Repeat" counts again; the bar stops at its end.
    ProgressBar_Trans->setValue(
        std::min(ProgressBar_Trans->maximum(),
                 ProgressBar_Trans->value() + static_cast<int>(BootLBlock.size() / 256)));
    appendLog(QStringLiteral("--> send data block"));
    VaComm_BootL.write(BlockKeyword + BootLBlock);
    const QFile& file = BootLFile->file();
    if (file.pos() == file.size()) {
        appendLog(QStringLiteral("Transmission finished"));
        m_lastBlockSent = true;
        BootLStep = 9;
    } else {
        BootLStep = 6;
    }
}

// ---- The bootloader's answers ---------------------------------------------------------------

void TForm_BootL::HandleBootAnswer(const QString& line)
{
    beginHandler(line);

    // Each test stands on its own; every one that matches acts. "Initialized" counts once, while
    // the update waits for it: a second one must not stand in for the header's "Next".
    if (BootLStep == 3 && line.startsWith(AnswerInitialized)) {
        appendLog(QStringLiteral("Got init sequence."));
        ++BootLStep;
    }
    if (line.startsWith(AnswerError)) {
        appendLog(QStringLiteral("Data corrupted - Cancel."));
        Dialogs::messageBox(this, QStringLiteral("Data corrupted - Cancel"),
                            QStringLiteral("ERROR"), QMessageBox::Critical);
        // The transfer is cancelled: the next tick lets go of the file and the port.
        m_lastBlockSent = false;
        BootLStep = 9;
    }
    if (line.startsWith(AnswerNext))
        BootLStep = 7;
    if (line.startsWith(AnswerRepeat))
        BootLStep = 8;
    if (line.startsWith(AnswerRestarting))
        beaconRestarted();
}

void TForm_BootL::beaconRestarted()
{
    if (m_lastBlockSent) {
        // The bootloader took the whole image and starts the new firmware.
        Timer_BootL.stop();
        Dialogs::messageBox(this, QStringLiteral("Update successfully finished."),
                            QStringLiteral("Information"), QMessageBox::Information);
        BootLStep = 9;
        return;
    }
    // Only a transfer holds the update file: stray bootloader words may move the step of an
    // idle window, but no update was cut short there.
    if (BootLFile && BootLStep >= 1 && BootLStep <= 8) {
        // Blocks were still to come: the beacon runs whatever it had before, or nothing.
        status_reset();
        Dialogs::messageBox(this,
                            QStringLiteral("The beacon restarted before the update was complete."),
                            QStringLiteral("ERROR"), QMessageBox::Critical);
    }
    // Idle, or a transfer already cancelled: the line is only logged.
}
