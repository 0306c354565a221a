// orvalo-cli: the beacon service tool from a terminal or a production script. The same
// protocol sessions as the windows, without a display.
//
//   orvalo-cli read --port /dev/ttyUSB0
//   orvalo-cli write --port demo --ship 1=211220480 --ship 2=218004630
//   orvalo-cli fleet --port /dev/ttyUSB0 --ships-file crew.txt --report crew.csv
#include "cli/AutoPort.h"
#include "cli/Commands.h"
#include "cli/HistoryCommand.h"
#include "cli/Interrupt.h"
#include "history/HistoryLocation.h"
#include "history/HistoryRecorder.h"
#include "cli/PortsProbe.h"
#include "i18n/Language.h"
#include "i18n/LanguageOption.h"
#include "i18n/Translations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

// The bounds of --timeout, in seconds.
constexpr int MinTimeoutSeconds = 1;
constexpr int MaxTimeoutSeconds = 3600;

// One row of the command table. findCommand() searches it by name, overview() prints name and
// summary, and run() builds the parser and the checks for missing options from the same row.
struct CommandSpec {
    QString name;
    QString arguments; // for the usage line
    QString summary;
    // Each name must also be a key of the map `all` in run(): at() throws std::out_of_range for an
    // unknown one, and that would show only when the command is used.
    QStringList options; // the options it takes, besides --help
};

// The list is built on the first call and keeps its texts in the language in force at that moment.
// run() therefore sets up the translations before anything calls this.
const QList<CommandSpec>& commands()
{
    static const QList<CommandSpec> list = {
        {QStringLiteral("ports"),
         QStringLiteral("[--probe]"),
         QCoreApplication::translate("CommandLine", "lists the serial ports"),
         {QStringLiteral("probe")}},
        {QStringLiteral("read"),
         QStringLiteral("--port P [--json]"),
         QCoreApplication::translate(
             "CommandLine", "reads the firmware version, the own MMSI and the eight ship MMSIs"),
         {QStringLiteral("port"), QStringLiteral("json")}},
        {QStringLiteral("write"),
         QStringLiteral("--port P [--own MMSI] [--ship N=MMSI ...] [--ships-file F] "
                        "[--clear-ships] [--force]"),
         QCoreApplication::translate(
             "CommandLine",
             "writes MMSIs and reads them back; slots not named keep what the beacon "
             "holds"),
         {QStringLiteral("port"), QStringLiteral("json"), QStringLiteral("own"),
          QStringLiteral("ship"), QStringLiteral("ships-file"), QStringLiteral("clear-ships"),
          QStringLiteral("force")}},
        {QStringLiteral("update"),
         QStringLiteral("--port P FILE"),
         QCoreApplication::translate(
             "CommandLine", "updates the firmware through the bootloader, with the restart "
                            "confirmation"),
         {QStringLiteral("port"), QStringLiteral("json")}},
        {QStringLiteral("dk-update"),
         QStringLiteral("--port P FILE"),
         QCoreApplication::translate(
             "CommandLine", "converts the own MMSI to the man-overboard prefix 972, verifies it, "
                            "then updates the firmware"),
         {QStringLiteral("port"), QStringLiteral("json")}},
        {QStringLiteral("device-info"),
         QStringLiteral("--port P [--json]"),
         QCoreApplication::translate("CommandLine", "reads the device information (admin)"),
         {QStringLiteral("port"), QStringLiteral("json"), QStringLiteral("admin-password-file")}},
        {QStringLiteral("config-write"),
         QStringLiteral("--port P --hw-rev N --serial S --model M --date DDMMYY"),
         QCoreApplication::translate("CommandLine",
                                     "writes the production configuration record (admin)"),
         {QStringLiteral("port"), QStringLiteral("json"), QStringLiteral("admin-password-file"),
          QStringLiteral("hw-rev"), QStringLiteral("serial"), QStringLiteral("model"),
          QStringLiteral("date")}},
        {QStringLiteral("fleet"),
         QStringLiteral("--port P [--port P ...] --ships-file F --report R.csv [--update FILE] "
                        "[--count N]"),
         QCoreApplication::translate("CommandLine", "programs beacon after beacon, on every port "
                                                    "at once, and keeps a report"),
         {QStringLiteral("port"), QStringLiteral("ships-file"), QStringLiteral("report"),
          QStringLiteral("update"), QStringLiteral("count"), QStringLiteral("force")}},
        {QStringLiteral("record"),
         QStringLiteral("--port P --out FILE.pdf [--technician NAME] [--device-info]"),
         QCoreApplication::translate("CommandLine",
                                     "writes a service record of the beacon (PDF and HTML)"),
         {QStringLiteral("port"), QStringLiteral("out"), QStringLiteral("technician"),
          QStringLiteral("device-info"), QStringLiteral("admin-password-file")}},
        {QStringLiteral("history"),
         QStringLiteral("[--mmsi M] [--serial S] [--firmware V] [--since YYYY-MM-DD] "
                        "[--json | --csv]"),
         QCoreApplication::translate("CommandLine",
                                     "lists the jobs of the service history, newest first"),
         {QStringLiteral("mmsi"), QStringLiteral("serial"), QStringLiteral("firmware"),
          QStringLiteral("since"), QStringLiteral("json"), QStringLiteral("csv")}},
    };
    return list;
}

