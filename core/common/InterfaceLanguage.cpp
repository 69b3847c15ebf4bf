/*
 * Installs and removes the application's translators as the interface language changes: one for
 * the program's own messages, from the catalogue built into the program, and one for Qt's own
 * texts, from Qt's translations on the system for the chosen locale. use(name) turns a language's
 * name into both choices. The destructor switches back to English with no locale, so that both
 * translators are taken out of the application. MessagesIn reads its own shared copy of the German
 * catalogue, which is never installed, so texts for a German reader can be made whatever language
 * the interface shows.
 */
#include "core/common/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace {

const QString kMessages = QStringLiteral(":/i18n/saffin_de.qm");

// The German catalogue for MessagesIn, loaded once; QTranslator::translate only reads it.
const QTranslator &germanMessages()
{
    // Built on the first call. A failed load leaves an empty translator, whose translate gives an
    // empty string, so MessagesIn then falls back to the English source.
    static const std::unique_ptr<QTranslator> translator = [] {
        auto loaded = std::make_unique<QTranslator>();
        (void)loaded->load(kMessages);
        return loaded;
    }();
    return *translator;
}

} // namespace

std::optional<QLocale> interfaceLocale(const QString &languageName)
{
    if (languageName == QLatin1String("German"))
        return QLocale(QLocale::German, QLocale::Germany);
    return std::nullopt;
}

InterfaceLanguage::~InterfaceLanguage()
{
    // English with no locale removes both translators from the application before the unique
    // pointers delete them, so the application is never left pointing at a deleted translator.
    use(Language::English, std::nullopt);
}

void InterfaceLanguage::use(const QString &languageName)
{
    use(languageNamed(languageName), interfaceLocale(languageName));
}

void InterfaceLanguage::use(Language language, const std::optional<QLocale> &locale)
{
    // The messages translator is kept only when it is both loaded and installed. If either step
    // fails, m_messages stays empty and the next use with German tries again.
    if (language == Language::German && !m_messages) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(kMessages) && QCoreApplication::installTranslator(translator.get()))
            m_messages = std::move(translator);
    } else if (language != Language::German && m_messages) {
        QCoreApplication::removeTranslator(m_messages.get());
        m_messages.reset();
    }
    // Every save of the settings applies the language again; the same one is not loaded twice.
    if (m_qtTexts && locale && m_locale == *locale)
        return;
    // Any other locale, or none, first drops the old Qt texts, so no text of the previous language
    // stays installed.
    removeQtTexts();
    // With no locale, Qt's own texts stay untranslated.
    if (!locale)
        return;
    auto translator = std::make_unique<QTranslator>();
    // Without Qt's translations on the system, Qt's own texts simply stay in English.
    if (translator->load(*locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get())) {
        // m_locale is set only together with an installed translator, so the early return above
        // never matches a locale whose load failed.
        m_qtTexts = std::move(translator);
        m_locale = *locale;
    }
}

void InterfaceLanguage::removeQtTexts()
{
    if (m_qtTexts)
        QCoreApplication::removeTranslator(m_qtTexts.get());
    m_qtTexts.reset();
}

QString MessagesIn::translate(const char *context, const char *source) const
{
    // Only German is looked up. An empty result means the catalogue lacks the text, and the
    // English source, read as UTF-8, is used instead.
    if (m_language == Language::German) {
        const QString german = germanMessages().translate(context, source);
        if (!german.isEmpty())
            return german;
    }
    return QString::fromUtf8(source);
}
