#pragma once
// Who answers on a line, asked once: "$PQXY,GET,MMSI" (the request of a Load, nothing is
// written) up to three times, 400 ms apart as a Load would ask, and the first own-MMSI answer
// is the beacon. No answer within 1.2 s: nobody answers on this line. The main window asks so
// after Open COM and after the update window has given the port back; a station serving
// several ports asks each port the same way.
//
// The probe gives way to any real job: stop() lets go of the line at once, and an answer that
// comes later belongs to nobody.

#include <QObject>
#include <QString>
#include <QTimer>

class BeaconLink;

class BeaconProbe : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, AwaitingAnswer, Done };
    Q_ENUM(State)

    enum class Outcome { Answered, NoAnswer, Stopped };
    Q_ENUM(Outcome)

    struct Result {
        Outcome outcome = Outcome::NoAnswer;
        QString ownMmsi;
        QString firmwareVersion; // empty for older firmware
    };

    static constexpr int Tries = 3;
    static constexpr int AskEveryMs = 400;

    explicit BeaconProbe(BeaconLink& link, QObject* parent = nullptr);
    ~BeaconProbe() override;

    void start();
    // Gives way: finished with Stopped; nothing when no probe runs.
    void stop();
    void takeLine(const QByteArray& line);

    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::AwaitingAnswer; }
    QTimer& timer() { return m_timer; }

Q_SIGNALS:
    void logLine(const QString& line);
    // Exactly once per probe.
    void finished(const BeaconProbe::Result& result);

private:
    void ask();
    void finish(const Result& result);

    BeaconLink& m_link;
    QTimer m_timer;
    State m_state = State::Idle;
    int m_asked = 0;
};

Q_DECLARE_METATYPE(BeaconProbe::Result)
