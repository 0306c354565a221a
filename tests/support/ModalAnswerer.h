#pragma once
// Answers the modal dialogs a test provokes, as a technician would. A dialog is recorded
// (caption, text) the moment it is shown, so a test sees it right after the action that
// opened it; it is answered from a timer, as the user would a moment later: the answerer
// presses the button it was told to press (OK by default). The windows open their boxes with
// open() and wait for nothing; dialogs opened with exec() are answered from inside their own
// loop the same way.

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
    ~ModalAnswerer() override;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void record(QWidget* dialog);
    void poll();

    QTimer m_timer;
    QList<Action> m_queue;
    Action m_default;
    QList<Seen> m_seen;
    // Shown and recorded, not answered yet.
    QList<QPointer<QWidget>> m_unanswered;
    QPointer<QWidget> m_current;
    bool m_holding = false;
};
