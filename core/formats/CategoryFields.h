#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

class LanguageTexts;

// Which schema.org field carries the value labels of each category dimension. The import reads the
// words of every field listed here, the export writes each dimension's labels into its field.
inline constexpr const char *kCategoryFields[] = {"recipeCategory", "recipeCuisine", "keywords"};

// The field of a dimension ("1" to "6"): courses and kinds of dish are categories, the countries
// cuisines, the rest keywords.
const char *categoryFieldOf(int dimension);

// A recipe's category as schema.org words: the labels of its set bits in the given language, each
// under the field its dimension goes to. Empty for an unknown dimension or no set bit.
struct CategoryWords {
    const char *field = nullptr;
    QStringList labels;
};
CategoryWords categoryWords(const LanguageTexts &texts, QByteArrayView dimension, QByteArrayView bits);
