#pragma once
// The progress of a firmware update on stderr: a bar with percent and bytes when stderr is a
// terminal, redrawn in place; one line per 10 % otherwise (a log file, a production script).
//
//   [##############----------------]  47 %   12800 / 27136 bytes

#include <QString>
#include <QTextStream>

class UpdateProgress {
public:
    UpdateProgress(QTextStream& stream, bool terminal);

    void show(qint64 sent, qint64 total);
    // Ends the bar's line (a terminal only).
    void finish();

    static bool stderrIsTerminal();

private:
    QTextStream& m_stream;
    bool m_terminal;
    int m_lastTenth = -1;
    int m_lastPercent = -1;
    bool m_drawn = false;
};
