/*
 * Gives the language box's names for the two shipped language files in the reader's own language,
 * and passes any other file name through unchanged.
 */
#include "ui/about/AboutWords.h"

QString AboutWords::languageName(const QString &fileName) const
{
    if (fileName == QLatin1String("English"))
        return english;
    if (fileName == QLatin1String("German"))
        return german;
    return fileName;
}

const AboutWords &aboutWords(Language language)
{
    static const AboutWords german{
        QStringLiteral("Englisch"),
        QStringLiteral("Deutsch"),
    };
    static const AboutWords english{
        QStringLiteral("English"),
        QStringLiteral("German"),
    };
    return language == Language::German ? german : english;
}
