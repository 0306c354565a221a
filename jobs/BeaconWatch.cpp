/*
 * Asks for the own MMSI on a timer until stopped, and passes on each answer. ask() counts a
 * request and takeLine() sets the count back to zero, so unanswered() tells how long the line has
 * been silent. The watch itself draws no conclusion from that number.
 */
#include "jobs/BeaconWatch.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"
#include "serial/BeaconLink.h"

BeaconWatch::BeaconWatch(BeaconLink& link, QObject* parent) : QObject(parent), m_link(link)
{
    m_timer.setInterval(AskEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &BeaconWatch::ask);
}

BeaconWatch::~BeaconWatch()
{
    m_link.lines().release(this);
}

void BeaconWatch::start()
{
    m_unanswered = 0;
    m_link.lines().hold(this, [this](const QByteArray& line) { takeLine(line); });
    m_timer.start();
    ask();
}

void BeaconWatch::stop()
{
    m_timer.stop();
    m_link.lines().release(this);
}

void BeaconWatch::ask()
{
    SerialPort& port = m_link.port();
    if (port.isOpen()) {
        const QString sentence = frameSentence(QStringLiteral("PQXY,GET,MMSI"));
        if (port.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
            Q_EMIT logLine(QStringLiteral("--> ") + sentence);
    }
    // Counts even when the port is closed or refuses the write, and before asked(), so a listener
    // there sees this request included.
    ++m_unanswered;
    Q_EMIT asked();
}

void BeaconWatch::takeLine(const QByteArray& line)
{
    const QString text = fromCodePage(line);
    Q_EMIT logLine(text);
    QStringList fields;
    if (classifySentence(text, fields) != SentenceKind::Mmsi || fields.size() < 4)
        return;
    const OwnMmsiAnswer answer = parseOwnMmsiAnswer(fields);
    m_unanswered = 0;
    Q_EMIT answered(answer.mmsi, answer.softwareVersion);
}
