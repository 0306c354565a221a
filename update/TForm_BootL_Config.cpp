// The "Config" page: the beacon's device information and its production configuration record.
#include "update/TForm_BootL.h"

#include "codec/NMEA_Codec.h"
#include "platform/MessageBoxes.h"

#include <QDate>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

const QLatin1String AnswerInitialized("$PQXY,BOO,Initialized*0E");
const QByteArray ConfigKeyword = QByteArrayLiteral("ConfigStart");

// Fields of the device-information sentence: address, "BOO", "DEV", then these six.
constexpr int DeviceFieldCount = 9;

} // namespace

void TForm_BootL::setGridText(int row, const QString& text)
{
    StringGrid_Config->item(row, 1)->setText(text);
}

QString TForm_BootL::gridText(int row) const
{
    return StringGrid_Config->item(row, 1)->text();
}

// ---- Device information ---------------------------------------------------------------------

void TForm_BootL::BitBtn_ReadConfClick()
{
    // The beacon announces itself after a reset; the routing waits for that sentence.
    FBootL.Status = BL_REQ_SYSTEM;
    SendSentence(QStringLiteral("PQXY,SET,RESET"));
}

void TForm_BootL::HandleDeviceInfo(const QString& line)
{
    beginHandler(line);

    QStringList fields;
    NMEA_Classify(line, fields);
    // Without its "*" the serial number is no field: such a sentence is incomplete.
    if (fields.size() < DeviceFieldCount)
        return;
    FDevice.PartNo = fields[3];
    FDevice.HWrev = fields[4];
    FDevice.BLver = fields[5];
    FDevice.SWver = fields[6];
    FDevice.Datum = fields[7];
    FDevice.SNR = fields[8];

    const QStringList values{FDevice.PartNo, FDevice.HWrev, FDevice.BLver,
                             FDevice.SWver,  FDevice.Datum, FDevice.SNR};
    Dialogs::messageBox(this, values.join(QLatin1Char('\n')), QStringLiteral("Device-Information"),
                        QMessageBox::NoIcon);

    // The beacon's texts carry a prefix ("HW-02", "SNR-123456789"); the grid takes the digits.
    setGridText(CONF_ROW_HWREV, FDevice.HWrev.mid(3, 2));
    setGridText(CONF_ROW_SERIAL, FDevice.SNR.mid(4, 9));
    setGridText(CONF_ROW_MODEL, FDevice.PartNo.mid(3, 4));
    setGridText(CONF_ROW_DATE, FDevice.Datum.mid(5, 6));
}

void TForm_BootL::Button_NowClick()
{
    setGridText(CONF_ROW_DATE, productionDateText(QDate::currentDate()));
}

// ---- Writing the configuration --------------------------------------------------------------

void TForm_BootL::BitBtn_SendConfigClick()
{
    QStringList column;
    for (int row = 0; row < StringGrid_Config->rowCount(); ++row)
        column.append(gridText(row));
    const ConfigBuildResult built = buildConfigRecord(column);
    if (!built.ok()) {
        Dialogs::messageBox(this, built.error, QStringLiteral("Error"), QMessageBox::Critical);
        return;
    }
    const ConfigRecord& record = *built.record;
    BootLConfig = record.block;
    setGridText(CONF_ROW_CRC, record.crcText);
    appendLog(record.logLine);

    if (!VaComm_BootL.isOpen()) {
        refuseClosedPort();
        return;
    }
    FBootL.Status = BL_DO_CONFIG;
    BootLStep = 50;
    Timer_BootL.setInterval(1000);
    Timer_BootL.start();
    appendLog(QStringLiteral("Sending Initstring."));
}

void TForm_BootL::configStep()
{
    switch (BootLStep) {
    case 50:
        SendSentence(QStringLiteral("PQXY,SET,RESET"));
        BootLStep = 51;
        Timer_BootL.setInterval(800);
        break;
    case 51:
        SendSentence(QStringLiteral("PQXY,BOO,QXbootload"));
        BootLStep = 52;
        Timer_BootL.setInterval(100);
        break;
    case 52:
        // Waiting for the bootloader's "Initialized".
        break;
    case 53: {
        const QByteArray record(reinterpret_cast<const char*>(&BootLConfig), sizeof BootLConfig);
        const bool written = VaComm_BootL.write(ConfigKeyword) && VaComm_BootL.write(record);
        appendLog(QString::fromLatin1(ConfigKeyword) + QStringLiteral("\r\n"));
        if (!written) {
            Timer_BootL.stop();
            BootLStep = 0;
            FBootL.Status = BL_NONE;
            Dialogs::messageBox(
                this, QStringLiteral("The configuration could not be sent to the beacon."),
                QStringLiteral("ERROR"), QMessageBox::Critical);
            break;
        }
        BootLStep = 54;
        break;
    }
    case 54:
        // Success only once the record has left the serial layer completely; until then
        // look again on the next tick.
        if (!VaComm_BootL.allSent())
            break;
        Timer_BootL.stop();
        Dialogs::messageBox(this, QStringLiteral("Config successfully finished."),
                            QStringLiteral("Information"), QMessageBox::Information);
        FBootL.Status = BL_NONE;
        break;
    default:
        break;
    }
}

void TForm_BootL::HandleConfigAnswer(const QString& line)
{
    beginHandler(line);
    // Only the bootloader's readiness counts here; the update's answers are not looked at. It
    // counts once, while the write waits for it: a second "Initialized" must neither stand in
    // for sending the record (step 53) nor push the write past its end.
    if (BootLStep == 52 && line.startsWith(AnswerInitialized)) {
        appendLog(QStringLiteral("Got init sequence."));
        ++BootLStep;
    }
}
