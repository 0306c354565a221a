// The manual page of orvalo-cli against the program's own help ("orvalo-cli --help" and
// "orvalo-cli <command> --help"): the page documents every command and every option the help
// names, each command's subsection names exactly the options that command takes, and the page
// names no command or option the program does not have.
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
    program.start(QStringLiteral(ORVALO_CLI_PATH), arguments);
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

QStringList helpCommands(const QString& overview)
{
    QStringList commands;
    for (const QString& line : helpBlock(overview, QStringLiteral("Commands:")))
        commands.append(line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
    return commands;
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
    void everyCommandHasItsSubsection();
    void commandOptions_data();
    void commandOptions();
    void everyOptionHasItsEntry();
    void pageNamesOnlyWhatTheProgramHas();

private:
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
    m_commands = helpCommands(m_overview);
    QVERIFY2(!m_commands.isEmpty(), qPrintable(m_overview));
    for (const QString& command : std::as_const(m_commands)) {
        const OptionValues options =
            helpOptions(programOutput({command, QStringLiteral("--help")}));
        QVERIFY2(!options.isEmpty(), qPrintable(command));
        m_commandOptions.insert(command, options);
        for (auto option = options.begin(); option != options.end(); ++option)
            m_allOptions.insert(option.key(), option.value());
        const QList<QString> names = options.keys();
        const QSet<QString> nameSet(names.begin(), names.end());
        m_commonOptions = command == m_commands.first() ? nameSet : m_commonOptions & nameSet;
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
    QTest::addColumn<QString>("command");
    for (const QString& command : std::as_const(m_commands))
        QTest::newRow(qPrintable(command)) << command;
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

// Every option has an entry under OPTIONS, with the value name the help gives it; the options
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
