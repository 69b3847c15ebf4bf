/*
 * Turns a category dimension number and a string of '1' flags into the field the dimension is
 * written under and the labels of its set values.
 */
#include "core/formats/CategoryFields.h"

#include "core/store/Categories.h"

const char *categoryFieldOf(int dimension)
{
    switch (dimension) {
    case 1:
    case 6:
        return "recipeCategory";
    case 4:
        return "recipeCuisine";
    default:
        return "keywords";
    }
}

CategoryWords categoryWords(const LanguageTexts &texts, QByteArrayView dimension, QByteArrayView bits)
{
    bool isNumber = false;
    const int number = dimension.toByteArray().toInt(&isNumber);
    // Only dimensions 1 to 6 have labels; any other text gives empty words.
    if (!isNumber || number < 1 || number > 6)
        return {};
    CategoryWords words{categoryFieldOf(number), {}};
    const int count = CategoryValueCounts[size_t(number - 1)];
    // Flag i stands for value i; a short flag string ends the loop early, so its missing flags
    // count as unset.
    for (int value = 1; value <= count && value <= bits.size(); ++value)
        if (bits[value - 1] == '1')
            words.labels.append(QString::fromUtf8(CategoryLabel(texts, number, value)));
    return words;
}
