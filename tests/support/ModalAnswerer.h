#pragma once
// Answers the modal dialogs a test provokes, as a technician would: it looks for the active
// modal widget from a timer (so it runs inside the dialog's own event loop), records its
// caption and text, and presses the button it was told to press (OK by default).

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>


class ModalAnswerer : public QObject {
    Q_OBJECT

public:
    struct Seen {
        QString caption;
        QString text;      // a message box's text; empty for other dialogs
        QString className; // "QMessageBox", "PortDialog", ...
        QString objectName;
    };
    using Action = std::function<void(QWidget* dialog)>;

    explicit ModalAnswerer(QObject* parent = nullptr);

    // The next dialogs get these actions, in order; later ones the default action.
    void enqueue(Action action) { m_queue.append(std::move(action)); }
    // Default: a message box's first button is clicked, any other dialog is rejected.
    void setDefaultAction(Action action) { m_default = std::move(action); }
    // Leave dialogs open until resumed (to test what happens while one is open).
    void setHolding(bool holding) { m_holding = holding; }

    const QList<Seen>& seen() const { return m_seen; }
    QStringList texts() const;
    void clear() { m_seen.clear(); }
    // The dialog being held open, if any.
    QWidget* current() const { return m_current; }

    static void pressOk(QWidget* dialog);

Q_SIGNALS:
    void dialogSeen(const ModalAnswerer::Seen& seen);

private:
    void poll();

    QTimer m_timer;
    QList<Action> m_queue;
    Action m_default;
    QList<Seen> m_seen;
    QPointer<QWidget> m_current;
    bool m_holding = false;
};
