#include "tests/support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>

ModalAnswerer::ModalAnswerer(QObject* parent) : QObject(parent)
{
    m_default = &ModalAnswerer::pressOk;
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
}

QStringList ModalAnswerer::texts() const
{
    QStringList texts;
    for (const Seen& seen : m_seen)
        texts.append(seen.text.isEmpty() ? seen.caption : seen.text);
    return texts;
}

void ModalAnswerer::pressOk(QWidget* dialog)
{
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        const QList<QAbstractButton*> buttons = box->buttons();
        if (!buttons.isEmpty()) {
            buttons.first()->click();
            return;
        }
    }
    if (auto* plain = qobject_cast<QDialog*>(dialog))
        plain->reject();
    else
        dialog->close();
}

void ModalAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (modal == m_current) {
        if (m_holding)
            return;
    } else {
        Seen seen;
        seen.caption = modal->windowTitle();
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            seen.text = box->text();
        seen.className = QString::fromLatin1(modal->metaObject()->className());
        seen.objectName = modal->objectName();
        m_seen.append(seen);
        m_current = modal;
        Q_EMIT dialogSeen(seen);
        if (m_holding)
            return;
    }
    const Action action = m_queue.isEmpty() ? m_default : m_queue.takeFirst();
    // The action may close the dialog and so end the event loop this call runs in.
    action(modal);
    if (m_current == modal && !modal->isVisible())
        m_current = nullptr;
}
