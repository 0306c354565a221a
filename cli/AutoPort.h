#pragma once
// "--port auto": the one serial port where a beacon answers. Every listed port is asked at
// once (BeaconSearch, about a second); exactly one answering port is the one, none is "No
// beacon answered on any serial port." (exit 2), several are listed and refused (exit 3):
// writing to a beacon picked at random is worse than asking.

#include "jobs/BeaconSearch.h"

#include <QObject>
#include <QString>
#include <QStringList>

class AutoPort : public QObject {
    Q_OBJECT

public:
    explicit AutoPort(QObject* parent = nullptr);

    // Asks on `ports`; resolved() or failed() follows.
    void start(const QStringList& ports);

Q_SIGNALS:
    void resolved(const QString& port);
    // `exitCode` as the command line ends with it; `message` for stderr.
    void failed(int exitCode, const QString& message);

private:
    void searched(const QList<BeaconSearch::Found>& results);

    BeaconSearch m_search;
};
