#pragma once
// What a command of orvalo-cli says about itself: its name, its one-line description, the
// options it takes (each with its value name, its help and where its value goes), the file it
// takes after them, and what it needs to run. The program's help, the parsing of its command
// line, the manual page's test and the shell completion are all made from these declarations,
// so a command is described in one place: its declaration() beside its code.
//
// The texts are English source texts in the translation context "CommandLine", translated
// where they are shown.

#include "cli/CliContext.h"
#include "history/HistoryLocation.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

class Command;
class Interrupt;

// What an option's value is, for the shell's completion: typed by hand, a serial port (or
// "demo", "auto"), a file, or one of the tool's languages.
enum class ValueKind { Typed, Port, File, Language };

// Takes a value that must follow a rule (a number of seconds, of beacons) into the options:
// why the value is refused, or nothing when it is taken.
using CheckedValue = std::optional<QString> (*)(const QString& value, CliOptions& options);

// Where an option's value goes: nowhere (the program reads it itself), a flag, the last value
// given, every value given (the option may be repeated), or a value with a rule.
using OptionTarget = std::variant<std::monostate, bool CliOptions::*, QString CliOptions::*,
                                  QStringList CliOptions::*, CheckedValue>;

struct OptionDeclaration {
    // "port" (for --port); a one-letter name first where it has one ("h", "help").
    QStringList names{};
    // Its line in the help.
    const char* help = nullptr;
    // The name of its value in the help ("P" for "--port <P>"); empty for a flag.
    QString valueName{};
    ValueKind kind = ValueKind::Typed;
    // For a file: the ending of the files it reads or writes ("csv"); empty for any file.
    QString fileEnding{};
    // The value when the option is not given.
    QString defaultValue{};
    OptionTarget target{};

    // "port": the long name, as "--port" gives it.
    QString name() const { return names.last(); }
    bool takesValue() const { return !valueName.isEmpty(); }
    // May be given more than once (every value is kept).
    bool repeatable() const { return std::holds_alternative<QStringList CliOptions::*>(target); }
    // The option for Qt's parser, with its help in the language of the run.
    QCommandLineOption commandLineOption() const;
};

// The file a command takes after its options (exactly one).
struct ArgumentDeclaration {
    QString name{}; // "FILE"
    const char* help = nullptr;
    // What "orvalo-cli update needs ..." says when it is missing.
    const char* missing = nullptr;
    // The ending of the files it takes ("qxy").
    QString fileEnding{};
};

// An option as a command takes it: one it cannot do without, or not.
struct OptionUse {
    const OptionDeclaration* option = nullptr;
    bool mandatory = false;

    static OptionUse required(const OptionDeclaration& option) { return {&option, true}; }
    static OptionUse optional(const OptionDeclaration& option) { return {&option, false}; }
};

// What a command's run gets from the program.
struct CommandRunContext {
    const CliOptions& options;
    Console& console;
    Interrupt& interrupt;
    // Where the service history is, for a command that needs it.
    std::optional<HistoryLocation> history{};
    // The command's factory, for a run in the event loop (runCommand()).
    std::unique_ptr<Command> (*create)(const CliOptions& options, Console& console) = nullptr;
    // What a run does with its exit code as soon as its event loop is through, before its own
    // objects (the port, the history's threads) are torn down: the output is checked, and the
    // program may end right there (after Ctrl+C; on Windows always). A run returns what this
    // returns.
    std::function<int(int)> eventLoopEnded = [](int code) { return code; };
};

struct CommandDeclaration {
    QString name{};
    // The one line of the help's list of commands.
    const char* description = nullptr;
    // What follows "Usage: orvalo-cli <name>" in its help.
    QString synopsis{};
    // Its options besides those every command takes (CommandOptions::everyCommand()), in the
    // order of its help. A required option must be given a value that is not empty.
    QList<OptionUse> options{};
    // The file it takes after its options, if any.
    std::optional<ArgumentDeclaration> argument{};
    // A rule between its options, checked before their values: why the arguments are refused.
    std::optional<QString> (*check)(const CliOptions& options) = nullptr;
    // It lays out text (a service record), which needs Qt's GUI library (no display).
    bool needsTextLayout = false;
    // A run of its own that reads or writes the service history, whose place is known before
    // it runs. A Command always has it: every job it ends is recorded.
    bool needsServiceHistory = false;
    // How it runs: a Command in the event loop, which the program's history recorder serves
    // and which "--port auto" may wait for (runCommand()); or a run of its own, whose result is
    // the exit code.
    std::unique_ptr<Command> (*create)(const CliOptions& options, Console& console) = nullptr;
    int (*run)(CommandRunContext& context) = nullptr;

    // The description in the language of the run.
    QString summary() const;
};

// The factory of a Command type, for CommandDeclaration::create.
template <typename CommandType>
std::unique_ptr<Command> makeCommand(const CliOptions& options, Console& console)
{
    return std::make_unique<CommandType>(options, console);
}
