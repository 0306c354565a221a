// Writes orvalo-cli's shell completion from the commands' declarations, at build time: the
// template's functions stay as they are written, and each @TABLE@ in it becomes the table the
// declarations give (the commands, each command's options, what each option's value is, the
// file a command takes). A build whose declarations cannot be told apart by the shell (two
// options of one name that take different values) stops here.
//
//   orvalo-completion-writer bash|zsh TEMPLATE OUTPUT
#include "cli/CommandOptions.h"
#include "cli/Commands.h"
#include "i18n/Language.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

// The options of every command, each name once, in the order the help first lists them.
QList<const OptionDeclaration*> allOptions(QString* conflict)
{
    // Starts with the options every command shares, then appends those that only single commands
    // declare. The same list later gives both shells their value tables, so its order is the order
    // of the rows.
    QList<const OptionDeclaration*> options = CommandOptions::everyCommand();
    // Seeded with the shared options, so a command that declares one of those names again is
    // compared with it rather than listed twice.
    QMap<QString, const OptionDeclaration*> byName;
    for (const OptionDeclaration* option : std::as_const(options))
        byName.insert(option->name(), option);
    for (const CommandDeclaration* command : commandDeclarations()) {
        for (const OptionUse& use : command->options) {
            const OptionDeclaration* option = use.option;
            // Null for a name not met before. A second declaration of a known name is accepted if
            // it agrees in value name, kind, file ending and repeatability; a different help text
            // is no conflict, and the first one's is used. With several conflicts the last one
            // found is reported.
            const OptionDeclaration* known = byName.value(option->name());
            if (!known) {
                byName.insert(option->name(), option);
                options.append(option);
            } else if (known != option &&
                       (known->valueName != option->valueName || known->kind != option->kind ||
                        known->fileEnding != option->fileEnding ||
                        known->repeatable() != option->repeatable())) {
                *conflict = QStringLiteral("--%1 of %2 takes another value than the --%1 "
                                           "declared before it")
                                .arg(option->name(), command->name);
            }
        }
    }
    return options;
}

// The names with their dashes, separated by spaces, such as "--port --lang"; an empty list gives
// an empty string.
QString optionNames(const QList<const OptionDeclaration*>& options)
{
    QStringList names;
    for (const OptionDeclaration* option : options)
        names.append(QStringLiteral("--") + option->name());
    return names.join(QLatin1Char(' '));
}

// Leaves out the options shared by every command unless the command declares them itself; those go
// into the COMMON_OPTIONS table.
QString ownOptionNames(const CommandDeclaration& command)
{
    QList<const OptionDeclaration*> options;
    for (const OptionUse& use : command.options)
        options.append(use.option);
    return optionNames(options);
}

// Lines "    key 'value'" (zsh) or "    [key]='value'" (bash), the values lined up.
QString table(const QList<QPair<QString, QString>>& rows, const QString& indent, bool bash)
{
    qsizetype width = 0;
    for (const auto& row : rows)
        width = std::max(width, row.first.size());
    QStringList lines;
    for (const auto& row : rows) {
        if (bash)
            lines.append(QStringLiteral("%1[%2]=%3").arg(indent, row.first, row.second));
        else
            lines.append(indent + row.first.leftJustified(width + 2) + row.second);
    }
    return lines.join(QLatin1Char('\n'));
}

// A text in single quotes for the shell.
QString quoted(QString text)
{
    // Nothing can be escaped inside single quotes, so each one closes the string, adds an escaped
    // quote and opens it again: don't becomes 'don'\''t'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("'\\''")) +
           QLatin1Char('\'');
}

// A help text as zsh shows it beside a name: in small letters at the start (but for a word in
// capitals) and without its full stop.
QString shortText(const char* help)
{
    QString text = QString::fromUtf8(help);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // The second letter decides: "The port" becomes "the port", while "MMSI to set" keeps its
    // capitals. A text of a single character stays as it is.
    if (text.size() > 1 && !text.at(1).isUpper())
        text[0] = text.at(0).toLower();
    return text;
}

// For the ending "qxy" this gives _files -g "*.(#i)qxy(-.)": (#i) ignores case, so .QXY matches
// too, and (-.) keeps to regular files, links to them included.
QString filePattern(const QString& ending)
{
    return ending.isEmpty() ? QStringLiteral("_files")
                            : QStringLiteral("_files -g \"*.(#i)%1(-.)\"").arg(ending);
}

