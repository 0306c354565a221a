// The commands' declarations (each command's declaration(), cli/Commands.h) against what is
// made of them and what is written about them:
//   - each declaration is whole: a description, a synopsis that names only the command's own
//     options and every one it cannot do without;
//   - the program's help ("orvalo-cli --help", "orvalo-cli <command> --help") lists every
//     declared command with its description, and each command's options with their value names;
//   - the manual page documents every command and every option, each command's subsection
//     names exactly the options that command takes, and the page names no command or option
//     the program does not have.
#include "cli/CommandOptions.h"
#include "cli/Commands.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

using OptionValues = QMap<QString, QString>; // "--port" -> "P"; "" for a flag

QString programOutput(const QStringList& arguments)
{
    QProcess program;
    program.start(QStringLiteral(ORVALO_CLI_PATH),
                  QStringList{QStringLiteral("--lang"), QStringLiteral("en")} + arguments);
    if (!program.waitForFinished(30000) || program.exitStatus() != QProcess::NormalExit ||
        program.exitCode() != 0)
        return {};
    return QString::fromUtf8(program.readAllStandardOutput());
}

// The lines of one "Title:" block of the help, up to the blank line that ends it.
QStringList helpBlock(const QString& help, const QString& title)
{
    const QStringList lines = help.split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(title);
    QStringList block;
    for (qsizetype index = start + 1; start >= 0 && index < lines.size(); ++index) {
        if (lines.at(index).trimmed().isEmpty())
            break;
        block.append(lines.at(index));
    }
    return block;
}

// The help's list of commands, "  ports         lists the serial ports": name -> description.
QMap<QString, QString> helpCommands(const QString& overview)
{
    QMap<QString, QString> commands;
    for (const QString& line : helpBlock(overview, QStringLiteral("Commands:"))) {
        const QString entry = line.trimmed();
        const QString name = entry.section(QLatin1Char(' '), 0, 0);
        commands.insert(name, entry.mid(name.size()).trimmed());
    }
    return commands;
}

// The options as a command's declaration gives them, those of every command first.
OptionValues declaredOptions(const CommandDeclaration& command)
{
    OptionValues options;
    for (const OptionDeclaration* option : CommandOptions::everyCommand())
        options.insert(QStringLiteral("--") + option->name(), option->valueName);
    for (const OptionUse& use : command.options)
        options.insert(QStringLiteral("--") + use.option->name(), use.option->valueName);
    return options;
}

// An entry of the help's option list starts "  -h, --help" or "  --port <P>"; lines that go
// on describing it start with blanks only.
OptionValues helpOptions(const QString& help)
{
    static const QRegularExpression entry(
        QStringLiteral("^ +(?:-[a-zA-Z], )?(--[a-z0-9-]+)(?: <([^>]*)>)?"));
    OptionValues options;
    for (const QString& line : helpBlock(help, QStringLiteral("Options:"))) {
        const QRegularExpressionMatch match = entry.match(line);
        if (match.hasMatch())
            options.insert(match.captured(1), match.captured(2));
    }
    return options;
}

QSet<QString> namedOptions(const QString& text)
{
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
    QSet<QString> names;
    for (const QRegularExpressionMatch& match : option.globalMatch(text))
        names.insert(match.captured());
    return names;
}

// The words of one troff line as a reader sees them: escapes resolved, font changes dropped,
// and a macro line's arguments joined as the macro sets them (.BI and its kin run their
// arguments together, .B and the others put blanks between them). Comments give nothing.
QString troffText(const QString& line)
{
    auto unescape = [](QString text) {
        static const QRegularExpression font(QStringLiteral("\\\\f[BIRP]"));
        return text.remove(font)
            .replace(QLatin1String("\\-"), QLatin1String("-"))
            .replace(QLatin1String("\\(dq"), QLatin1String("\""))
            .replace(QLatin1String("\\e"), QLatin1String("\\"));
    };
    if (line.startsWith(QLatin1String(".\\\"")))
        return {};
    if (!line.startsWith(QLatin1Char('.')))
        return unescape(line);
    const QString macro = line.section(QLatin1Char(' '), 0, 0).mid(1);
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList arguments;
    for (const QRegularExpressionMatch& match :
         argument.globalMatch(line.section(QLatin1Char(' '), 1)))
        arguments.append(match.captured(1) + match.captured(2));
    static const QStringList alternating{QStringLiteral("BI"), QStringLiteral("BR"),
                                         QStringLiteral("IB"), QStringLiteral("IR"),
                                         QStringLiteral("RB"), QStringLiteral("RI")};
    return unescape(arguments.join(alternating.contains(macro) ? QString() : QStringLiteral(" ")));
}

struct ManPage {
    QString text;                    // the whole page as a reader sees it
    QMap<QString, QString> commands; // .SS under COMMANDS, by its first word -> heading and text
    OptionValues options;            // the .TP tags under OPTIONS
    int optionTags = 0;              // how many there are
};

