#include "widgets/MessageBoxes.h"

#include <QApplication>
#include <QPointer>

namespace Dialogs {

QString applicationTitle()
{
    return QStringLiteral("Orvalo");
}

void messageBox(QWidget* parent, const QString& text, const QString& caption,
                QMessageBox::Icon icon)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

void showMessage(QWidget* parent, const QString& text)
{
    messageBox(parent, text, applicationTitle(), QMessageBox::NoIcon);
}

void warning(QWidget* parent, const QString& text)
{
    messageBox(parent, text, QStringLiteral("Warning"), QMessageBox::Warning);
}

bool ask(QWidget* parent, const QString& text, const QString& caption, bool critical)
{
    QMessageBox box(critical ? QMessageBox::Critical : QMessageBox::Warning, caption, text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void showException(QWidget* parent, const QString& message)
{
    messageBox(parent, message, applicationTitle(), QMessageBox::Critical);
}

} // namespace Dialogs
