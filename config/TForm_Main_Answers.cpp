// The main window's handling of every line the beacon sends, and the way into admin mode.
#include "config/TForm_Main.h"

#include "codec/CodePage.h"
#include "config/AdminPassword.h"
#include "config/ChangePasswordDialog.h"
#include "config/TForm_Passwort.h"
#include "platform/MessageBoxes.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

namespace {

// The next scan tick after an answer comes this soon: the beacon is ready for the next item.
constexpr int AfterAnswerMs = 50;
const QString kFreeSlot = QStringLiteral("000000000");

bool isNineDigits(const QString& text)
{
    static const QRegularExpression nineDigits(QStringLiteral("^[0-9]{9}$"));
    return nineDigits.match(text).hasMatch();
}

} // namespace

void TForm_Main::VaCapture1Message(QObject* sender, const QByteArray& line)
{
    Q_UNUSED(sender);
    const QString text = fromCodePage(line);
    appendLog(text);
    if (text.isEmpty())
        return;

    QStringList fields;
    switch (NMEA_Classify(text, fields)) {
    case KIND_MMSI:
        // A parser failure leaves this handler here; the line capture reports it.
        takeOwnMmsiAnswer(fields);
        break;
    case KIND_NSHID:
        takeShipIdAnswer(fields);
        break;
    default:
        return;
    }

    Timer_Scan.stop();
    Timer_Scan.start(AfterAnswerMs);
}

void TForm_Main::takeOwnMmsiAnswer(const QStringList& fields)
{
    TNMEA_MMSI mmsi;
    NMEA_ParseMMSI(fields, mmsi);
    Edit_OwnMMSI->setText(mmsi.sMMSI);
    // Only firmware with indexed ship slots reports its version here.
    FSWversion = fields.size() > 4 ? fields.at(4) : QString();

    TScanProc& scan = FScanProc;
    if (scan.Saving && Edit_OwnMMSI->text() != FOrvalo.MMSI_Own.sMMSI)
        scan.Success = false;

    if (scan.Job.contains(REQ_DK_READ)) {
        scan.Job.exclude(REQ_DK_READ);
        // Replacing the first three characters of anything but nine digits would write a
        // number that is no MMSI at all.
        if (!isNineDigits(Edit_OwnMMSI->text())) {
            stopScan();
            Dialogs::messageBox(this, QStringLiteral("DK-Update needs a 9-digit MMSI from the beacon."),
                                Dialogs::applicationTitle(), QMessageBox::Warning);
            return;
        }
        // DK conversion: the MMSI moves into the 972 range of man-overboard devices and is
        // written back on the next tick.
        const QString converted = QStringLiteral("972") + Edit_OwnMMSI->text().mid(3);
        Edit_OwnMMSI->setText(converted);
        FOrvalo.MMSI_Own.sMMSI = converted;
        scan.Job.include(REQ_DK_SETMMSI);
        scan.Success = true;
        scan.Saving = true;
    } else if (scan.Job.contains(REQ_DK_SETMMSI)) {
        scan.Job.exclude(REQ_DK_SETMMSI);
        if (!scan.Success)
            Dialogs::showMessage(this, QStringLiteral("MMSI-Programming failed!"));
    } else {
        scan.Job.exclude(REQ_MMSI);
    }
}

void TForm_Main::takeShipIdAnswer(const QStringList& fields)
{
    const TShipIdAnswer answer = NMEA_ParseShipID(fields);
    if (answer.index < 0 || answer.index > 7)
        return;

    const QString mmsi = answer.mmsi == kFreeSlot ? QString() : answer.mmsi;
    StringGrid_ShipID->item(answer.index, 1)->setText(mmsi);
    TScanProc& scan = FScanProc;
    if (scan.Saving && mmsi != FOrvalo.a8MMSI_Ship[static_cast<size_t>(answer.index)])
        scan.Success = false;
    if (newFirmware())
        scan.Job.exclude(shipRequest(answer.index));
    else
        scan.Job = {}; // older firmware reports its list in one answer, whatever slot it names
}

// ---- Admin mode -----------------------------------------------------------------------------

void TForm_Main::Edit_OwnMMSIClick()
{
    if (FAdmin || !m_formPasswort)
        return;
    m_formPasswort->exec();
    if (!AdminPassword::matches(m_formPasswort->Passwort()))
        return;
    Memo1->setVisible(true);
    Button_Clear->setVisible(true);
    Edit_OwnMMSI->setReadOnly(false);
    MenuItem_File->menuAction()->setVisible(true);
    Button_DK_Update->setVisible(true);
    MenuItem_ChangePassword->setVisible(true);
    FAdmin = true;
}

void TForm_Main::MenuItem_ChangePasswordClick()
{
    if (!FAdmin)
        return;
    ChangePasswordDialog dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString caption = QStringLiteral("Error");
    if (dialog.newPassword() != dialog.repeatedPassword()) {
        Dialogs::messageBox(this,
                            QStringLiteral("The two passwords are not the same. The admin "
                                           "password has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (dialog.newPassword().isEmpty()) {
        Dialogs::messageBox(this,
                            QStringLiteral("The admin password must not be empty. It has not "
                                           "been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    if (!AdminPassword::store(dialog.newPassword())) {
        Dialogs::messageBox(this,
                            QStringLiteral("The admin password could not be stored in the "
                                           "settings. It has not been changed."),
                            caption, QMessageBox::Critical);
        return;
    }
    Dialogs::showMessage(this, QStringLiteral("The admin password has been changed."));
}
