/*
 * Keeps results on stdout and everything else on stderr, so that a pipe or a redirect gets the
 * results alone. A failed write is not reported where it happens: outputProblem() gathers the
 * failures, so it has to be asked after the last output.
 */
#include "cli/CliContext.h"

#include <QCoreApplication>
#include <QFileDevice>
#include <QJsonDocument>

#include <cerrno>
#include <cstdio>

Console::Console(bool json, bool verbose)
    : m_json(json), m_verbose(verbose), m_out(stdout), m_err(stderr)
{
}

void Console::result(const QString& line)
{
    // Text lines would break the JSON on stdout, so they are dropped.
    if (m_json)
        return;
    m_out << line << Qt::endl;
}

void Console::resultJson(const QJsonObject& object)
{
    m_out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented)) << Qt::flush;
}

void Console::message(const QString& line)
{
    m_err << line << Qt::endl;
}

void Console::detail(const QString& line)
{
    if (m_verbose)
        m_err << line << Qt::endl;
}

void Console::resultBytes(const QByteArray& bytes)
{
    // Text still waiting in the stream goes out first, or the raw bytes would overtake it.
    m_out.flush();
    errno = 0;
    // The first failure is the one kept; EIO stands in when a short write leaves errno at 0.
    if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout) !=
            static_cast<std::size_t>(bytes.size()) &&
        m_rawWriteError == 0)
        m_rawWriteError = errno != 0 ? errno : EIO;
}

std::optional<QString> Console::outputProblem()
{
    m_out.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    // Saved at once, because later calls may change errno.
    const int flushError = errno;
    const auto* file = qobject_cast<const QFileDevice*>(m_out.device());
    const bool fileFailed = file && file->error() != QFileDevice::NoError;
    if (!fileFailed && m_rawWriteError == 0 && m_out.status() == QTextStream::Ok && flushed &&
        !std::ferror(stdout))
        return std::nullopt;
    if (fileFailed)
        return file->errorString();
    if (m_rawWriteError != 0)
        return qt_error_string(m_rawWriteError);
    if (!flushed && flushError != 0)
        return qt_error_string(flushError);
    return QCoreApplication::translate("CommandLine", "a write failed");
}
