#pragma once
// The update window: firmware update through the beacon's bootloader and, in admin mode,
// the beacon's device information and production configuration.

#include "platform/PortSettings.h"

#include <QDialog>

class TForm_BootL : public QDialog {
    Q_OBJECT

public:
    explicit TForm_BootL(QWidget* parent = nullptr);
    ~TForm_BootL() override;

    // Handed over by the main window before it shows this window.
    void setDK_Update(bool value) { FDK_Update = value; }
    bool DK_Update() const { return FDK_Update; }
    // The port to open: the very port the main window used, by name, with its settings.
    void setCOM_Port(const PortSettings& value) { FCOM_Port = value; }
    const PortSettings& COM_Port() const { return FCOM_Port; }
    void setAdmin(bool value) { FAdmin = value; }
    bool Admin() const { return FAdmin; }
    void setSWver(const QString& value) { FSWver = value; }
    const QString& SWver() const { return FSWver; }

private:
    bool FAdmin = false;
    QString FSWver;
    PortSettings FCOM_Port;
    bool FDK_Update = false;
};