// The keys are the names that main() looks for between @ signs in the template, so a key and its
// placeholder must be renamed together.
QMap<QString, QString> bashTables(const QList<const OptionDeclaration*>& options)
{
    QList<QPair<QString, QString>> commandOptions;
    QList<QPair<QString, QString>> commandFiles;
    for (const CommandDeclaration* command : commandDeclarations()) {
        commandOptions.append({command->name, quoted(ownOptionNames(*command))});
        // A command without an argument gets no row, while one whose argument has no particular
        // ending gets a row with an empty value. The ending is written unquoted and must hold no
        // characters special to the shell.
        if (command->argument)
            commandFiles.append({command->name, command->argument->fileEnding});
    }
    // "port", "file" (any file), "file:EXT", "lang" or '' (typed by hand).
    QList<QPair<QString, QString>> values;
    for (const OptionDeclaration* option : options) {
        if (!option->takesValue())
            continue;
        QString kind;
        // A new ValueKind needs a case here and in zshTables(); without one the option's row would
        // end up with an empty value.
        switch (option->kind) {
        case ValueKind::Typed:
            kind = QStringLiteral("''");
            break;
        case ValueKind::Port:
            kind = QStringLiteral("port");
            break;
        case ValueKind::File:
            kind = option->fileEnding.isEmpty() ? QStringLiteral("file")
                                                : QStringLiteral("file:") + option->fileEnding;
            break;
        case ValueKind::Language:
            kind = QStringLiteral("lang");
            break;
        }
        values.append({QStringLiteral("--") + option->name(), kind});
    }
    const QString indent(4, QLatin1Char(' '));
    return {
        {QStringLiteral("COMMAND_OPTIONS"), table(commandOptions, indent, true)},
        {QStringLiteral("COMMON_OPTIONS"), optionNames(CommandOptions::everyCommand())},
        {QStringLiteral("OPTION_VALUES"), table(values, indent, true)},
        {QStringLiteral("COMMAND_FILES"), table(commandFiles, indent, true)},
        {QStringLiteral("LANGUAGES"), Language::codes().join(QLatin1Char(' '))},
    };
}

// An option's explanation for _arguments, inside its brackets.
QString explanation(const char* help)
{
    QString text = shortText(help);
    // Backslashes go first; done later, this step would double the ones put before the brackets.
    // "[x]" becomes "\[x\]".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('['), QLatin1String("\\["));
    text.replace(QLatin1Char(']'), QLatin1String("\\]"));
    return text;
}

// A colon separates the fields of a zsh completion spec, so one within a text has to be escaped or
// it would end the field early.
QString escapedColons(QString text)
{
    return text.replace(QLatin1Char(':'), QLatin1String("\\:"));
}

