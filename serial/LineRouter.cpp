#include "serial/LineRouter.h"

LineRouter::LineRouter(QObject* parent) : QObject(parent) {}

void LineRouter::hold(QObject* holder, Taker taker)
{
    m_holder = holder;
    m_taker = std::move(taker);
}

void LineRouter::release(const QObject* holder)
{
    if (!isHeldBy(holder))
        return;
    m_holder = nullptr;
    m_taker = nullptr;
}

void LineRouter::route(const QByteArray& line)
{
    if (m_holder && m_taker) {
        // The taker may end its job and let go of the line: it runs from a copy.
        const Taker taker = m_taker;
        taker(line);
        return;
    }
    if (m_fallback)
        m_fallback(line);
}
