#pragma once
// Watches a line for a beacon: asks "$PQXY,GET,MMSI" once a second and reports who answers.
// A production line or a dealer's fleet run uses it to notice a beacon being connected, and
// to notice it gone again (no answer for a few requests in a row, or another own MMSI).
//
//   --> $PQXY,GET,MMSI*4C            every second
//       $PQXY,ANS,MMSI,211234567,2.3*..   -> answered("211234567", "2.3")
//
// While it watches it holds its link's line.

#include <QObject>
#include <QString>
#include <QTimer>

class BeaconLink;

class BeaconWatch : public QObject {
    Q_OBJECT

public:
    static constexpr int AskEveryMs = 1000;

    explicit BeaconWatch(BeaconLink& link, QObject* parent = nullptr);
    ~BeaconWatch() override;

    // Starts asking (the first request goes out at once).
    void start();
    void stop();
    bool isWatching() const { return m_timer.isActive(); }

    // Every line the beacon sends, without its line ending.
    void takeLine(const QByteArray& line);
    // Requests sent since the last own-MMSI answer.
    int unanswered() const { return m_unanswered; }
    QTimer& timer() { return m_timer; }

    // One request, as the timer sends it.
    void ask();

Q_SIGNALS:
    // An own-MMSI answer: the beacon's MMSI and its software version (empty for older
    // firmware).
    void answered(const QString& ownMmsi, const QString& version);
    // A request went out (unanswered() counts it).
    void asked();
    void logLine(const QString& line);

private:
    BeaconLink& m_link;
    QTimer m_timer;
    int m_unanswered = 0;
};
