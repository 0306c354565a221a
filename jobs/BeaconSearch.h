#pragma once
// Which serial port is the beacon on? Asks every listed port at once, the way BeaconProbe asks
// one line: 19200 8N1, "$PQXY,GET,MMSI" (the request of a Load, nothing is written) up to three
// times, 400 ms apart, so about a second in all. Each port is opened for the question only and
// closed again once its request has left; a port that cannot be opened (in use, no permission)
// is reported as such.
//
// States: Idle, Asking (probes run), Closing (every probe is done; ports close), Done.

#include "jobs/BeaconProbe.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class BeaconLink;

class BeaconSearch : public QObject {
    Q_OBJECT

public:
    enum class State { Idle, Asking, Closing, Done };
    Q_ENUM(State)

    struct Found {
        QString port;
        bool opened = false;
        bool answered = false;
        QString ownMmsi;
        QString firmwareVersion; // empty for older firmware
        QString problem;         // why the port could not be opened
    };

    explicit BeaconSearch(QObject* parent = nullptr);
    ~BeaconSearch() override;

    // Asks on every port of `ports` at once; finished() follows (at once for an empty list).
    void start(const QStringList& ports);
    State state() const { return m_state; }
    bool isRunning() const { return m_state == State::Asking || m_state == State::Closing; }

    // The ports where a beacon answered, of a finished search.
    static QList<Found> answering(const QList<Found>& results);

Q_SIGNALS:
    // Every port in the order given, each with what it said.
    void finished(const QList<BeaconSearch::Found>& results);

private:
    struct Asked;

    void probeEnded(Asked* asked, const BeaconProbe::Result& result);
    void portClosed();
    void finishIfDone();

    State m_state = State::Idle;
    std::vector<std::unique_ptr<Asked>> m_asked;
};

Q_DECLARE_METATYPE(BeaconSearch::Found)
