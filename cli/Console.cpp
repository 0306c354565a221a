#include "cli/CliContext.h"

#include <QJsonDocument>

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
