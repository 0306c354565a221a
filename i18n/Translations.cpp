#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

Translations::Translations(const QString& code) : m_code(code)
{
    if (code.isEmpty() || code == QLatin1String("en"))
        return;
    // The tool's own translations are built into the program (":/i18n/orvalo_de.qm").
    m_toolLoaded = m_tool.load(QStringLiteral(":/i18n/orvalo_%1.qm").arg(code));
    if (m_toolLoaded)
        QCoreApplication::installTranslator(&m_tool);
    // Qt's own, where Qt keeps them. Qt ships Norwegian as Nynorsk only: its standard buttons
    // ("Ja", "Nei", "Avbryt") read the same in Bokmål.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    m_qtLoaded = m_qt.load(QStringLiteral("qtbase_%1").arg(code), folder);
    if (!m_qtLoaded && code == QLatin1String("nb"))
        m_qtLoaded = m_qt.load(QStringLiteral("qtbase_nn"), folder);
    if (m_qtLoaded)
        QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations()
{
    if (m_qtLoaded)
        QCoreApplication::removeTranslator(&m_qt);
    if (m_toolLoaded)
        QCoreApplication::removeTranslator(&m_tool);
}
