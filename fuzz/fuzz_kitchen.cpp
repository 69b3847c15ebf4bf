/*
 * Reads the first line of the fuzzed text as an ingredient in German and English, aborting when
 * its recorded spans break their order. It then runs scaling, servings and shopping-list merging
 * over the whole text.
 */
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/Scaling.h"
#include "core/kitchen/ShoppingListMerge.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

// Ingredient texts come from imported recipes and typed lists: any text must read, scale and merge.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Inputs over 4096 bytes are skipped, which keeps each run short.
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (Language language : {Language::German, Language::English}) {
        // Takes the text up to the first newline, or the whole text when there is none.
        const IngredientLine line = parseIngredientLine(text.section(u'\n', 0, 0), language);
        // The amount and its unit stand before the item or, "Salt, 1 teaspoon", after it.
        const bool amountFirst = line.unitEnd <= line.itemStart;
        // The spans must run from quantity through unit end, and item start through item end,
        // within the text. One of the two layouts must hold.
        const bool itemFirst = line.itemEnd <= line.quantityStart;
        if (line.quantityStart > line.quantityEnd || line.quantityEnd > line.unitEnd ||
            line.itemStart > line.itemEnd || line.itemEnd > line.text.size() || !(amountFirst || itemFirst))
            std::abort();
        // A recognised unit must begin after the quantity and end within the unit span.
        if (line.unit && (line.unitStart < line.quantityEnd || line.unitStart > line.unitEnd))
            std::abort();
        // A unit found inside the item name must be non-empty and lie within the item.
        if (line.itemUnit && (line.itemUnitStart < line.itemStart || line.itemUnitStart >= line.itemUnitEnd ||
                              line.itemUnitEnd > line.itemEnd))
            std::abort();
        (void)line.name();
        for (double factor : {0.5, 1.0, 3.0})
            (void)scaledLine(line, factor);
        // Scaling by exactly 1 must give back the text unchanged, character for character.
        if (scaleIngredients(text, 1, language) != text)
            std::abort();
        (void)scaleIngredients(text, 2.5, language);
        (void)scaleServings(text, 0.5, language);
        (void)findServings(text, language);
        (void)mergeShoppingList(text, mergeWording(language), language);
    }
    (void)parseFactor(text);
    return 0;
}
