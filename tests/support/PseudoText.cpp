#include "tests/support/PseudoText.h"

#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace {

const QString Open = QStringLiteral("[·");
const QString Close = QStringLiteral("·]");
const QChar ArgumentOpen = QChar(0x2039);  // ‹
const QChar ArgumentClose = QChar(0x203A); // ›

// Where the marker that closes the one at `from` (just after its opening) ends; -1 when the
// text ends first (a wrapped text cut off).
qsizetype closingOf(const QString& text, qsizetype from)
{
    int depth = 1;
    for (qsizetype at = from; at < text.size(); ++at) {
        if (text.mid(at, 2) == Open) {
            ++depth;
            ++at;
        } else if (text.mid(at, 2) == Close) {
            if (--depth == 0)
                return at;
            ++at;
        }
    }
    return -1;
}

// The system's own error messages, as strerror() gives them: the port's or a file's failure,
// put into a translated text as it is.
const QSet<QString>& systemMessages()
{
    static const QSet<QString> messages = [] {
        QSet<QString> all;
        for (int code = 1; code < 140; ++code)
            all.insert(QString::fromLocal8Bit(std::strerror(code)));
        return all;
    }();
    return messages;
}

// Paths and addresses first: a word of the test's data ("record") may be part of one.
const QRegularExpression& pathPatterns()
{
    static const QRegularExpression patterns(
        QStringLiteral(
            // addresses
            R"re(\b[a-z][a-z0-9+.-]*://\S*)re"
            // file paths and file names
            R"re(|(?:~|\.{1,2})?/[^\s,;:()"'‹›]*)re"
            R"re(|[A-Za-z]:\\[^\s,;:()"'‹›]*)re"
            R"re(|[\w.-]+\.(?:qxy|csv|pdf|html|txt|sqlite|conf|json)\b)re"),
        QRegularExpression::UseUnicodePropertiesOption);
    return patterns;
}

const QRegularExpression& dataPatterns()
{
    static const QRegularExpression patterns(
        QStringLiteral(
            // wire sentences, and the keywords of the bootloader's frames as they go out
            R"re([$!][A-Z]{2,6},\S*|\b(?:DataStart|DataNext|ConfigStart)\b)re"
            // dates and times, with their zone
            R"re(|\d{4}-\d{2}-\d{2}(?:[ T]\d{2}:\d{2}(?::\d{2}(?:\.\d+)?)?Z?)?(?: ?UTC(?:[+-]\d{2}:\d{2})?)?)re"
            R"re(|\d{2}:\d{2}(?::\d{2})? ?(?:UTC)?)re"
            R"re(|\(UTC[+-]\d{2}:\d{2}\))re"
            // options and value names in angle brackets
            R"re(|(?<![\w-])--?[A-Za-z][\w-]*(?:=\S*)?)re"
            R"re(|<[A-Za-z][\w.=-]*>)re"
            // numbers, versions, CRCs: a token that begins with a digit, or one of digits and
            // hexadecimal letters
            R"re(|(?<![\w-])\d[\w.,:/%+-]*)re"
            R"re(|\b[0-9A-F]*[0-9][0-9A-F]*\b)re"),
        QRegularExpression::UseUnicodePropertiesOption);
    return patterns;
}

// A command's syntax: options with their value names, brackets, "|" and "...", at least one
// option among them ("--port P [--json]"), or a value name alone in the column of a help
// ("  FILE  ...").
bool isSyntax(const QString& text)
{
    static const QRegularExpression valueName(QStringLiteral(R"(^  +[A-Z][A-Z0-9_]*\s*$)"));
    if (valueName.match(text).hasMatch())
        return true;
    static const QRegularExpression token(QStringLiteral(
        R"(^[\[(]*(?:--?[a-z][\w-]*(?:=\S*)?|[A-Z][A-Z0-9_-]*(?:=[A-Z0-9_-]+)?(?:\.[a-z]+)?|\.\.\.|\|)[\])]*$)"));
    static const QRegularExpression optionToken(QStringLiteral(R"(^[\[(]*--?[a-z])"));
    static const QRegularExpression space(QStringLiteral(R"(\s+)"));
    bool option = false;
    for (const QString& part : text.split(space, Qt::SkipEmptyParts)) {
        if (!token.match(part).hasMatch())
            return false;
        option = option || optionToken.match(part).hasMatch();
    }
    return option;
}

bool hasLetter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

} // namespace

void PseudoText::addData(const QString& value)
{
    if (value.trimmed().isEmpty() || m_data.contains(value))
        return;
    m_data.append(value);
    std::stable_sort(m_data.begin(), m_data.end(),
                     [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QStringList PseudoText::unwrapped(const QString& text) const
{
    QStringList findings;
    scan(text, findings);
    findings.removeDuplicates();
    return findings;
}

bool PseudoText::hasWrappedText(const QString& text)
{
    const qsizetype open = text.indexOf(Open);
    return open >= 0 && text.indexOf(Close, open) > open;
}

QString PseudoText::withoutAccelerators(const QString& text)
{
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == QLatin1Char('&') && at + 1 < text.size()) {
            ++at; // "&&" is one "&", "&L" is "L"
        }
        plain.append(text.at(at));
    }
    return plain;
}

void PseudoText::scan(const QString& text, QStringList& findings) const
{
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.mid(at, 2) != Open) {
            plain.append(text.at(at));
            continue;
        }
        checkPlain(plain, findings);
        plain.clear();
        const qsizetype close = closingOf(text, at + 2);
        if (close < 0) {
            findings.append(QStringLiteral("(cut off) ") + text.mid(at).trimmed());
            return;
        }
        // The wrapped text's own words went through a translation; what was put into its
        // placeholders is read again.
        const QString wrapped = text.mid(at + 2, close - at - 2);
        int depth = 0;
        QString argument;
        for (const QChar c : wrapped) {
            if (c == ArgumentOpen) {
                if (depth++ > 0)
                    argument.append(c);
            } else if (c == ArgumentClose && depth > 0) {
                if (--depth == 0) {
                    scan(argument, findings);
                    argument.clear();
                } else {
                    argument.append(c);
                }
            } else if (depth > 0) {
                argument.append(c);
            }
        }
        at = close + 1;
    }
    checkPlain(plain, findings);
}

void PseudoText::checkPlain(const QString& text, QStringList& findings) const
{
    if (!hasLetter(text))
        return;
    // The syntax of a command, line by line.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (isSyntax(line))
            line.clear();
    }
    QString rest = lines.join(QLatin1Char('\n'));
    rest.replace(pathPatterns(), QStringLiteral(" "));
    // A value as a whole: "x" given by the test is no part of every word with an x.
    for (const QString& value : m_data)
        rest.replace(
            QRegularExpression(
                QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(value))),
            QStringLiteral(" "));
    for (const QString& message : systemMessages()) {
        if (!message.isEmpty() && rest.contains(message))
            rest.replace(message, QStringLiteral(" "));
    }
    rest.replace(dataPatterns(), QStringLiteral(" "));
    if (hasLetter(rest))
        findings.append(text.trimmed());
}
