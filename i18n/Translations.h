#pragma once
// The tool's texts, the countries' names and Qt's own texts (the standard dialogs' buttons, the
// file dialog) in one language, installed into the running application for as long as this
// object lives. English needs nothing: it is the language the texts are written in.
//
// Test builds (not a release build) also know the pseudo-language, in which every text is
// wrapped in markers ("[·Load~~·]"): when the environment variable ORVALO_PSEUDO_TRANSLATIONS
// names the folder of its files, they replace the language asked for. It is never installed.

#include <QString>
#include <QTranslator>

class Translations {
public:
    // Installs the translations for `code` (one of Language::codes()); needs the application
    // object to exist.
    explicit Translations(const QString& code);
    ~Translations();
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    QString code() const { return m_code; }
    // False when the tool's own translation for a language other than English was not found.
    bool loaded() const { return m_toolLoaded; }
    // The pseudo-language replaced the language asked for.
    bool pseudo() const { return m_pseudo; }

private:
    bool loadPseudo();
    void install(QTranslator& translator, bool& loaded, const QString& path);

    QString m_code;
    QTranslator m_tool;
    QTranslator m_countries;
    QTranslator m_qt;
    bool m_toolLoaded = false;
    bool m_countriesLoaded = false;
    bool m_qtLoaded = false;
    bool m_pseudo = false;
};