ManPage readPage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    ManPage page;
    QString section;
    QString command;
    bool tagNext = false;
    static const QRegularExpression tagOption(QStringLiteral("(--[a-z0-9-]+)(?: (\\S+))?$"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString text = troffText(line);
        page.text += text + QLatin1Char('\n');
        if (line.startsWith(QLatin1String(".SH "))) {
            section = text.trimmed();
            command.clear();
            continue;
        }
        if (section == QLatin1String("COMMANDS") && line.startsWith(QLatin1String(".SS "))) {
            command = text.section(QLatin1Char(' '), 0, 0);
            page.commands[command] += text + QLatin1Char('\n');
            continue;
        }
        if (!command.isEmpty())
            page.commands[command] += text + QLatin1Char('\n');
        if (section == QLatin1String("OPTIONS")) {
            if (tagNext) {
                const QRegularExpressionMatch match = tagOption.match(text.trimmed());
                if (match.hasMatch())
                    page.options.insert(match.captured(1), match.captured(2));
                ++page.optionTags;
            }
            tagNext = line.startsWith(QLatin1String(".TP"));
        }
    }
    return page;
}

} // namespace

class TestManPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void declarationIsWhole_data();
    void declarationIsWhole();
    void helpListsEveryCommand();
    void commandHelp_data();
    void commandHelp();
    void everyCommandHasItsSubsection();
    void commandOptions_data();
    void commandOptions();
    void everyOptionHasItsEntry();
    void pageNamesOnlyWhatTheProgramHas();

private:
    // One row per declared command.
    void commands_data();

    ManPage m_page;
    QString m_overview;
    QStringList m_commands;
    QMap<QString, OptionValues> m_commandOptions;
    OptionValues m_allOptions;     // of every command, with their value names
    QSet<QString> m_commonOptions; // those every command takes
};

void TestManPage::initTestCase()
{
    m_page = readPage(QStringLiteral(ORVALO_CLI_MAN_PAGE));
    QVERIFY2(!m_page.commands.isEmpty(), "the page has no COMMANDS subsections");
    m_overview = programOutput({QStringLiteral("--help")});
    QVERIFY2(!m_overview.isEmpty(), "orvalo-cli --help printed nothing");
    for (const CommandDeclaration* command : commandDeclarations()) {
        m_commands.append(command->name);
        const OptionValues options = declaredOptions(*command);
        m_commandOptions.insert(command->name, options);
        for (auto option = options.begin(); option != options.end(); ++option)
            m_allOptions.insert(option.key(), option.value());
    }
    QVERIFY(!m_commands.isEmpty());
    for (const OptionDeclaration* option : CommandOptions::everyCommand())
        m_commonOptions.insert(QStringLiteral("--") + option->name());
}

void TestManPage::commands_data()
{
    QTest::addColumn<QString>("command");
    for (const QString& command : std::as_const(m_commands))
        QTest::newRow(qPrintable(command)) << command;
}

// A declaration says what the command does, and its synopsis names only options the command
// takes, outside brackets exactly those it cannot do without, and the file it takes; no option
// is declared twice for one command, and every option has its help.
void TestManPage::declarationIsWhole_data()
{
    commands_data();
}

void TestManPage::declarationIsWhole()
{
    QFETCH(QString, command);
    const CommandDeclaration* declaration = findCommand(command);
    QVERIFY(declaration);
    QVERIFY2(declaration->description && *declaration->description, "no description");
    QVERIFY2(!declaration->synopsis.isEmpty(), "no synopsis");
    QVERIFY2(bool(declaration->create) != bool(declaration->run),
             "a command is either a Command or a run of its own");
    const QSet<QString> inSynopsis = namedOptions(declaration->synopsis);
    const QList<QString> taken = m_commandOptions.value(command).keys();
    const QSet<QString> foreign = inSynopsis - QSet<QString>(taken.begin(), taken.end());
    QVERIFY2(foreign.isEmpty(),
             qPrintable(QStringList(foreign.begin(), foreign.end()).join(QLatin1Char(' '))));
    QStringList names;
    for (const OptionDeclaration* option : CommandOptions::everyCommand())
        names.append(option->name());
    QStringList needed;
    for (const OptionUse& use : declaration->options) {
        QVERIFY2(use.option->help && *use.option->help, qPrintable(use.option->name()));
        names.append(use.option->name());
        if (use.mandatory)
            needed.append(QStringLiteral("--") + use.option->name());
    }
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    static const QRegularExpression bracketed(QStringLiteral("\\[[^\\]]*\\]"));
    const QSet<QString> outsideBrackets =
        namedOptions(QString(declaration->synopsis).remove(bracketed));
    QCOMPARE(outsideBrackets, QSet<QString>(needed.begin(), needed.end()));
    if (declaration->argument) {
        QVERIFY(declaration->argument->help && declaration->argument->missing);
        QVERIFY2(
            declaration->synopsis.split(QLatin1Char(' ')).contains(declaration->argument->name),
            qPrintable(declaration->synopsis));
    }
}

