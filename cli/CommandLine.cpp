#include "cli/CommandLine.h"

#include "cli/CommandOptions.h"
#include "cli/Commands.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <vector>

namespace {

QString overview()
{
    QString text = QCoreApplication::translate(
        "CommandLine",
        "Usage: orvalo-cli <command> [options]\n\n"
        "The Orvalo beacon service tool from a terminal. \"--port demo\" uses the built-in demo "
        "beacon.\n\nCommands:\n");
    for (const CommandDeclaration* command : commandDeclarations())
        text += QStringLiteral("  %1%2\n").arg(command->name.leftJustified(14), command->summary());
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

} // namespace

int refuseArguments(Console& console, const QString& reason)
{
    console.message(reason);
    console.message(QCoreApplication::translate("CommandLine", "See \"orvalo-cli --help\"."));
    return ExitCode::BadInput;
}

CommandLine CommandLine::read(const QString& commandName, QStringList arguments, Console& plain)
{
    CommandLine line;
    auto refuse = [&line, &plain](const QString& reason) {
        line.exitCode = refuseArguments(plain, reason);
        return line;
    };
    if (commandName.isEmpty() || commandName == QLatin1String("--help") ||
        commandName == QLatin1String("-h") || commandName == QLatin1String("help")) {
        plain.result(overview());
        line.exitCode = commandName.isEmpty() ? ExitCode::BadInput : ExitCode::Done;
        return line;
    }
    if (commandName == QLatin1String("--version")) {
        plain.result(QStringLiteral("orvalo-cli ") + QCoreApplication::applicationVersion());
        return line;
    }
    const CommandDeclaration* command = findCommand(commandName);
    if (!command)
        return refuse(
            QCoreApplication::translate("CommandLine", "Unknown command \"%1\".").arg(commandName));
    // The password must never appear on a command line, where other users and the shell's
    // history would see it.
    for (const QString& argument : std::as_const(arguments)) {
        if (argument.startsWith(QLatin1String("--admin-password")) &&
            !argument.startsWith(QLatin1String("--admin-password-file"))) {
            return refuse(QCoreApplication::translate(
                "CommandLine", "The admin password is never taken from the command line: give "
                               "--admin-password-file FILE, or type it when asked."));
        }
    }
    arguments.removeAt(1);

    // Every command's options, then the command's own, in the order of its help.
    QList<const OptionDeclaration*> declared = CommandOptions::everyCommand();
    for (const OptionUse& use : command->options)
        declared.append(use.option);
    QCommandLineParser parser;
    parser.setApplicationDescription(command->summary());
    std::vector<QCommandLineOption> parserOptions;
    parserOptions.reserve(declared.size());
    for (const OptionDeclaration* option : std::as_const(declared)) {
        parserOptions.push_back(option->commandLineOption());
        parser.addOption(parserOptions.back());
    }
    if (command->argument)
        parser.addPositionalArgument(
            command->argument->name,
            QCoreApplication::translate("CommandLine", command->argument->help));

    if (!parser.parse(arguments))
        return refuse(parser.errorText());
    if (parser.isSet(CommandOptions::help().name())) {
        plain.result(QCoreApplication::translate("CommandLine", "Usage: orvalo-cli %1 %2\n\n%3\n\n")
                         .arg(command->name, command->synopsis, command->summary()) +
                     parser.helpText().section(QLatin1Char('\n'), 2));
        return line;
    }

    // The values, as they were given.
    CliOptions& options = line.options;
    for (std::size_t index = 0; index < parserOptions.size(); ++index) {
        const OptionTarget& target = declared.at(qsizetype(index))->target;
        const QCommandLineOption& given = parserOptions.at(index);
        if (const auto flag = std::get_if<bool CliOptions::*>(&target))
            options.*(*flag) = parser.isSet(given);
        else if (const auto value = std::get_if<QString CliOptions::*>(&target))
            options.*(*value) = parser.value(given);
        else if (const auto values = std::get_if<QStringList CliOptions::*>(&target))
            options.*(*values) = parser.values(given);
    }
    // A command on one beacon works on the last --port.
    options.port = options.ports.isEmpty() ? QString() : options.ports.last();
    options.positional = parser.positionalArguments();

    // The rules: between the command's options first, then each value's own.
    if (command->check) {
        if (const std::optional<QString> refusal = command->check(options))
            return refuse(*refusal);
    }
    for (std::size_t index = 0; index < parserOptions.size(); ++index) {
        const OptionDeclaration& option = *declared.at(qsizetype(index));
        const auto checked = std::get_if<CheckedValue>(&option.target);
        const QCommandLineOption& given = parserOptions.at(index);
        if (!checked || (!parser.isSet(given) && option.defaultValue.isEmpty()))
            continue;
        if (const std::optional<QString> refusal = (*checked)(parser.value(given), options))
            return refuse(*refusal);
    }

    // What the command cannot do without.
    if (!command->argument && !options.positional.isEmpty())
        return refuse(QCoreApplication::translate("CommandLine", "Unexpected argument \"%1\".")
                          .arg(options.positional.first()));
    QStringList missing;
    for (const OptionUse& use : command->options) {
        if (use.mandatory && parser.value(use.option->name()).isEmpty())
            missing.append(QStringLiteral("--") + use.option->name());
    }
    if (command->argument && options.positional.size() != 1)
        missing.append(QCoreApplication::translate("CommandLine", command->argument->missing));
    if (!missing.isEmpty())
        return refuse(QCoreApplication::translate("CommandLine", "orvalo-cli %1 needs %2.")
                          .arg(command->name, missing.join(QStringLiteral(", "))));

    if (options.ports.contains(QStringLiteral("auto")) && options.ports.size() > 1)
        return refuse(QCoreApplication::translate("CommandLine",
                                                  "--port auto finds one port; it cannot be "
                                                  "given with other ports."));
    line.command = command;
    return line;
}