QMap<QString, QString> zshTables(const QList<const OptionDeclaration*>& options)
{
    QList<QPair<QString, QString>> summaries;
    QList<QPair<QString, QString>> commandOptions;
    QList<QPair<QString, QString>> commandFiles;
    for (const CommandDeclaration* command : commandDeclarations()) {
        // Quoting comes last, around the text already shortened and escaped, so that the shell
        // strips the quotes and zsh's completion still sees the backslashes.
        summaries.append({command->name, quoted(escapedColons(shortText(command->description)))});
        commandOptions.append({command->name, quoted(ownOptionNames(*command))});
        if (command->argument) {
            const ArgumentDeclaration& argument = *command->argument;
            // "1:message:action" describes the first positional argument: the message is the
            // shortened help, the action completes files with the declared ending.
            commandFiles.append({command->name, quoted(QStringLiteral("1:%1:%2").arg(
                                                    escapedColons(shortText(argument.help)),
                                                    filePattern(argument.fileEnding)))});
        }
    }
    // "[explanation]" for a flag, "=[explanation]:value:completion" for an option with a value.
    QList<QPair<QString, QString>> specs;
    QStringList repeatable;
    for (const OptionDeclaration* option : options) {
        const QString name = QStringLiteral("--") + option->name();
        QString spec = QStringLiteral("[%1]").arg(explanation(option->help));
        if (option->takesValue()) {
            QString completion;
            switch (option->kind) {
            case ValueKind::Typed:
                // A single space as the action lets _arguments show what value is expected without
                // offering any matches.
                completion = QStringLiteral(" ");
                break;
            case ValueKind::Port:
                // A shell function that the finished script has to define under exactly this name.
                completion = QStringLiteral("_orvalo_cli_ports");
                break;
            case ValueKind::File:
                completion = filePattern(option->fileEnding);
                break;
            case ValueKind::Language:
                completion = QStringLiteral("(%1)").arg(Language::codes().join(QLatin1Char(' ')));
                break;
            }
            // A value named PORT gives "=[explanation]:PORT:_orvalo_cli_ports". The equals sign,
            // following the option's name, lets the value come after "=" or as the next word. All
            // three texts are filled in by one arg() call, so a "%2" within a help text is not
            // taken for a place marker.
            spec =
                QStringLiteral("=%1:%2:%3").arg(spec, escapedColons(option->valueName), completion);
        }
        specs.append({name, quoted(spec)});
        if (option->repeatable())
            repeatable.append(name);
    }
    const QString indent(8, QLatin1Char(' '));
    return {
        {QStringLiteral("COMMAND_SUMMARIES"), table(summaries, indent, false)},
        {QStringLiteral("COMMAND_OPTIONS"), table(commandOptions, indent, false)},
        {QStringLiteral("COMMON_OPTIONS"), optionNames(CommandOptions::everyCommand())},
        {QStringLiteral("REPEATABLE"), repeatable.join(QLatin1Char(' '))},
        {QStringLiteral("OPTION_SPECS"), table(specs, indent, false)},
        {QStringLiteral("COMMAND_FILES"), table(commandFiles, indent, false)},
    };
}

// Returns the exit status, so main() can report and leave in one statement; being non-zero, it
// marks the run as failed for the build.
int fail(const QString& message)
{
    std::fprintf(stderr, "orvalo-completion-writer: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4)
        return fail(QStringLiteral("usage: orvalo-completion-writer bash|zsh TEMPLATE OUTPUT"));
    const QString shell = QString::fromLocal8Bit(argv[1]);
    if (shell != QLatin1String("bash") && shell != QLatin1String("zsh"))
        return fail(QStringLiteral("no completion for the shell \"%1\"").arg(shell));
    QString conflict;
    const QList<const OptionDeclaration*> options = allOptions(&conflict);
    // Checked before any file is opened, so a conflict leaves an existing output file untouched.
    if (!conflict.isEmpty())
        return fail(conflict);

    QFile templateFile(QString::fromLocal8Bit(argv[2]));
    if (!templateFile.open(QIODevice::ReadOnly))
        return fail(templateFile.fileName() + QStringLiteral(": ") + templateFile.errorString());
    QString text = QString::fromUtf8(templateFile.readAll());
    const QMap<QString, QString> tables =
        shell == QLatin1String("bash") ? bashTables(options) : zshTables(options);
    // Each pass also searches the tables already inserted, so no declaration text may contain
    // another table's placeholder. Rows bring their own indent, so a placeholder for a table of
    // rows belongs at the start of its line. A table the template doesn't mention is simply not
    // used.
    for (auto table = tables.begin(); table != tables.end(); ++table)
        text.replace(QLatin1Char('@') + table.key() + QLatin1Char('@'), table.value());
    // Whatever still looks like a placeholder was misspelt or belongs to the other shell, such as
    // @LANGUAGES@ in a zsh template. Only the first is reported.
    static const QRegularExpression unknown(QStringLiteral("@[A-Z_]+@"));
    if (const QRegularExpressionMatch match = unknown.match(text); match.hasMatch())
        return fail(templateFile.fileName() + QStringLiteral(": no table ") + match.captured());

    QFile output(QString::fromLocal8Bit(argv[3]));
    const QByteArray bytes = text.toUtf8();
    // The size is compared in UTF-8 bytes, not characters. The flush is part of the check because
    // write() may only fill a buffer, and an error such as a full disk would otherwise surface
    // when the file closes, after success was decided.
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        output.write(bytes) != bytes.size() || !output.flush())
        return fail(output.fileName() + QStringLiteral(": ") + output.errorString());
    return 0;
}
