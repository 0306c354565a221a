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

std::optional<QString> Console::outputProblem()
{
    m_out.flush();
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int flushError = errno;
    const auto* file = qobject_cast<const QFileDevice*>(m_out.device());
    const bool fileFailed = file && file->error() != QFileDevice::NoError;
    if (!fileFailed && m_out.status() == QTextStream::Ok && flushed && !std::ferror(stdout))
        return std::nullopt;
    if (fileFailed)
        return file->errorString();
    if (!flushed && flushError != 0)
        return qt_error_string(flushError);
    return QCoreApplication::translate("CommandLine", "a write failed");
}
