/*
 * Picks the About tab's fixed words for a language, and maps the names of the shipped language
 * files to the way that language spells them.
 */
#include "about/AboutWords.h"

QString AboutWords::languageName(const QString &fileName) const
{
    if (fileName == QLatin1String("English"))
        return english;
    if (fileName == QLatin1String("German"))
        return german;
    return fileName;
}

// Both sets are function-local statics built on the first call, so the returned reference stays
// valid. Any language other than German gets English.
const AboutWords &aboutWords(Language language)
{
    static const AboutWords german{
        QStringLiteral("Spenden"),
        QStringLiteral("Sprache:"),
        QStringLiteral("Englisch"),
        QStringLiteral("Deutsch"),
    };
    static const AboutWords english{
        QStringLiteral("Donate"),
        QStringLiteral("Language:"),
        QStringLiteral("English"),
        QStringLiteral("German"),
    };
    return language == Language::German ? german : english;
}
