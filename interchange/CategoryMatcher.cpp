/*
 * Guesses a recipe's category from loose words by matching them against every language's category
 * labels. fromFolder loads one language per text file and flattens its labels over six dimensions
 * into one list per language. languageFor turns a declared language into one of those loaded
 * names. classify then looks each word up in that language's labels and in the English ones.
 */
#include "interchange/CategoryMatcher.h"

#include "store/Categories.h"

#include <QDir>
#include <QLocale>
#include <QSet>

namespace {

const QString kEnglish = QStringLiteral("English");

} // namespace

void CategoryMatcher::addLanguage(const QString &name, const LanguageTexts &texts)
{
    // Labels are folded and whitespace-simplified so that classify can compare them by exact set
    // lookup.
    QStringList labels;
    // The list is flat, dimension after dimension, so a label's index is the sum of the earlier
    // dimensions' counts plus its value minus one.
    for (int dimension = 1; dimension <= 6; ++dimension)
        for (int value = 1; value <= CategoryValueCounts[size_t(dimension - 1)]; ++value)
            labels.append(
                QString::fromUtf8(CategoryLabel(texts, dimension, value)).simplified().toCaseFolded());
    m_labels.insert(name, labels);
}

CategoryMatcher CategoryMatcher::fromFolder(const QString &languagesFolder)
{
    CategoryMatcher matcher;
    const QDir folder(languagesFolder);
    // Files are taken in name order; a later file with the same name replaces nothing, since names
    // are unique in one folder.
    for (const QString &file : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        LanguageTexts texts;
        texts.load(folder.filePath(file));
        // The language name is the file name without ".txt", as in "English.txt" giving "English".
        matcher.addLanguage(file.chopped(4), texts);
    }
    return matcher;
}

bool CategoryMatcher::hasLanguage(const QString &name) const
{
    return m_labels.contains(name);
}

QString CategoryMatcher::languageFor(const QString &declared) const
{
    const QString text = declared.trimmed();
    if (text.isEmpty())
        return {};
    // A loaded name matches first, case-insensitively, and is returned in its stored spelling.
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        if (it.key().compare(text, Qt::CaseInsensitive) == 0)
            return it.key();
    // Otherwise a locale code such as "de-DE" becomes "de_DE" for QLocale, and its language name
    // must be one loaded.
    const QLocale locale(QString(text).replace(QLatin1Char('-'), QLatin1Char('_')));
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return {};
    const QString name = QLocale::languageToString(locale.language());
    return hasLanguage(name) ? name : QString();
}

CategoryMatcher::Category CategoryMatcher::classify(const QStringList &words, const QString &language) const
{
    QSet<QString> wanted;
    for (const QString &word : words)
        if (const QString folded = word.simplified().toCaseFolded(); !folded.isEmpty())
            wanted.insert(folded);
    const QStringList none;
    // An unknown language, or one with no English file, contributes an empty list, so only the
    // other is matched.
    const QStringList &own = m_labels.contains(language) ? m_labels[language] : none;
    const QStringList &english = m_labels.contains(kEnglish) ? m_labels[kEnglish] : none;
    const auto matches = [&](int index) {
        return (index < own.size() && wanted.contains(own[index])) ||
               (index < english.size() && wanted.contains(english[index]));
    };

    // When no word matches anything, the result is dimension 1 with every value set.
    Category best{"1", QByteArray(CategoryValueCounts[0], '1')};
    int bestCount = 0, first = 0;
    for (int dimension = 1; dimension <= 6; ++dimension) {
        const int count = CategoryValueCounts[size_t(dimension - 1)];
        QByteArray bits(count, '0');
        int matched = 0;
        for (int value = 0; value < count; ++value)
            if (matches(first + value)) {
                bits[value] = '1';
                ++matched;
            }
        // Strictly more matches are needed, so a tie keeps the earlier dimension: two matches in
        // dimension 3 beat one in dimension 1, but not two in dimension 1.
        if (matched > bestCount) {
            bestCount = matched;
            best = {QByteArray::number(dimension), bits};
        }
        // Moves the offset past this dimension's labels in the flat list.
        first += count;
    }
    return best;
}
