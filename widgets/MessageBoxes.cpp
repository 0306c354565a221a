#include "widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace Dialogs {

namespace {

QMessageBox* openBox(QMessageBox* box)
{
    box->setObjectName(QStringLiteral("MessageBox"));
    // A box is at least as wide as its title, which a narrow text would otherwise cut off
    // ("Device-Inf..."): the title bar's buttons and margins take about 120 pixels beside it.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const int titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle()) + 120;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

} // namespace

QString applicationTitle()
{
    return QCoreApplication::translate("Dialogs", "Orvalo");
}

QMessageBox* messageBox(QWidget* parent, const QString& text, const QString& caption,
                        QMessageBox::Icon icon)
{
    return openBox(new QMessageBox(icon, caption, text, QMessageBox::Ok, parent));
}

QMessageBox* showMessage(QWidget* parent, const QString& text)
{
    return messageBox(parent, text, applicationTitle(), QMessageBox::NoIcon);
}

QMessageBox* warning(QWidget* parent, const QString& text)
{
    return messageBox(parent, text, QCoreApplication::translate("Dialogs", "Warning"),
                      QMessageBox::Warning);
}

QMessageBox* ask(QWidget* parent, const QString& text, const QString& caption, bool critical,
                 std::function<void(bool yes)> answer)
{
    auto* box = new QMessageBox(critical ? QMessageBox::Critical : QMessageBox::Warning, caption,
                                text, QMessageBox::Yes | QMessageBox::No, parent);
    box->setDefaultButton(QMessageBox::No);
    // Closing the box any other way than Yes (Escape, the close button) answers No.
    QObject::connect(box, &QMessageBox::finished, box, [box, answer = std::move(answer)](int) {
        if (answer)
            answer(box->clickedButton() == box->button(QMessageBox::Yes));
    });
    return openBox(box);
}

QMessageBox* showException(QWidget* parent, const QString& message)
{
    return messageBox(parent, message, applicationTitle(), QMessageBox::Critical);
}

} // namespace Dialogs
