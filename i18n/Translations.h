#pragma once
// The tool's texts and Qt's own (the standard dialogs' buttons, the file dialog) in one
// language, installed into the running application for as long as this object lives. English
// needs nothing: it is the language the texts are written in.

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

private:
    QString m_code;
    QTranslator m_tool;
    QTranslator m_qt;
    bool m_toolLoaded = false;
    bool m_qtLoaded = false;
};
