// orvalo-cli: the beacon service tool from a terminal or a production script. The same
// protocol sessions as the windows, without a display.
//
//   orvalo-cli read --port /dev/ttyUSB0
//   orvalo-cli write --port demo --ship 1=211220480 --ship 2=218004630
//   orvalo-cli fleet --port /dev/ttyUSB0 --ships-file crew.txt --report crew.csv
//
// Here the command line is read against the commands' declarations (CommandLine, Commands.h)
// and the command is run; what each command takes and needs is in its declaration.
#include "cli/CommandDeclaration.h"
#include "cli/CommandLine.h"
#include "cli/CommandRun.h"
#include "cli/Commands.h"
#include "cli/Interrupt.h"
#include "history/HistoryLocation.h"
#include "i18n/Language.h"
#include "i18n/LanguageOption.h"
#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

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

int run(int argc, char* argv[])
{
    const QString commandName = commandNameOf(argc, argv);
    const CommandDeclaration* declared = findCommand(commandName);
    // A service record is laid out with Qt's text engine, which needs the GUI library; no
    // display is used for it. Windows' own platform needs none and brings the system's fonts;
    // elsewhere the offscreen platform does the same without a display (on Windows it would
    // have no fonts at all, and the PDF no text).
    std::unique_ptr<QCoreApplication> application;
    if (declared && declared->needsTextLayout) {
#ifndef _WIN32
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

    QStringList arguments = QCoreApplication::arguments();
    // The language first: every text from here on is in it.
    const LanguageOption language = LanguageOption::take(arguments);
    const Translations translations(Language::choose(language.code));
    Console plain(false, false);
    if (!language.error.isEmpty())
        return refuseArguments(plain, language.error);
    const CommandLine commandLine = CommandLine::read(commandName, arguments, plain);
    if (!commandLine.command)
        return commandLine.exitCode;
    const CommandDeclaration& command = *commandLine.command;
    const CliOptions& options = commandLine.options;

    Console console(options.json, options.verbose);
    // What the command printed must have reached stdout: a full disk or /dev/full is a
    // failure with its reason, never a success with the output lost.
    auto ended = [&console](int code) {
        if (const std::optional<QString> problem = console.outputProblem()) {
            console.message(
                QCoreApplication::translate("CommandLine", "The output could not be written: %1.")
                    .arg(*problem));
            if (code == ExitCode::Done)
                code = ExitCode::Refused;
        }
        return code;
    };
    // After Ctrl+C the program ends at once: the command has drained its port and stored what
    // it could; a shared history's connection attempt still under way on its thread (bounded
    // by connect_timeout) is not waited for. Its entries wait in this computer's outbox.
    // On Windows every run that turned the event loop ends so, once the loop is through (the
    // port drained and closed, what the command recorded stored or told as not kept): the
    // history's threads are not joined. Under Wine, the wait for the history's writer thread
    // to end was seen to fault in about one run of a thousand (inside Qt's QThread::wait, on
    // the thread's own state, once the thread had ended). The operating system closes the
    // history's file with the process; every entry was committed before.
    auto leave = [](int code) -> int {
#ifdef _WIN32
        endProcess(code);
#else
        if (code == ExitCode::Interrupted)
            endProcess(code);
        return code;
#endif
    };
    Interrupt interrupt;
    interrupt.install();
    CommandRunContext context{options, console, interrupt, std::nullopt};
    bool loopEnded = false;
    context.eventLoopEnded = [&](int code) {
        loopEnded = true;
        return leave(ended(code));
    };
    context.create = command.create;
    if (command.create || command.needsServiceHistory) {
        // Where the service history is: --database, ORVALO_DATABASE, the window's setting, or
        // this computer's file. An address that is none is a bad argument, before anything
        // runs.
        QString historyError;
        context.history = HistoryLocation::resolve(options.database, &historyError);
        if (!context.history)
            return refuseArguments(plain, historyError);
    }
    const int code = command.run ? command.run(context) : runCommand(context);
    // A run without an event loop (the port list, a local history's listing) ends here.
    return loopEnded ? code : ended(code);
}

} // namespace

int main(int argc, char* argv[])
{
    // The work sits in a function of its own so that its objects are destroyed, in reverse order,
    // before the process ends. After Ctrl+C this call does not return.
    const int code = run(argc, argv);
#ifdef _WIN32
    // The runs that never turned the event loop (help, bad arguments, the port list, a local
    // history's listing) end here, every object of the run gone; the others ended once their
    // loop was through.
    endProcess(code);
#else
    return code;
#endif
}
