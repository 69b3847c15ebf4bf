/*
 * Guesses a text's language by counting how many of its words appear in a short list of recipe
 * words for each of six languages. The word table maps each word to every language that lists it,
 * so a shared word such as "minuten" (de and nl) counts for both. The winner must have at least
 * three hits and at least twice as many as the runner-up; otherwise the answer is empty.
 */
#include "core/import/TextLanguage.h"

#include <QHash>
#include <QRegularExpression>

#include <array>

namespace {

struct LanguageWords {
    const char *code;
    const char *words; // frequent in recipes of that language, rare in the others
};

constexpr std::array<LanguageWords, 6> kLanguages{{
    {"en", "the and with until into add for then over from cup cups minutes salt pepper water heat stir"},
    {"de",
     "und der die das mit den bis auf zu ein eine etwas minuten salz pfeffer wasser geben dazu schneiden "
     "ca im vom zum"},
    {"fr", "et le les avec des du jusqu une sel poivre eau dans puis ajouter au cuire"},
    {"es", "y el los las con del hasta sal pimienta agua una añadir durante"},
    {"it", "e il con di del fino sale pepe acqua una gli aggiungere cuocere per"},
    {"nl", "en het met van tot zout peper een toevoegen minuten op"},
}};

const QHash<QString, QList<int>> &languagesOfWords()
{
    // The table is built once, on first use. Function-local static initialisation is thread-safe
    // in C++.
    static const QHash<QString, QList<int>> table = [] {
        QHash<QString, QList<int>> words;
        for (int language = 0; language < int(kLanguages.size()); ++language)
            for (const QString &word :
                 QString::fromUtf8(kLanguages[size_t(language)].words).split(QLatin1Char(' ')))
                words[word].append(language);
        return words;
    }();
    return table;
}

} // namespace

QString languageOfText(const QStringList &lines)
{
    static const QRegularExpression wordPattern(QStringLiteral("\\w+"));
    std::array<int, kLanguages.size()> hits{};
    for (const QString &line : lines)
        for (const QRegularExpressionMatch &match : wordPattern.globalMatch(line))
            for (const int language : languagesOfWords().value(match.captured().toCaseFolded()))
                ++hits[size_t(language)];
    // The highest and second-highest counts are found in one pass. On a tie, the earlier language
    // in kLanguages stays best.
    size_t best = 0, second = 1;
    if (hits[second] > hits[best])
        std::swap(best, second);
    for (size_t language = 2; language < hits.size(); ++language) {
        if (hits[language] > hits[best]) {
            second = best;
            best = language;
        } else if (hits[language] > hits[second]) {
            second = language;
        }
    }
    // A few words, and clearly more than any other language has: a short or mixed text tells nothing.
    if (hits[best] < 3 || hits[best] < 2 * hits[second])
        return {};
    return QString::fromLatin1(kLanguages[best].code);
}
