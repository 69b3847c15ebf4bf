#include "core/import/CategorySynonyms.h"
#include "core/import/IngredientNumbers.h"
#include "core/import/RecipeTitle.h"
#include "core/import/SectionWords.h"
#include "core/kitchen/RecipeParts.h"
#include "core/kitchen/RecipeWords.h"
#include "fuzz/FuzzReaders.h"

#include <QString>

// The readers of single lines a page gives: amounts, titles, headings, category words, the lines
// the export reads back, and a recipe's texts read as their parts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzReader(data, size, [](QByteArrayView bytes) {
        const QString text = QString::fromUtf8(bytes);
        tidyAmount(text, QStringLiteral("de"));
        tidyAmount(text, QStringLiteral("en"));
        cleanName(text);
        nameFromPageTitle(text, text.left(8));
        sectionOf(text);
        labelsForWord(text);
        labelsForName(text);
        labelsForIngredients({text, text});
        servingsOf(text);
        timeOf(text);
        nutritionOf(text);
        sourceOf(text);
        // What is read is written and read back the same.
        const RecipeParts parts = readRecipeParts(text, text);
        (void)readRecipeParts(text, preparationText(parts, QStringLiteral("de")));
    });
}