// The match is exact and case-sensitive. The pointer leads into the static list and stays valid
// for the whole run; null means there is no such command.
const CommandSpec* findCommand(const QString& name)
{
    for (const CommandSpec& spec : commands()) {
        if (spec.name == name)
            return &spec;
    }
    return nullptr;
}

// Builds the command list from the table, so a new row appears here by itself; the options and
// exit codes below it are fixed text. Names are padded to 14 columns: "config-write" has 12
// characters and gets two spaces. A longer name would not be cut, but would push its summary to
// the right.
QString overview()
{
    QString text = QCoreApplication::translate(
        "CommandLine",
        "Usage: orvalo-cli <command> [options]\n\n"
        "The Orvalo beacon service tool from a terminal. \"--port demo\" uses the built-in demo "
        "beacon.\n\nCommands:\n");
    for (const CommandSpec& spec : commands())
        text += QStringLiteral("  %1%2\n").arg(spec.name.leftJustified(14), spec.summary);
    text += QCoreApplication::translate(
        "CommandLine",
        "\nEvery command takes --verbose (the wire traffic on stderr), --timeout SECONDS "
        "(how long the bootloader or the device information may keep silent, default 5; a "
        "Load or Save gives up after its ten tries), --database URL (the service history: "
        "a PostgreSQL address postgresql://user@host/database or a file; otherwise "
        "ORVALO_DATABASE, the window's setting, or this computer's history) and --lang "
        "de|da|nb|en (the language of the texts; otherwise the setting \"language\", then the "
        "system's locale).\n"
        "\"orvalo-cli <command> --help\" describes one command; \"orvalo-cli --version\" "
        "prints the version.\n\n"
        "Exit codes: 0 done and verified; 1 the beacon refused, failed verification or did not "
        "confirm; 2 no answer from the beacon; 3 bad arguments or input file; 4 the port or the "
        "history database cannot be opened; 130 interrupted (Ctrl+C).\n");
    return text;
}

// Returns the exit code, so that a check in run() can print its reason and leave in one statement.
int badArguments(Console& console, const QString& text)
{
    console.message(text);
    console.message(QCoreApplication::translate("CommandLine", "See \"orvalo-cli --help\"."));
    return ExitCode::BadInput;
}

// The first argument that is not "--lang CODE" (which may come before the command).
QString commandNameOf(int argc, char* argv[])
{
    // Works on the raw argv, because the command decides which application object run() creates,
    // and QCoreApplication::arguments() needs that object. "--lang de read" skips two arguments
    // and gives "read", and so does "--lang=de read". A "--lang" at the very end moves the index
    // past argc, and the result is empty.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--lang")
            ++i;
        else if (!argument.startsWith("--lang="))
            return QString::fromLocal8Bit(argument);
    }
    return {};
}

// Ends the program with `code` once its output is out, without tearing down the libraries it
// loaded: the operating system frees what they hold. On Windows that is also the normal end of
// a run, since a library's teardown there can wait for ever: under Wine, MinGW's C++ runtime
// was seen waiting in its own teardown when a thread of the system's timer service ended at the
// same moment as the process.
[[noreturn]] void endProcess(int code)
{
    // Neither TerminateProcess nor _Exit writes out the stdio buffers, so text still held there
    // would be lost without these two calls.
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), UINT(code));
#endif
    // Runs no destructors of static objects and no atexit handlers, unlike exit().
    std::_Exit(code);
}

