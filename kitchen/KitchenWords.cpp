/*
 * Returns one of two fixed tables of control texts, each built once on first use. Language::German
 * gets the German table and every other value gets the English one.
 */
#include "kitchen/KitchenWords.h"

const KitchenWords &kitchenWords(Language language)
{
    static const KitchenWords german{
        QStringLiteral("Rezept umrechnen"),
        QStringLiteral("(Mengen für das %1-fache Rezept)"),
        QStringLiteral("Gleiche Zutaten zusammenfassen"),
        {QStringLiteral("Zusammengefasst aus: %1"), QStringLiteral(", ")},
    };
    static const KitchenWords english{
        QStringLiteral("Scale the recipe"),
        QStringLiteral("(Quantities for %1 times the recipe)"),
        QStringLiteral("Merge equal items"),
        {QStringLiteral("Merged from: %1"), QStringLiteral(", ")},
    };
    return language == Language::German ? german : english;
}
