/*
 * Runs one question on a line as a small state machine. start() takes hold of the link's lines and
 * asks at once, the timer repeats ask(), and takeLine() looks for an own-MMSI answer. An answer,
 * the end of the tries and stop() all go through finish().
 */
#include "jobs/BeaconProbe.h"

#include "codec/CodePage.h"
#include "codec/Sentences.h"
#include "jobs/JobLog.h"
#include "serial/BeaconLink.h"

BeaconProbe::BeaconProbe(BeaconLink& link, QObject* parent) : QObject(parent), m_link(link)
{
    m_timer.setInterval(AskEveryMs);
    connect(&m_timer, &QTimer::timeout, this, &BeaconProbe::ask);
}

BeaconProbe::~BeaconProbe()
{
    m_link.lines().release(this);
}

void BeaconProbe::start()
{
    // A probe still running ends with Stopped first, so its listeners get their result before the
    // new one begins.
    stop();
    m_asked = 0;
    m_state = State::AwaitingAnswer;
    qCDebug(lcJobs) << "BeaconProbe: asking on" << m_link.port().settings().portName;
    m_link.lines().hold(this, [this](const QByteArray& line) { takeLine(line); });
    m_timer.start();
    ask();
}

void BeaconProbe::stop()
{
    if (m_state != State::AwaitingAnswer)
        return;
    finish({Outcome::Stopped, {}, {}});
}

void BeaconProbe::ask()
{
    // Requests go out at 0, 400 and 800 ms; the tick at 1200 ms finds m_asked at 3 and gives up.
    if (m_asked >= Tries) {
        finish({Outcome::NoAnswer, {}, {}});
        return;
    }
    ++m_asked;
    SerialPort& port = m_link.port();
    // The try is already counted, so a closed port also ends in NoAnswer.
    if (!port.isOpen())
        return;
    const QString sentence = frameSentence(QStringLiteral("PQXY,GET,MMSI"));
    if (port.write(toCodePage(sentence) + QByteArrayLiteral("\r\n")))
        Q_EMIT logLine(QStringLiteral("--> ") + sentence);
}

void BeaconProbe::takeLine(const QByteArray& line)
{
    const QString text = fromCodePage(line);
    Q_EMIT logLine(text);
    QStringList fields;
    if (m_state != State::AwaitingAnswer || classifySentence(text, fields) != SentenceKind::Mmsi ||
        fields.size() < 4)
        return;
    const OwnMmsiAnswer answer = parseOwnMmsiAnswer(fields);
    finish({Outcome::Answered, answer.mmsi, answer.softwareVersion});
}

void BeaconProbe::finish(const Result& result)
{
    m_timer.stop();
    m_link.lines().release(this);
    m_state = State::Done;
    Q_EMIT finished(result);
}
