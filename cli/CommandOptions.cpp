#include "cli/CommandOptions.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The bounds of --timeout, in seconds.
constexpr int MinTimeoutSeconds = 1;
constexpr int MaxTimeoutSeconds = 3600;

// Every wait has an end a technician lives to see: inf, nan and 1e9 are no timeouts.
std::optional<QString> takeTimeout(const QString& value, CliOptions& options)
{
    bool ok = false;
    const double seconds = value.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < MinTimeoutSeconds ||
        seconds > MaxTimeoutSeconds)
        return QCoreApplication::translate("CommandLine",
                                           "--timeout: give a number of seconds from %1 to %2.")
            .arg(MinTimeoutSeconds)
            .arg(MaxTimeoutSeconds);
    options.timeoutMs = static_cast<int>(seconds * 1000);
    return std::nullopt;
}

} // namespace

namespace CommandOptions {

const OptionDeclaration& help()
{
    static const OptionDeclaration option{
        .names = {QStringLiteral("h"), QStringLiteral("help")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Describes this command."),
    };
    return option;
}

const QList<const OptionDeclaration*>& everyCommand()
{
    static const OptionDeclaration verbose{
        .names = {QStringLiteral("verbose")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Show the wire traffic on stderr."),
        .target = &CliOptions::verbose,
    };
    static const OptionDeclaration timeout{
        .names = {QStringLiteral("timeout")},
        .help =
            QT_TRANSLATE_NOOP("CommandLine", "Seconds the bootloader or the device information may "
                                             "keep silent (default 5)."),
        .valueName = QStringLiteral("SECONDS"),
        .defaultValue = QStringLiteral("5"),
        .target = &takeTimeout,
    };
    static const OptionDeclaration database{
        .names = {QStringLiteral("database")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "The service history: a PostgreSQL address "
                                                 "(postgresql://user@host/database) or a file."),
        .valueName = QStringLiteral("URL"),
        .target = &CliOptions::database,
    };
    // Taken out of the arguments before the command is read (LanguageOption), so that every
    // text is in its language; declared for the help and the completion.
    static const OptionDeclaration lang{
        .names = {QStringLiteral("lang")},
        .help = QT_TRANSLATE_NOOP("CommandLine",
                                  "The language of the texts: de, da, nb or en (otherwise the "
                                  "setting \"language\", then the system's locale)."),
        .valueName = QStringLiteral("CODE"),
        .kind = ValueKind::Language,
    };
    static const QList<const OptionDeclaration*> options{&help(), &verbose, &timeout, &database,
                                                         &lang};
    return options;
}

const OptionDeclaration& port()
{
    static const OptionDeclaration option{
        .names = {QStringLiteral("port")},
        .help = QT_TRANSLATE_NOOP("CommandLine",
                                  "Serial port (e.g. /dev/ttyUSB0, COM3), \"demo\" for the "
                                  "built-in demo beacon, or \"auto\" for the one port where "
                                  "a beacon answers; fleet takes several."),
        .valueName = QStringLiteral("P"),
        .kind = ValueKind::Port,
        // Every --port, for fleet (a lane each); the others work on the last one (port).
        .target = &CliOptions::ports,
    };
    return option;
}

const OptionDeclaration& json()
{
    static const OptionDeclaration option{
        .names = {QStringLiteral("json")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "One JSON object on stdout."),
        .target = &CliOptions::json,
    };
    return option;
}

const OptionDeclaration& force()
{
    static const OptionDeclaration option{
        .names = {QStringLiteral("force")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Write even MMSIs that were questioned."),
        .target = &CliOptions::force,
    };
    return option;
}

const OptionDeclaration& adminPasswordFile()
{
    static const OptionDeclaration option{
        .names = {QStringLiteral("admin-password-file")},
        .help = QT_TRANSLATE_NOOP("CommandLine",
                                  "Read the admin password from the first line of this file "
                                  "(otherwise it is asked on the terminal)."),
        .valueName = QStringLiteral("FILE"),
        .kind = ValueKind::File,
        .target = &CliOptions::adminPasswordFile,
    };
    return option;
}

const OptionDeclaration& shipsFile()
{
    static const OptionDeclaration option{
        .names = {QStringLiteral("ships-file")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Up to eight MMSIs, one a line; blank "
                                                 "lines and \"#\" lines are skipped."),
        .valueName = QStringLiteral("F"),
        .kind = ValueKind::File,
        .fileEnding = QStringLiteral("txt"),
        .target = &CliOptions::shipsFile,
    };
    return option;
}

const OptionDeclaration& serial()
{
    static const OptionDeclaration option{
        .names = {QStringLiteral("serial")},
        .help = QT_TRANSLATE_NOOP("CommandLine", "Serial number (9 characters)."),
        .valueName = QStringLiteral("S"),
        .target = &CliOptions::serial,
    };
    return option;
}

const ArgumentDeclaration& updateFile()
{
    static const ArgumentDeclaration argument{
        .name = QStringLiteral("FILE"),
        .help = QT_TRANSLATE_NOOP("CommandLine", "The update file (.qxy)."),
        .missing = QT_TRANSLATE_NOOP("CommandLine", "the update FILE"),
        .fileEnding = QStringLiteral("qxy"),
    };
    return argument;
}

} // namespace CommandOptions