// Goes from the outside in: language, general help, the command's row, its options, the checks on
// them, then the history and the command itself. Each failed check returns at once, so no port is
// opened and no history is touched with bad arguments. The objects live on this stack and refer to
// one another, so the order of their declarations matters.
int run(int argc, char* argv[])
{
    const QString commandName = commandNameOf(argc, argv);
    // A service record is laid out with Qt's text engine, which needs the GUI library; no
    // display is used for it. Windows' own platform needs none and brings the system's fonts;
    // elsewhere the offscreen platform does the same without a display (on Windows it would
    // have no fonts at all, and the PDF no text).
    std::unique_ptr<QCoreApplication> application;
    if (commandName == QLatin1String("record")) {
#ifndef _WIN32
        // A platform the user has set is kept. The variable must be in place before
        // QGuiApplication is constructed, because the platform is chosen there.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
        application = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("orvalo-cli"));
    QCoreApplication::setOrganizationName(QStringLiteral("Orvalo"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVALO_VERSION));

    // Qt's own list and not argv: it is a copy that can be changed, and here the language option
    // and later the command name are taken out of it.
    QStringList arguments = QCoreApplication::arguments();
    // The language first: every text from here on is in it.
    const LanguageOption language = LanguageOption::take(arguments);
    const Translations translations(Language::choose(language.code));
    // For all that is printed before the options are known: neither JSON nor verbose. The console
    // with the user's choices is made once the arguments have passed.
    Console plain(false, false);
    // Told only now, although the error was found above, so that the message can appear in the
    // chosen language.
    if (!language.error.isEmpty())
        return badArguments(plain, language.error);
    // A call without a command prints the same text as --help but exits with BadInput, so a script
    // that lost its command does not take that for success.
    if (commandName.isEmpty() || commandName == QLatin1String("--help") ||
        commandName == QLatin1String("-h") || commandName == QLatin1String("help")) {
        plain.result(overview());
        return commandName.isEmpty() ? ExitCode::BadInput : ExitCode::Done;
    }
    if (commandName == QLatin1String("--version")) {
        plain.result(QStringLiteral("orvalo-cli ") + QCoreApplication::applicationVersion());
        return ExitCode::Done;
    }
    // Only --lang may stand before the command. In "--verbose read" the first argument is taken as
    // the name, and the call ends here with the unknown command "--verbose".
    const CommandSpec* spec = findCommand(commandName);
    if (!spec)
        return badArguments(
            plain,
            QCoreApplication::translate("CommandLine", "Unknown command \"%1\".").arg(commandName));
    // The password must never appear on a command line, where other users and the shell's
    // history would see it.
    for (const QString& argument : arguments) {
        // The prefix catches both "--admin-password X" and "--admin-password=X", while the file
        // option passes. It is tested before the parser runs, so the user reads the reason and not
        // just that the option is unknown.
        if (argument.startsWith(QLatin1String("--admin-password")) &&
            !argument.startsWith(QLatin1String("--admin-password-file"))) {
            return badArguments(plain,
                                QCoreApplication::translate(
                                    "CommandLine",
                                    "The admin password is never taken from the command line: give "
                                    "--admin-password-file FILE, or type it when asked."));
        }
    }
    // Index 0 is the program and, with --lang taken out, index 1 is the command. Left in, it would
    // count as a positional argument: "read" would be refused as unexpected, and "update" would
    // seem to have two files.
    arguments.removeAt(1);

    QCommandLineParser parser;
    parser.setApplicationDescription(spec->summary);
    // The options that belong to particular commands, by name. Only those listed in the command's
    // row are given to the parser, so "read --force" is refused as unknown although --force
    // exists. An entry with a value name as its last part expects a value; one without is a
    // switch.
    const std::map<QString, QCommandLineOption> all = {
        {QStringLiteral("port"),
         {QStringLiteral("port"),
          QCoreApplication::translate("CommandLine",
                                      "Serial port (e.g. /dev/ttyUSB0, COM3), \"demo\" for the "
                                      "built-in demo beacon, or \"auto\" for the one port where "
                                      "a beacon answers; fleet takes several."),
          QStringLiteral("P")}},
        {QStringLiteral("probe"),
         {QStringLiteral("probe"),
          QCoreApplication::translate("CommandLine",
                                      "Ask every port at once whether a beacon answers (its own "
                                      "MMSI only; nothing is written).")}},
        {QStringLiteral("json"),
         {QStringLiteral("json"), QCoreApplication::translate("CommandLine", "One JSON object on "
                                                                             "stdout.")}},
        {QStringLiteral("own"),
         {QStringLiteral("own"),
          QCoreApplication::translate("CommandLine", "The own MMSI to write."),
          QStringLiteral("MMSI")}},
        {QStringLiteral("ship"),
         {QStringLiteral("ship"),
          QCoreApplication::translate("CommandLine", "Ship slot N (1 to 8) gets MMSI (\"-\" frees "
                                                     "it); repeatable."),
          QStringLiteral("N=MMSI")}},
        {QStringLiteral("ships-file"),
         {QStringLiteral("ships-file"),
          QCoreApplication::translate("CommandLine", "Up to eight MMSIs, one a line; blank "
                                                     "lines and \"#\" lines are skipped."),
          QStringLiteral("F")}},
        {QStringLiteral("clear-ships"),
         {QStringLiteral("clear-ships"),
          QCoreApplication::translate("CommandLine", "Empty every ship slot first.")}},
        {QStringLiteral("force"),
         {QStringLiteral("force"),
          QCoreApplication::translate("CommandLine", "Write even MMSIs that were questioned.")}},
        {QStringLiteral("admin-password-file"),
         {QStringLiteral("admin-password-file"),
          QCoreApplication::translate(
              "CommandLine", "Read the admin password from the first line of this file (otherwise "
                             "it is asked on the terminal)."),
          QStringLiteral("FILE")}},
        {QStringLiteral("hw-rev"),
         {QStringLiteral("hw-rev"),
          QCoreApplication::translate("CommandLine", "Hardware revision."), QStringLiteral("N")}},
        {QStringLiteral("serial"),
         {QStringLiteral("serial"),
          QCoreApplication::translate("CommandLine", "Serial number (9 characters)."),
          QStringLiteral("S")}},
        {QStringLiteral("model"),
         {QStringLiteral("model"),
          QCoreApplication::translate("CommandLine", "Model number (4 characters)."),
          QStringLiteral("M")}},
        {QStringLiteral("date"),
         {QStringLiteral("date"),
          QCoreApplication::translate("CommandLine", "Production date as DDMMYY."),
          QStringLiteral("DDMMYY")}},
        {QStringLiteral("report"),
         {QStringLiteral("report"),
          QCoreApplication::translate("CommandLine", "The fleet report (CSV), appended to."),
          QStringLiteral("R.csv")}},
        {QStringLiteral("update"),
         {QStringLiteral("update"),
          QCoreApplication::translate("CommandLine", "Update each beacon's firmware with this "
                                                     "file first."),
          QStringLiteral("FILE")}},
        {QStringLiteral("count"),
         {QStringLiteral("count"),
          QCoreApplication::translate("CommandLine", "Stop after this many beacons (default: until "
                                                     "Ctrl+C)."),
          QStringLiteral("N")}},
        {QStringLiteral("out"),
         {QStringLiteral("out"),
          QCoreApplication::translate("CommandLine", "The service record's PDF; the HTML goes "
                                                     "beside it."),
          QStringLiteral("FILE")}},
        {QStringLiteral("technician"),
         {QStringLiteral("technician"),
          QCoreApplication::translate("CommandLine", "The technician's name for the record "
                                                     "(kept from the window otherwise)."),
          QStringLiteral("NAME")}},
        {QStringLiteral("device-info"),
         {QStringLiteral("device-info"), QCoreApplication::translate("CommandLine", "Also read the device information (admin).")}},
        {QStringLiteral("mmsi"),
         {QStringLiteral("mmsi"), QCoreApplication::translate("CommandLine", "Only the jobs of the beacon with this own MMSI."),
          QStringLiteral("M")}},
        {QStringLiteral("firmware"),
         {QStringLiteral("firmware"),
          QCoreApplication::translate("CommandLine", "Only the jobs on beacons with this firmware version, before or after."),
          QStringLiteral("V")}},
        {QStringLiteral("since"),
         {QStringLiteral("since"), QCoreApplication::translate("CommandLine", "Only the jobs on or after this day (UTC)."),
          QStringLiteral("YYYY-MM-DD")}},
        {QStringLiteral("csv"),
         {QStringLiteral("csv"), QCoreApplication::translate("CommandLine", "The jobs as CSV on stdout.")}},
    };
    // The options from here to the help option go to every command, so they stand outside the map
    // and the table.
    const QCommandLineOption verbose(
        QStringLiteral("verbose"),
        QCoreApplication::translate("CommandLine", "Show the wire traffic on stderr."));
    // The last argument is the default, so value() gives "5" when the option is absent, and the
    // range check below needs no special case.
    const QCommandLineOption timeout(
        QStringLiteral("timeout"),
        QCoreApplication::translate("CommandLine",
                                    "Seconds the bootloader or the device information may "
                                    "keep silent (default 5)."),
        QStringLiteral("SECONDS"), QStringLiteral("5"));
    const QCommandLineOption database(
        QStringLiteral("database"),
        QCoreApplication::translate("CommandLine", "The service history: a PostgreSQL address "
                                                   "(postgresql://user@host/database) or a file."),
        QStringLiteral("URL"));
    // Taken out of the arguments already; here for the help text.
    const QCommandLineOption lang(
        QStringLiteral("lang"),
        QCoreApplication::translate("CommandLine",
                                    "The language of the texts: de, da, nb or en (otherwise the "
                                    "setting \"language\", then the system's locale)."),
        QStringLiteral("CODE"));
    // Declared by hand, not with addHelpOption(), since run() prints the text itself, with the
    // usage line from the table.
    const QCommandLineOption help(
        QStringList{QStringLiteral("h"), QStringLiteral("help")},
        QCoreApplication::translate("CommandLine", "Describes this command."));
    parser.addOption(help);
    parser.addOption(verbose);
    parser.addOption(timeout);
    parser.addOption(database);
    parser.addOption(lang);
    for (const QString& name : spec->options)
        parser.addOption(all.at(name));
    // These two commands take a positional argument; for the others such an argument is an error,
    // checked further down.
    const bool takesFile =
        spec->name == QLatin1String("update") || spec->name == QLatin1String("dk-update");
    if (takesFile)
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QCoreApplication::translate("CommandLine", "The update file (.qxy)."));

    // parse() only reports a problem, where process() would print it and end the program. So the
    // message goes through the console and the exit code stays BadInput.
    if (!parser.parse(arguments))
        return badArguments(plain, parser.errorText());
    // Comes before the checks for missing options, so "orvalo-cli write --help" works without a
    // port.
    if (parser.isSet(help)) {
        // The first two lines of Qt's help text are its own usage line and the description.
        // section() drops them, because the table's usage and summary are already printed in
        // front.
        plain.result(QCoreApplication::translate("CommandLine", "Usage: orvalo-cli %1 %2\n\n%3\n\n")
                         .arg(spec->name, spec->arguments, spec->summary) +
                     parser.helpText().section(QLatin1Char('\n'), 2));
        return ExitCode::Done;
    }

    // From here the parsed values move into one plain structure, which is all that the commands
    // get to see; none of them deals with the parser.
    CliOptions options;
    options.command = spec->name;
    // The parser knows only the options that were added for this command. The test on the row
    // answers for the others: an empty string here, and false in flag() below.
    auto value = [&](const QString& name) {
        return spec->options.contains(name) ? parser.value(all.at(name)) : QString();
    };
    auto flag = [&](const QString& name) {
        return spec->options.contains(name) && parser.isSet(all.at(name));
    };
    // value() gives the last --port on the line and values() gives them all in order. With "--port
    // A --port B", port is B and ports holds A and B.
    options.port = value(QStringLiteral("port"));
    if (spec->options.contains(QStringLiteral("port")))
        options.ports = parser.values(all.at(QStringLiteral("port")));
    options.json = flag(QStringLiteral("json"));
    options.verbose = parser.isSet(verbose);
    options.force = flag(QStringLiteral("force"));
    options.adminPasswordFile = value(QStringLiteral("admin-password-file"));
    options.positional = parser.positionalArguments();
    options.own = value(QStringLiteral("own"));
    if (spec->options.contains(QStringLiteral("ship")))
        options.ships = parser.values(all.at(QStringLiteral("ship")));
    options.shipsFile = value(QStringLiteral("ships-file"));
    options.clearShips = flag(QStringLiteral("clear-ships"));
    options.hwRev = value(QStringLiteral("hw-rev"));
    options.serial = value(QStringLiteral("serial"));
    options.model = value(QStringLiteral("model"));
    options.date = value(QStringLiteral("date"));
    options.report = value(QStringLiteral("report"));
    options.updateFile = value(QStringLiteral("update"));
    options.out = value(QStringLiteral("out"));
    options.technician = value(QStringLiteral("technician"));
    options.deviceInfo = flag(QStringLiteral("device-info"));
    // Read straight from the parser, like --verbose and --timeout: an option of every command is
    // in no row, so value() would give an empty string for it.
    options.database = parser.value(database);
    options.mmsi = value(QStringLiteral("mmsi"));
    options.firmware = value(QStringLiteral("firmware"));
    options.since = value(QStringLiteral("since"));
    options.csv = flag(QStringLiteral("csv"));
    // Only the history command takes both, as two forms of the same output on stdout.
    if (options.json && options.csv)
        return badArguments(plain, QCoreApplication::translate("CommandLine", "Give --json or --csv, not both."));

    // Every wait has an end a technician lives to see: inf, nan and 1e9 are no timeouts.
    bool ok = false;
    const double seconds = parser.value(timeout).toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < MinTimeoutSeconds ||
        seconds > MaxTimeoutSeconds)
        return badArguments(plain, QCoreApplication::translate(
                                       "CommandLine", "--timeout: give a number of seconds from "
                                                      "%1 to %2.")
                                       .arg(MinTimeoutSeconds)
                                       .arg(MaxTimeoutSeconds));
    // Fractions are kept to the millisecond: 2.5 becomes 2500. The upper bound gives 3600000,
    // which fits easily into an int.
    options.timeoutMs = static_cast<int>(seconds * 1000);
    // flag() also tells whether an option with a value was given at all. Without --count the field
    // keeps the default of CliOptions. Text that is no number, as well as 0 and negative numbers,
    // is refused.
    if (flag(QStringLiteral("count"))) {
        options.count = parser.value(all.at(QStringLiteral("count"))).toInt(&ok);
        if (!ok || options.count < 1)
            return badArguments(plain, QCoreApplication::translate(
                                           "CommandLine", "--count: give a number of beacons."));
    }

    // What each command cannot do without.
    QStringList missing;
    // The missing parts are collected and told together, not one at each attempt. A bare "fleet"
    // gives "orvalo-cli fleet needs --port, --ships-file, --report."
    if (spec->options.contains(QStringLiteral("port")) && options.port.isEmpty())
        missing.append(QStringLiteral("--port"));
    // Exactly one file: none and two are both refused.
    if (takesFile && options.positional.size() != 1)
        missing.append(QCoreApplication::translate("CommandLine", "the update FILE"));
    // Catches a value typed without its option, such as "read COM3", and names the first one. It
    // returns at once, ahead of what may be missing.
    if (!takesFile && !options.positional.isEmpty())
        return badArguments(
            plain, QCoreApplication::translate("CommandLine", "Unexpected argument \"%1\".")
                       .arg(options.positional.first()));
    // The production record needs each of its four fields, so an empty value, as in --serial "",
    // counts as missing too.
    if (spec->name == QLatin1String("config-write")) {
        for (const char* name : {"hw-rev", "serial", "model", "date"}) {
            if (value(QLatin1String(name)).isEmpty())
                missing.append(QStringLiteral("--") + QLatin1String(name));
        }
    }
    if (spec->name == QLatin1String("fleet")) {
        if (options.shipsFile.isEmpty())
            missing.append(QStringLiteral("--ships-file"));
        if (options.report.isEmpty())
            missing.append(QStringLiteral("--report"));
    }
    if (spec->name == QLatin1String("record") && options.out.isEmpty())
        missing.append(QStringLiteral("--out"));
    if (!missing.isEmpty())
        return badArguments(plain,
                            QCoreApplication::translate("CommandLine", "orvalo-cli %1 needs %2.")
                                .arg(spec->name, missing.join(QStringLiteral(", "))));

    // "auto" stands for a single port still to be found, so it cannot share a list with named
    // ones. The search itself begins only at the end of run(), with the event loop.
    const bool autoPort = options.ports.contains(QStringLiteral("auto"));
    if (autoPort && options.ports.size() > 1)
        return badArguments(
            plain, QCoreApplication::translate("main", "--port auto finds one port; it "
                                                       "cannot be given with other ports."));

    Console console(options.json, options.verbose);
    // What the command printed must have reached stdout: a full disk or /dev/full is a
    // failure with its reason, never a success with the output lost.
    auto ended = [&console](int code) {
        // Asked after the command has finished printing, so this covers its whole output. The
        // reason goes out as a message, not as a result.
        if (const std::optional<QString> problem = console.outputProblem()) {
            console.message(QCoreApplication::translate(
                                "CommandLine", "The output could not be written: %1.")
                                .arg(*problem));
            // Only success is turned into a failure. Another code, such as NoAnswer or
            // Interrupted, already tells more than a failed write and is kept.
            if (code == ExitCode::Done)
                code = ExitCode::Refused;
        }
        return code;
    };
    // After Ctrl+C the program ends at once: the command has drained its port and stored what
    // it could; a shared history's connection attempt still under way on its thread (bounded
    // by connect_timeout) is not waited for. Its entries wait in this computer's outbox.
    auto leave = [](int code) {
        // endProcess() does not return, so leave() must be the outermost call, as in
        // leave(ended(...)); otherwise the check of the output would be skipped after Ctrl+C.
        if (code == ExitCode::Interrupted)
            endProcess(code);
        return code;
    };
    // One source of Ctrl+C for all that follows. Each branch with an event loop connects its own
    // reaction to it, because what has to be wound up differs.
    Interrupt interrupt;
    interrupt.install();
    // Listing ports needs neither the history nor a command object, so it is dealt with before
    // either exists, and a bad history address cannot stop it. Without --probe it needs no event
    // loop either.
    if (spec->name == QLatin1String("ports")) {
        if (!flag(QStringLiteral("probe")))
            return ended(runPorts(console));
        PortsProbe probe(console);
        QObject::connect(&interrupt, &Interrupt::interrupted, application.get(),
                         [] { QCoreApplication::exit(ExitCode::Interrupted); });
        // Started from the event loop's first turn. QCoreApplication::exit() has no effect before
        // exec(), so a probe that ended at once would otherwise leave the loop running with
        // nothing to end it.
        QTimer::singleShot(0, &probe, &PortsProbe::start);
        return leave(ended(application->exec()));
    }
    // Where the service history is: --database, ORVALO_DATABASE, the window's setting, or this
    // computer's file. An address that is none is a bad argument, before anything runs.
    QString historyError;
    // Resolved once, for the listing and for the recorder alike, so both use the same history. An
    // empty result comes with its reason in historyError.
    const std::optional<HistoryLocation> location =
        HistoryLocation::resolve(options.database, &historyError);
    if (!location)
        return badArguments(plain, historyError);
    if (spec->name == QLatin1String("history")) {
        // A history that is not shared has no outbox to send first, so it is listed directly,
        // without a recorder or an event loop.
        if (!location->isShared())
            return ended(runHistory(options, console, *location));
        // A shared history: what waits in this computer's outbox is sent first, so that the
        // answer holds it; what still waits is listed as not yet shared.
        HistoryRecorder::Setup setup = HistoryRecorder::Setup::forLocation(*location);
        setup.announceLocalProblems = false;
        HistoryRecorder outbox(setup);
        QObject::connect(&outbox, &HistoryRecorder::unreachable, &outbox,
                         [&console](const QString&, const QString& detail) {
                             console.detail(detail);
                         });
        // The listing runs inside this handler, and its return value becomes the exit code that
        // exec() gives back below. The handler captures locals of run() by reference; they stay
        // alive because run() is waiting in exec().
        QObject::connect(&outbox, &HistoryRecorder::flushed, application.get(), [&] {
            QCoreApplication::exit(runHistory(options, console, *location, setup.local));
        });
        // Ctrl+C during the sending ends the loop without a listing.
        QObject::connect(&interrupt, &Interrupt::interrupted, application.get(),
                         [] { QCoreApplication::exit(ExitCode::Interrupted); });
        outbox.flush();
        return leave(ended(application->exec()));
    }
    // The program's one recorder: every job a command ends goes in, and the command exits once
    // it has been stored.
    HistoryRecorder::Setup setup = HistoryRecorder::Setup::forLocation(*location);
    // The program exits after its command: it tells what it could not keep, and promises no
    // later try (Command).
    setup.announceLocalProblems = false;
    // Declared before `command` and so destroyed after it: the command is handed a plain pointer
    // to the recorder and must not outlive it.
    HistoryRecorder recorder(setup);
    QObject::connect(&recorder, &HistoryRecorder::unreachable, &recorder,
                     [&console](const QString& message, const QString& detail) {
                         console.message(message);
                         console.detail(detail);
                     });
    QObject::connect(&recorder, &HistoryRecorder::problem, &recorder,
                     [&console](const QString& message) { console.message(message); });
    // The command runs in the event loop and ends it with its exit code; Ctrl+C reaches it as
    // an event. With "--port auto" it is made once the port is known.
    std::unique_ptr<Command> command;
    // Called once: directly below when the port is named, or from the resolved handler with
    // "auto". The command is made from `options` at that moment, so the port must be final by
    // then.
    auto begin = [&] {
        command = createCommand(spec->name, options, console);
        command->setRecorder(&recorder);
        // Connected before start() is scheduled, so there is no moment in which the command runs
        // but Ctrl+C does not reach it.
        QObject::connect(&interrupt, &Interrupt::interrupted, command.get(),
                         &Command::interrupted);
        // Posted to the event loop and not called directly, so that a command which finishes at
        // once, say over an unreadable file, does so while exec() is running and can end it.
        QTimer::singleShot(0, command.get(), &Command::start);
    };
    // Created in either case but started only for "auto". It lives here and not in the branch
    // below, because the search goes on after that branch has been left.
    AutoPort finder;
    if (autoPort) {
        QObject::connect(&finder, &AutoPort::resolved, application.get(), [&](const QString& port) {
            // Both fields held "auto" until now. They are replaced together, since a command may
            // read either the single port or the list, and before begin(), which makes the command
            // from them.
            options.port = port;
            options.ports = QStringList{port};
            begin();
        });
        // No command was made in this case, so nothing else would end the loop; the finder's code
        // becomes the exit code.
        QObject::connect(&finder, &AutoPort::failed, application.get(),
                         [&](int code, const QString& message) {
                             console.message(message);
                             QCoreApplication::exit(code);
                         });
        QObject::connect(&interrupt, &Interrupt::interrupted, &finder, [&] {
            // This connection remains after the port is found. From then on Ctrl+C belongs to the
            // command, which has a session to stop and its own exit code to choose; leaving the
            // loop here would cut it off.
            if (!command)
                QCoreApplication::exit(ExitCode::Interrupted);
        });
        // The names are gathered now and copied into the lambda, since this list is gone by the
        // time the event loop calls it.
        QStringList names;
        for (const PortEntry& port : PortList::defaultPorts())
            names.append(port.name);
        QTimer::singleShot(0, &finder, [&finder, names] { finder.start(names); });
    } else {
        begin();
    }
    // Waits here until a command, the port search or Ctrl+C has ended the loop. The code then
    // passes the output check, and after an interrupt the process ends inside leave().
    return leave(ended(application->exec()));
}

} // namespace

int main(int argc, char* argv[])
{
    // The work sits in a function of its own so that its objects are destroyed, in reverse order,
    // before the process ends. After Ctrl+C this call does not return.
    const int code = run(argc, argv);
#ifdef _WIN32
    // Every object of the run is gone here: the history is stored and closed, the port drained
    // and closed, the output flushed.
    endProcess(code);
#else
    return code;
#endif
}
