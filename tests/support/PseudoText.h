#pragma once
// Reads what a program showed in the pseudo-language (i18n/PseudoTranslation.cmake) and names
// every piece of it that is neither wrapped in the markers nor data:
//
//   "[·Own MMSI:~~·] 211538470  [·ship station~·], [·Germany~·]"   nothing to name
//   "[·Failed: ‹no answer›~~·]"                                    "no answer" never went
//                                                                  through a translation
//
// A wrapped text's placeholders are marked (‹...›): what was put into them is read the same
// way, so that an untranslated text inside a translated one is found too.
//
// Data by rule, not by a list of texts: numbers, MMSIs, versions, CRCs and other tokens that
// begin with a digit or are hexadecimal; dates and times (with "UTC" or their offset); file
// paths and file names with an extension; addresses (scheme://...); wire sentences ("$PQXY,..."
// and "!AIVDM,...") and the keywords of the bootloader's frames; command-line options ("--port",
// "--lang=de") and the value names of a command's syntax ("<FILE>", "FILE", "N=MMSI"); the system's
// own error messages (strerror); and the values the test put in itself (the technician's name, the
// bench's host name, the port it gave, the beacon's device information), given with addData().

#include <QSet>
#include <QString>
#include <QStringList>

class PseudoText {
public:
    // Something the test put in or the machine gave: shown as it is in every language.
    void addData(const QString& value);

    // The unwrapped pieces of `text` that are not data, each as it stood (trimmed); empty when
    // everything went through a translation.
    QStringList unwrapped(const QString& text) const;

    // Whether `text` holds a wrapped text at all: the pseudo-language is loaded.
    static bool hasWrappedText(const QString& text);
    // `text` without its accelerators' "&" (a button's "&Load"), "&&" kept as one "&".
    static QString withoutAccelerators(const QString& text);

private:
    void scan(const QString& text, QStringList& findings) const;
    void checkPlain(const QString& text, QStringList& findings) const;

    QStringList m_data; // longest first
};
