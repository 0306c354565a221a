/*
 * Draws a bar that is rewritten in place on a terminal, and prints plain lines elsewhere. Both
 * ways remember what was last shown, so frequent calls to show() cost no output until the number
 * changes.
 */
#include "cli/UpdateProgress.h"

#include <QCoreApplication>
#include <cstdio>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {
constexpr int BarWidth = 30;
}

UpdateProgress::UpdateProgress(QTextStream& stream, bool terminal)
    : m_stream(stream), m_terminal(terminal)
{
}

bool UpdateProgress::stderrIsTerminal()
{
#ifdef _WIN32
    return ::_isatty(::_fileno(stderr)) != 0;
#else
    return ::isatty(STDERR_FILENO) != 0;
#endif
}

void UpdateProgress::show(qint64 sent, qint64 total)
{
    // Whole percent, rounded down; a total of 0 counts as 100. 12800 of 27136 bytes give 47, and
    // 47 * 30 / 100 fills 14 cells.
    const int percent = total > 0 ? static_cast<int>(sent * 100 / total) : 100;
    if (m_terminal) {
        if (percent == m_lastPercent && m_drawn)
            return;
        m_lastPercent = percent;
        const int filled = percent * BarWidth / 100;
        m_stream << '\r' << '[' << QString(filled, QLatin1Char('#'))
                 << QString(BarWidth - filled, QLatin1Char('-')) << "] "
                 << QString::number(percent).rightJustified(3) << " %   "
                 << QCoreApplication::translate("CommandLine", "%1 / %2 bytes").arg(sent).arg(total)
                 << Qt::flush;
        m_drawn = true;
        return;
    }
    // 47 % is tenth 4 and prints as 40 %; nothing more appears until 50 %.
    const int tenth = percent / 10;
    if (tenth == m_lastTenth)
        return;
    m_lastTenth = tenth;
    m_stream << QCoreApplication::translate("CommandLine", "Update: %1 % (%2 of %3 bytes)")
                    .arg(tenth * 10)
                    .arg(sent)
                    .arg(total)
             << Qt::endl;
}

void UpdateProgress::finish()
{
    if (m_terminal && m_drawn)
        m_stream << Qt::endl;
    m_drawn = false;
}
