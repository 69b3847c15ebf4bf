/*
 * Matches words a source gives against the value labels of the six category dimensions. For each
 * language, the labels of all dimensions are stored in one flat, case-folded list, with dimension
 * 1's values first. An index therefore names the same value in every language. classify folds the
 * words and their parts, and collects indexes from synonym labels and from direct matches in any
 * language. best then picks the dimension with the most matched values. classify for a recipe
 * tries the name and the ingredients only when the words led to the fallback.
 */
#include "core/import/CategoryMatcher.h"

#include "core/import/CategorySynonyms.h"
#include "core/store/Categories.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kEnglish = QStringLiteral("English");

} // namespace

void CategoryMatcher::addLanguage(const QString &name, const LanguageTexts &texts)
{
    // The index of a value is the sum of the earlier dimensions' value counts plus value - 1; best
    // relies on this order.
    QStringList labels;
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
    // Files are read in name order, and chopped(4) drops ".txt", so "German.txt" is stored as
    // "German".
    for (const QString &file : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        LanguageTexts texts;
        texts.load(folder.filePath(file));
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
    // A file name matched ignoring case wins first ("german" gives "German"). Otherwise the text
    // is read as a locale code: "de-AT" becomes "de_AT", whose language names the file.
    for (auto it = m_labels.cbegin(); it != m_labels.cend(); ++it)
        if (it.key().compare(text, Qt::CaseInsensitive) == 0)
            return it.key();
    const QLocale locale(QString(text).replace(QLatin1Char('-'), QLatin1Char('_')));
    if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
        return {};
    const QString name = QLocale::languageToString(locale.language());
    return hasLanguage(name) ? name : QString();
}

CategoryMatcher::Category CategoryMatcher::classify(const QStringList &words) const
{
    QSet<QString> wanted;
    QStringList synonymLabels;
    // "Kuchen & Desserts", "Nagerechten & gebak": each part is a word of its own too.
    static const QRegularExpression joints(
        QStringLiteral("\\s*(?:[&/|;+]|\\s(?:and|und|et|e|y|en|és|og|och|i|a)\\s)\\s*"));
    QStringList parts;
    for (const QString &word : words)
        parts += QStringList{word} + word.split(joints, Qt::SkipEmptyParts);
    for (const QString &word : std::as_const(parts))
        if (const QString folded = word.simplified().toCaseFolded(); !folded.isEmpty()) {
            wanted.insert(folded);
            synonymLabels += labelsForWord(folded);
        }
    // A label of any shipped language counts: pages are written in many, and the export writes English.
    QList<int> values = valuesOfLabels(synonymLabels);
    for (const QStringList &labels : m_labels)
        for (int index = 0; index < labels.size(); ++index)
            if (wanted.contains(labels[index]) && !values.contains(index))
                values.append(index);
    // Without any match, every value of dimension "1" is set.
    return best(values).value_or(Category{"1", QByteArray(CategoryValueCounts[0], '1')});
}

CategoryMatcher::Category CategoryMatcher::classify(const ImportedRecipe &recipe) const
{
    const Category fromWords = classify(recipe.categories);
    // Only a result of dimension "1" with every value set is treated as the fallback, so a real
    // match of all of dimension 1's values also goes on to the name and the ingredients.
    if (fromWords.categories.contains('0') || fromWords.dimension != "1")
        return fromWords;
    for (const QStringList &labels : {labelsForName(recipe.name), labelsForIngredients(recipe.ingredients)})
        if (const std::optional<Category> found = best(valuesOfLabels(labels)))
            return *found;
    return fromWords;
}

QList<int> CategoryMatcher::valuesOfLabels(const QStringList &englishLabels) const
{
    QList<int> values;
    const QStringList english = m_labels.value(kEnglish);
    // Labels are looked up in the English list only; unknown labels and repeated values are
    // skipped.
    for (const QString &label : englishLabels)
        if (const int index = int(english.indexOf(label.toCaseFolded()));
            index >= 0 && !values.contains(index))
            values.append(index);
    return values;
}

std::optional<CategoryMatcher::Category> CategoryMatcher::best(const QList<int> &values) const
{
    std::optional<Category> best;
    int bestCount = 0, first = 0;
    // first is the index of the dimension's first value in the flat list. If dimension 1 had four
    // values, index 5 would be value 2 of dimension 2. Because the comparison is strict, a tie
    // keeps the lower dimension. With no match, no dimension is chosen.
    for (int dimension = 1; dimension <= 6; ++dimension) {
        const int count = CategoryValueCounts[size_t(dimension - 1)];
        QByteArray bits(count, '0');
        int matched = 0;
        for (int value = 0; value < count; ++value)
            if (values.contains(first + value)) {
                bits[value] = '1';
                ++matched;
            }
        if (matched > bestCount) {
            bestCount = matched;
            best = Category{QByteArray::number(dimension), bits};
        }
        first += count;
    }
    return best;
}
