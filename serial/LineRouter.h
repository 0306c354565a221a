#pragma once
// Who gets the lines of a port: the one job that holds the line. A job takes the line when it
// starts and lets go when it ends; a line that arrives while nobody holds it goes to the
// owner's fallback (the main window logs it) or, without one, is dropped unread. One route for
// every line, so no window has to know which job is running to pass lines on.

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <functional>

class LineRouter : public QObject {
    Q_OBJECT

public:
    using Taker = std::function<void(const QByteArray& line)>;

    explicit LineRouter(QObject* parent = nullptr);

    // From now on `holder` gets every line, until it lets go or another job takes the line.
    void hold(QObject* holder, Taker taker);
    // `holder` lets go; nothing happens when another job holds the line meanwhile.
    void release(const QObject* holder);
    bool isHeldBy(const QObject* holder) const { return holder && m_holder == holder; }
    bool isHeld() const { return !m_holder.isNull(); }

    // Lines that arrive while nobody holds the line.
    void setFallback(Taker taker) { m_fallback = std::move(taker); }

    // A line from the capture, without its line ending.
    void route(const QByteArray& line);

private:
    QPointer<QObject> m_holder;
    Taker m_taker;
    Taker m_fallback;
};
