#include "cli/CommandRun.h"

#include "cli/AutoPort.h"
#include "cli/Command.h"
#include "cli/Interrupt.h"
#include "history/HistoryRecorder.h"
#include "serial/PortList.h"

#include <QCoreApplication>
#include <QTimer>

int runCommand(CommandRunContext& context)
{
    Console& console = context.console;
    // The program's one recorder: every job a command ends goes in, and the command exits once
    // it has been stored.
    HistoryRecorder::Setup setup = HistoryRecorder::Setup::forLocation(*context.history);
    // The program exits after its command: it tells what it could not keep, and promises no
    // later try (Command).
    setup.announceLocalProblems = false;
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
    CliOptions options = context.options;
    std::unique_ptr<Command> command;
    auto begin = [&] {
        command = context.create(options, console);
        command->setRecorder(&recorder);
        QObject::connect(&context.interrupt, &Interrupt::interrupted, command.get(),
                         &Command::interrupted);
        QTimer::singleShot(0, command.get(), &Command::start);
    };
    AutoPort finder;
    if (options.ports.contains(QStringLiteral("auto"))) {
        QObject::connect(&finder, &AutoPort::resolved, QCoreApplication::instance(),
                         [&](const QString& port) {
                             options.port = port;
                             options.ports = QStringList{port};
                             begin();
                         });
        QObject::connect(&finder, &AutoPort::failed, QCoreApplication::instance(),
                         [&](int code, const QString& message) {
                             console.message(message);
                             QCoreApplication::exit(code);
                         });
        QObject::connect(&context.interrupt, &Interrupt::interrupted, &finder, [&] {
            if (!command)
                QCoreApplication::exit(ExitCode::Interrupted);
        });
        QStringList names;
        for (const PortEntry& port : PortList::defaultPorts())
            names.append(port.name);
        QTimer::singleShot(0, &finder, [&finder, names] { finder.start(names); });
    } else {
        begin();
    }
    return context.eventLoopEnded(QCoreApplication::exec());
}
