/*
 * Loads and installs the translators for one language and removes them again when the object goes.
 * QCoreApplication does not own them, so this object must live as long as their texts are needed.
 */
#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

Translations::Translations(const QString& code) : m_code(code)
{
    if (loadPseudo())
        return;
    // The texts in the code are English already, so nothing is loaded.
    if (code.isEmpty() || code == QLatin1String("en"))
        return;
    // The tool's own translations and the countries' names are built into the program
    // (":/i18n/orvalo_de.qm", ":/i18n/orvalo_countries_de.qm").
    install(m_tool, m_toolLoaded, QStringLiteral(":/i18n/orvalo_%1.qm").arg(code));
    install(m_countries, m_countriesLoaded,
            QStringLiteral(":/i18n/orvalo_countries_%1.qm").arg(code));
    // Qt's own, where Qt keeps them. Qt ships Norwegian as Nynorsk only: its standard buttons
    // ("Ja", "Nei", "Avbryt") read the same in Bokmål.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    m_qtLoaded = m_qt.load(QStringLiteral("qtbase_%1").arg(code), folder);
    // Tried only when no file for "nb" was found.
    if (!m_qtLoaded && code == QLatin1String("nb"))
        m_qtLoaded = m_qt.load(QStringLiteral("qtbase_nn"), folder);
    if (m_qtLoaded)
        QCoreApplication::installTranslator(&m_qt);
}

// Removes only what was installed, in reverse order.
Translations::~Translations()
{
    if (m_qtLoaded)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_countriesLoaded)
        QCoreApplication::removeTranslator(&m_countries);
    if (m_toolLoaded)
        QCoreApplication::removeTranslator(&m_tool);
}

// Records in `loaded` whether the file was found, which the destructor relies on.
void Translations::install(QTranslator& translator, bool& loaded, const QString& path)
{
    loaded = translator.load(path);
    if (loaded)
        QCoreApplication::installTranslator(&translator);
}

// Exists only in builds with ORVALO_PSEUDO_LANGUAGE. When the variable names a folder, it replaces
// the choice by code entirely: the constructor stops there.
bool Translations::loadPseudo()
{
#ifdef ORVALO_PSEUDO_LANGUAGE
    const QString folder = qEnvironmentVariable("ORVALO_PSEUDO_TRANSLATIONS");
    if (folder.isEmpty())
        return false;
    const QDir files(folder);
    install(m_tool, m_toolLoaded, files.filePath(QStringLiteral("orvalo_pseudo.qm")));
    install(m_countries, m_countriesLoaded,
            files.filePath(QStringLiteral("orvalo_countries_pseudo.qm")));
    install(m_qt, m_qtLoaded, files.filePath(QStringLiteral("qtbase_pseudo.qm")));
    m_pseudo = true;
    // Replaces the requested code, so the object counts as English whatever was asked for.
    m_code = QStringLiteral("en");
    return true;
#else
    return false;
#endif
}
