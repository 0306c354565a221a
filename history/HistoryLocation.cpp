/*
 * Turns what the technician wrote into a checked history location, and back into a text for
 * messages. resolve() picks the first text that is not blank, fromText() looks at its scheme and
 * hands it to takePostgresAddress() or takeFile(), and with no text at all the default file is
 * used. A parser fills the location it is given and returns false with a reason as soon as
 * something does not fit; fromText() then drops the half-filled location. Nothing is opened or
 * created here.
 */
#include "history/HistoryLocation.h"

#include "history/HistorySetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace {

const QString FileName = QStringLiteral("history.sqlite");
const QString EnvironmentVariable = QStringLiteral("ORVALO_DATABASE");

// Always returns false, so that a parser can set the reason and leave in one statement. A null
// `error` is allowed and loses only the text.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// The options libpq takes from an address's query, each with the values it may hold. Values
// go into libpq's connection string, so nothing but these characters may reach it.
struct AddressOption {
    const char* name;
    // Matched against the decoded value, so the ^ and $ around each pattern are needed: without
    // them a value that merely contains "require" would pass.
    const char* valuePattern;
};
constexpr AddressOption AddressOptions[] = {
    {"sslmode", "^(disable|allow|prefer|require|verify-ca|verify-full)$"},
    {"connect_timeout", "^[0-9]{1,4}$"},
};

// Reads the parts of the address first and its query second, so that host and port given in the
// query replace those before the path. It may have changed *location by the time it returns false;
// the caller must not use it then.
bool takePostgresAddress(const QString& text, HistoryLocation* location, QString* error)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return fail(
            error,
            QStringLiteral("\"%1\" is not a database address (%2).").arg(text, url.errorString()));
    // The colon is looked for as well because "anna:@server" has an empty password, which
    // password() alone does not show. A password given in the query is refused further down, as a
    // setting that is not known.
    if (!url.password().isEmpty() || url.userInfo().contains(QLatin1Char(':')))
        return fail(error, QCoreApplication::translate(
                               "ServiceHistory",
                               "The database address holds a password. The tool never takes "
                               "a password: put it in ~/.pgpass, one line "
                               "host:port:database:user:password, and give the address "
                               "without it."));
    location->kind = HistoryLocation::Kind::PostgreSql;
    location->user = url.userName(QUrl::FullyDecoded);
    location->host = url.host(QUrl::FullyDecoded);
    // -1 stands for "no port given", the same value the field starts with; describe() then leaves
    // the port out.
    location->port = url.port(-1);
    // The path begins with the slash that ends the host part, so "/orvalo" gives "orvalo". A slash
    // that remains, as in "/orvalo/old", means more than one name and is refused.
    location->database = url.path(QUrl::FullyDecoded).mid(1);
    if (location->database.isEmpty() || location->database.contains(QLatin1Char('/')))
        return fail(
            error, QCoreApplication::translate("ServiceHistory",
                                               "The database address names no database: give it as "
                                               "postgresql://user@host/database."));

    QStringList options;
    bool timeoutGiven = false;
    const QUrlQuery query(url);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // Host and port have their own fields in the location, so they are taken out here and do
        // not become connection options. This is also the way to name a socket folder, whose
        // slashes cannot stand in an address's host part.
        if (name == QLatin1String("host")) {
            location->host = value;
            continue;
        }
        if (name == QLatin1String("port")) {
            bool ok = false;
            const int port = value.toInt(&ok);
            if (!ok || port <= 0 || port > 65535)
                return fail(error, QStringLiteral("\"%1\" is no port number.").arg(value));
            location->port = port;
            continue;
        }
        const AddressOption* known = nullptr;
        for (const AddressOption& option : AddressOptions) {
            if (name == QLatin1String(option.name))
                known = &option;
        }
        // An unknown setting is an error and not skipped, so that a misspelt "sslmod=require" does
        // not quietly connect without what was asked for.
        if (!known)
            return fail(error,
                        QCoreApplication::translate(
                            "ServiceHistory", "The database address has a setting \"%1\" the "
                                              "tool does not know (it knows host, port, sslmode "
                                              "and connect_timeout).")
                            .arg(name));
        // At most four digits also keep toInt() below within range. 9999 passes this pattern and
        // is then refused by the limit of 3600; 0 passes too and is refused as less than 1.
        if (!QRegularExpression(QLatin1String(known->valuePattern)).match(value).hasMatch())
            return fail(error, QStringLiteral("\"%1\" is not a value for %2 in the database "
                                              "address.")
                                   .arg(value, name));
        // libpq waits for ever with 0: every wait of the tool has an end.
        if (name == QLatin1String("connect_timeout") &&
            (value.toInt() < 1 || value.toInt() > HistoryLocation::MaxConnectTimeoutSeconds))
            return fail(error, QCoreApplication::translate(
                                   "ServiceHistory", "connect_timeout=%1 in the database address: "
                                                     "give 1 to %2 seconds.")
                                   .arg(value)
                                   .arg(HistoryLocation::MaxConnectTimeoutSeconds));
        options << name + QLatin1Char('=') + value;
        timeoutGiven = timeoutGiven || name == QLatin1String("connect_timeout");
    }
    // A shared database that does not answer must not hold the history's sender for long.
    if (!timeoutGiven)
        options << QStringLiteral("connect_timeout=%1")
                       .arg(HistoryLocation::DefaultConnectTimeoutSeconds);
    options << QStringLiteral("application_name=orvalo-service-tool");
    // Qt's driver takes the options separated by semicolons. An address with only ?sslmode=require
    // gives "sslmode=require;connect_timeout=5;application_name=orvalo-service-tool".
    location->connectOptions = options.join(QLatin1Char(';'));
    return true;
}

