/*
 * Two paths meet here: an application-wide event filter records a modal window at its Show event,
 * and a 5 ms timer finds the active modal widget and runs one action on it. Both share
 * m_unanswered, so the timer does not record again what the filter has noted. The QApplication
 * must exist before construction, since the filter is installed on it.
 */
#include "tests/support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>

ModalAnswerer::ModalAnswerer(QObject* parent) : QObject(parent)
{
    m_default = &ModalAnswerer::pressOk;
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    m_timer.start();
    qApp->installEventFilter(this);
}

ModalAnswerer::~ModalAnswerer()
{
    qApp->removeEventFilter(this);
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

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal() && !m_unanswered.contains(widget))
            record(widget);
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswerer::record(QWidget* dialog)
{
    Seen seen;
    seen.caption = dialog->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        seen.text = box->text();
    seen.className = QString::fromLatin1(dialog->metaObject()->className());
    seen.objectName = dialog->objectName();
    m_seen.append(seen);
    m_unanswered.append(dialog);
    Q_EMIT dialogSeen(seen);
}

void ModalAnswerer::poll()
{
    // Dialogs destroyed before their answer have left null pointers here.
    m_unanswered.removeAll(nullptr);
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (modal != m_current) {
        // Come back on top, or shown before this answerer watched: it is seen anew.
        if (!m_unanswered.contains(modal))
            record(modal);
        m_current = modal;
        // A held dialog stays in m_unanswered; the first tick after the release answers it.
        if (m_holding)
            return;
    } else if (m_holding) {
        return;
    }
    m_unanswered.removeAll(modal);
    // Held by value, so a running action may enqueue others or replace the default without
    // destroying itself. If the dialog stays open and active, the next tick runs another action on
    // it.
    const Action action = m_queue.isEmpty() ? m_default : m_queue.takeFirst();
    // The action may close the dialog and so end the event loop this call runs in.
    action(modal);
    // If the action deleted the dialog, the QPointer is null and the comparison fails before the
    // stale pointer is used.
    if (m_current == modal && !modal->isVisible())
        m_current = nullptr;
}
