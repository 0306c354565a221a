#include "update/TForm_BootL.h"

TForm_BootL::TForm_BootL(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_BootL"));
    setWindowTitle(QStringLiteral("Firmware Update"));
    resize(661, 450);
}

TForm_BootL::~TForm_BootL() = default;