// The overview lists the declared commands, in their order, each with its description.
void TestManPage::helpListsEveryCommand()
{
    QStringList listed;
    for (const QString& line : helpBlock(m_overview, QStringLiteral("Commands:")))
        listed.append(line.trimmed().section(QLatin1Char(' '), 0, 0));
    QCOMPARE(listed, m_commands);
    const QMap<QString, QString> described = helpCommands(m_overview);
    for (const CommandDeclaration* command : commandDeclarations())
        QCOMPARE(described.value(command->name), QString::fromUtf8(command->description));
}

// Each command's help starts with its synopsis and lists exactly the options it declares,
// with their value names, and the file it takes.
void TestManPage::commandHelp_data()
{
    commands_data();
}

void TestManPage::commandHelp()
{
    QFETCH(QString, command);
    const CommandDeclaration* declaration = findCommand(command);
    QVERIFY(declaration);
    const QString help = programOutput({command, QStringLiteral("--help")});
    QCOMPARE(help.section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("Usage: orvalo-cli %1 %2").arg(command, declaration->synopsis));
    QCOMPARE(helpOptions(help), m_commandOptions.value(command));
    const QStringList arguments = helpBlock(help, QStringLiteral("Arguments:"));
    if (declaration->argument) {
        QCOMPARE(arguments.size(), 1);
        QCOMPARE(arguments.first().trimmed().section(QLatin1Char(' '), 0, 0),
                 declaration->argument->name);
    } else {
        QVERIFY2(arguments.isEmpty(), qPrintable(arguments.join(QLatin1Char('\n'))));
    }
}

void TestManPage::everyCommandHasItsSubsection()
{
    QStringList documented = m_page.commands.keys();
    QStringList commands = m_commands;
    documented.sort();
    commands.sort();
    QCOMPARE(documented, commands);
}

void TestManPage::commandOptions_data()
{
    commands_data();
}

// A subsection names the options its command takes besides those of every command, and no
// other: the page must not promise "fleet --json" when fleet has none.
void TestManPage::commandOptions()
{
    QFETCH(QString, command);
    const QList<QString> helpNames = m_commandOptions.value(command).keys();
    QSet<QString> expected(helpNames.begin(), helpNames.end());
    const QSet<QString> named = namedOptions(m_page.commands.value(command));
    const QSet<QString> foreign = named - expected;
    QVERIFY2(
        foreign.isEmpty(),
        qPrintable(
            QStringLiteral("%1 names options the command does not take: %2")
                .arg(command, QStringList(foreign.begin(), foreign.end()).join(QLatin1Char(' ')))));
    expected -= m_commonOptions;
    const QSet<QString> missing = expected - named;
    QVERIFY2(
        missing.isEmpty(),
        qPrintable(
            QStringLiteral("%1 leaves out: %2")
                .arg(command, QStringList(missing.begin(), missing.end()).join(QLatin1Char(' ')))));
}

// Every option has an entry under OPTIONS, with its declared value name; the options
// the overview names outside the commands' lists (--version) take no value.
void TestManPage::everyOptionHasItsEntry()
{
    OptionValues expected = m_allOptions;
    for (const QString& option : namedOptions(m_overview)) {
        if (!expected.contains(option))
            expected.insert(option, QString());
    }
    QStringList differences;
    for (auto option = expected.begin(); option != expected.end(); ++option) {
        if (!m_page.options.contains(option.key()))
            differences.append(option.key() + QStringLiteral(" has no entry"));
        else if (m_page.options.value(option.key()) != option.value())
            differences.append(
                QStringLiteral("%1 takes \"%2\", the page says \"%3\"")
                    .arg(option.key(), option.value(), m_page.options.value(option.key())));
    }
    for (auto option = m_page.options.begin(); option != m_page.options.end(); ++option) {
        if (!expected.contains(option.key()))
            differences.append(option.key() + QStringLiteral(" is no option of the program"));
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
    // Each entry is one option: a tag that named none, or one named twice, shows here.
    QCOMPARE(m_page.optionTags, int(expected.size()));
}

void TestManPage::pageNamesOnlyWhatTheProgramHas()
{
    const QList<QString> optionNames = m_allOptions.keys();
    const QSet<QString> programOptions =
        QSet<QString>(optionNames.begin(), optionNames.end()) | namedOptions(m_overview);
    const QSet<QString> unknown = namedOptions(m_page.text) - programOptions;
    QVERIFY2(unknown.isEmpty(),
             qPrintable(QStringList(unknown.begin(), unknown.end()).join(QLatin1Char(' '))));
    // Every command the examples run is one of the program's.
    static const QRegularExpression commandLine(QStringLiteral("^\\$ orvalo-cli ([a-z][a-z0-9-]*)"),
                                                QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& match : commandLine.globalMatch(m_page.text))
        QVERIFY2(m_commands.contains(match.captured(1)), qPrintable(match.captured()));
}

QTEST_GUILESS_MAIN(TestManPage)
#include "tst_manpage.moc"
