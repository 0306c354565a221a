#pragma once
// What every command of orvalo-cli works with: the parsed options, the exit codes, and the two
// output streams (results on stdout, messages, progress and the wire traffic on stderr).

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace ExitCode {
inline constexpr int Done = 0;       // done and verified
inline constexpr int Refused = 1;    // the beacon refused, failed verification or did not confirm
inline constexpr int NoAnswer = 2;   // no answer from the beacon
inline constexpr int BadInput = 3;   // bad arguments or input file
inline constexpr int PortFailed = 4; // the port cannot be opened
inline constexpr int Interrupted = 130;
} // namespace ExitCode

struct CliOptions {
    QString port;
    QStringList ports; // every --port, for fleet (one lane each)
    bool json = false;
    bool verbose = false;
    bool force = false;
    QString adminPasswordFile;
    QStringList positional; // after the command
    // ports
    bool probe = false;
    // write
    QString own;
    QStringList ships; // "N=MMSI"
    QString shipsFile;
    bool clearShips = false;
    // config-write
    QString hwRev;
    QString serial;
    QString model;
    QString date;
    // fleet
    QString report;
    QString updateFile;
    int count = 0; // 0: until Ctrl+C
    // record
    QString out;
    QString technician;
    bool deviceInfo = false;
    // how long a waiting step may go without an answer
    int timeoutMs = 5000;
    // the service history: where it is (empty: the environment, the setting, the default file)
    QString database;
    // history: what the jobs must match
    QString mmsi;
    QString firmware;
    QString since; // YYYY-MM-DD
    bool csv = false;
};

class Console {
public:
    Console(bool json, bool verbose);

    bool json() const { return m_json; }
    bool verbose() const { return m_verbose; }
    // A result line on stdout (human output only).
    void result(const QString& line);
    // The one JSON object of a --json run, on stdout.
    void resultJson(const QJsonObject& object);
    // Bytes on stdout as they are (a CSV export with its CR LF line ends).
    void resultBytes(const QByteArray& bytes);
    // A message for the user on stderr.
    void message(const QString& line);
    // Wire traffic and other detail, with --verbose only.
    void detail(const QString& line);
    // Progress output: the raw stream, for the progress bar.
    QTextStream& progressStream() { return m_err; }
    // Pushes what waits for stdout out, and says why it could not all be written (a full
    // disk, /dev/full, a file size limit); none when everything went out.
    std::optional<QString> outputProblem();

private:
    bool m_json;
    bool m_verbose;
    QTextStream m_out;
    QTextStream m_err;
    int m_rawWriteError = 0; // errno of a failed resultBytes(); 0 while none failed
};
