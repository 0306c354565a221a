// Reads .ts files that lupdate has just refreshed and names every entry that keeps a language
// from being complete: unfinished (new or changed in the code), vanished (no longer in the
// code), empty, or with other placeholders (%1 ... %9, %n) than its source text. Exit 1 when
// anything is named.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <QXmlStreamReader>

#include <algorithm>

namespace {

// The result is a sorted set, so two texts compare equal whatever the order or number of their
// markers: "%2 of %1, %1" gives "%1", "%2". A text without markers gives an empty list.
QStringList placeholders(const QString& text)
{
    static const QRegularExpression marker(QStringLiteral("%(?:[1-9]|n)"));
    QStringList found;
    for (auto match = marker.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    std::sort(found.begin(), found.end());
    // Keeps the first of equal strings, so the list stays sorted, which the plain list comparison
    // in main() relies on.
    found.removeDuplicates();
    return found;
}

struct Entry {
    QString context;
    QString source;
    QString type;
    QStringList translations; // one, or one per plural form
};

// Every entry of one .ts file; false (and `error`) when it cannot be read.
bool readEntries(const QString& path, QList<Entry>& entries, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Entry entry;
    // Moves forward through the file once: the start of a message opens an entry, its child
    // elements fill it, and its end tag appends it. Broken XML also makes atEnd() true, so the
    // loop ends there and hasError() below tells the two cases apart.
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("message"))
                entries.append(entry);
            continue;
        }
        // The name comes once per context, ahead of its messages, so it is held in `context` for
        // each message until the next name.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Starts from a blank entry, so that no type or text of the message before carries
            // over.
            entry = Entry{context, QString(), QString(), {}};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // A finished translation has no type attribute; the value is then empty and main()
            // goes on to compare the texts.
            entry.type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (entry.translations.isEmpty())
                entry.translations.append(text);
        } else if (xml.name() == QLatin1String("numerusform")) {
            entry.translations.append(xml.readElementText());
        }
    }
    // Entries read before the error stay in the list; main() skips them because of the false
    // returned here.
    if (xml.hasError()) {
        error = xml.errorString();
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QTextStream out(stderr);
    int faults = 0;
    // Leaves out the program's name. Without any file the loop does not run and the exit code is
    // 0.
    const QStringList files = application.arguments().mid(1);
    for (const QString& path : files) {
        QList<Entry> entries;
        QString error;
        if (!readEntries(path, entries, error)) {
            out << path << ": " << error << '\n';
            // A file that cannot be read counts as one fault, and the files after it are still
            // checked.
            ++faults;
            continue;
        }
        for (const Entry& entry : entries) {
            QString problem;
            // The first case that fits names the problem, so an unfinished entry that is also
            // empty is told as "unfinished" and counted once.
            if (entry.type == QLatin1String("unfinished"))
                problem = QStringLiteral("unfinished");
            else if (entry.type == QLatin1String("vanished") ||
                     entry.type == QLatin1String("obsolete"))
                problem = QStringLiteral("no longer in the code");
            else if (std::any_of(entry.translations.cbegin(), entry.translations.cend(),
                                 [](const QString& text) { return text.isEmpty(); }) ||
                     entry.translations.isEmpty())
                problem = QStringLiteral("empty");
            else {
                const QStringList wanted = placeholders(entry.source);
                for (const QString& translation : entry.translations) {
                    // A plural form may leave out %n ("one beacon").
                    QStringList have = placeholders(translation);
                    QStringList expected = wanted;
                    if (entry.translations.size() > 1 && !have.contains(QStringLiteral("%n")))
                        expected.removeAll(QStringLiteral("%n"));
                    // Source "%1 of %2" with translation "%2" gives "placeholders %2 instead of %1
                    // %2". Both texts go into one arg() call because they contain markers
                    // themselves: a second, chained arg() would replace those too.
                    if (have != expected)
                        problem =
                            QStringLiteral("placeholders %1 instead of %2")
                                .arg(have.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
                }
            }
            if (!problem.isEmpty()) {
                out << path << ": " << entry.context << ": \"" << entry.source << "\": " << problem
                    << '\n';
                ++faults;
            }
        }
        out << path << ": " << entries.size() << " texts\n";
    }
    // The number of faults is not the exit code itself: where only its low eight bits are kept,
    // 256 faults would look like success.
    return faults == 0 ? 0 : 1;
}