// Takes a plain path, "sqlite:" with a path or address after it, or a "file:" address. The file
// need not exist. makeFolder stays false, so a folder the technician named is not marked for
// making.
bool takeFile(const QString& text, HistoryLocation* location, QString* error)
{
    QString path = text;
    if (text.startsWith(QLatin1String("sqlite:"), Qt::CaseInsensitive)) {
        path = text.mid(7);
        if (path.startsWith(QLatin1String("//")))
            path = QUrl(QStringLiteral("file:") + path).toLocalFile();
    } else if (text.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        path = QUrl(text).toLocalFile();
    }
    // Must come before the path is made absolute: an empty path would turn into the current
    // folder.
    if (path.isEmpty())
        return fail(error, QStringLiteral("\"%1\" names no database file.").arg(text));
    location->kind = HistoryLocation::Kind::SqliteFile;
    // A relative path is fixed to the folder the program is in now, so a later change of the
    // current folder does not move the history.
    location->filePath = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    return true;
}

} // namespace

// Names the place but not the connection options, so the text is for reading and does not give
// back an equal location when options were set.
QString HistoryLocation::describe() const
{
    if (kind == Kind::SqliteFile)
        return QDir::toNativeSeparators(filePath);
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    // A socket folder is no valid host in an address, so it is left out here and added as "?host="
    // at the end.
    if (!host.startsWith(QLatin1Char('/')))
        url.setHost(host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    QString text = url.toString();
    if (host.startsWith(QLatin1Char('/')))
        text += QStringLiteral("?host=") + host;
    return text;
}

std::optional<HistoryLocation> HistoryLocation::fromText(const QString& text, QString* error)
{
    const QString trimmed = text.trimmed();
    HistoryLocation location;
    // Only "://" makes a scheme, so "sqlite:history.sqlite" and a Windows path such as
    // "C:\data\history.sqlite" count as having none and go to takeFile().
    const qsizetype schemeEnd = trimmed.indexOf(QLatin1String("://"));
    const QString scheme = schemeEnd > 0 ? trimmed.left(schemeEnd).toLower() : QString();
    bool ok = false;
    if (scheme == QLatin1String("postgresql") || scheme == QLatin1String("postgres"))
        ok = takePostgresAddress(trimmed, &location, error);
    else if (scheme.isEmpty() || scheme == QLatin1String("sqlite") ||
             scheme == QLatin1String("file"))
        ok = takeFile(trimmed, &location, error);
    else
        ok = fail(error, QStringLiteral("\"%1\" is neither a PostgreSQL address "
                                        "(postgresql://user@host/database) nor a file.")
                             .arg(trimmed));
    if (!ok)
        return std::nullopt;
    return location;
}

// Cuts the application's name off the end and puts "Orvalo" in its place. With organisation
// "Orvalo" and application "orvalo-cli", "<data>/Orvalo/orvalo-cli" becomes
// "<data>/Orvalo/Orvalo/history.sqlite", the window's own path. Without an organisation name Qt
// leaves that folder out, so it is added here to reach the same place.
QString HistoryLocation::defaultFilePath()
{
    // AppDataLocation ends in the application's name; the window's is "Orvalo".
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString application = QCoreApplication::applicationName();
    if (!application.isEmpty() && folder.endsWith(QLatin1Char('/') + application))
        folder.chop(application.size() + 1);
    if (QCoreApplication::organizationName().isEmpty())
        folder += QStringLiteral("/Orvalo");
    return folder + QStringLiteral("/Orvalo/") + FileName;
}

HistoryLocation HistoryLocation::defaultFile()
{
    HistoryLocation location;
    location.filePath = defaultFilePath();
    location.makeFolder = true;
    return location;
}

std::optional<HistoryLocation> HistoryLocation::resolve(const QString& argument,
                                                        const QString& environment,
                                                        const QString& setting, QString* error)
{
    // The order of this list is the precedence. A text of blanks counts as empty, and the first
    // other one decides: its error is returned even if a later text would be a good location.
    for (const QString& text : {argument, environment, setting}) {
        if (!text.trimmed().isEmpty())
            return fromText(text, error);
    }
    return defaultFile();
}

// The environment and the setting are both read before the choice is made, even when the argument
// decides. A variable that is not set reads as empty and is passed over.
std::optional<HistoryLocation> HistoryLocation::resolve(const QString& argument, QString* error)
{
    return resolve(argument, qEnvironmentVariable(qPrintable(EnvironmentVariable)),
                   HistorySetting::load(), error);
}
