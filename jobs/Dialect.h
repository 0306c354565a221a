#pragma once
// The one truth about the beacon's firmware generation in a session: the software version its
// last own-MMSI answer reported. Firmware that reports one speaks the indexed ship-ID dialect;
// firmware that reports none keeps an unindexed list. Until the beacon has answered, the older
// dialect is assumed. Everything that depends on the generation asks this: the requests sent,
// the write sentences, how ship answers are read, which job a Save runs and what the retry
// limit does to a write.

#include "codec/Sentences.h"

#include <QString>

class Dialect {
public:
    Dialect() = default;
    static Dialect fromVersion(const QString& version)
    {
        Dialect dialect;
        dialect.m_version = version;
        return dialect;
    }

    bool indexed() const { return !m_version.isEmpty(); }
    ShipDialect ships() const { return indexed() ? ShipDialect::Indexed : ShipDialect::Older; }
    // The software version as the beacon reported it; empty for older firmware.
    const QString& version() const { return m_version; }

    bool operator==(const Dialect&) const = default;

private:
    QString m_version;
};
