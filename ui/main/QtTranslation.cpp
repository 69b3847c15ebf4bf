#include "ui/main/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

std::optional<QLocale> interfaceLocale(const QString &languageName)
{
    if (languageName == QLatin1String("German"))
        return QLocale(QLocale::German, QLocale::Germany);
    return std::nullopt;
}

QtTranslation::~QtTranslation()
{
    remove();
}

void QtTranslation::remove()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
}

void QtTranslation::use(const std::optional<QLocale> &locale)
{
    // Every save of the settings applies the language again; the same one is not loaded twice.
    if (m_translator && locale && m_locale == *locale)
        return;
    remove();
    if (!locale)
        return;
    auto translator = std::make_unique<QTranslator>();
    // Without Qt's translations on the system, Qt's own texts simply stay in English.
    if (translator->load(*locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get())) {
        m_translator = std::move(translator);
        m_locale = *locale;
    }
}
