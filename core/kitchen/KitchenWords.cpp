/*
 * Hands out the fixed interface texts for scaling, merging and planning in German or English, as
 * one of two static tables built on first use.
 */
#include "core/kitchen/KitchenWords.h"

// The returned reference stays valid for the program's lifetime, so callers may keep it.
const KitchenWords &kitchenWords(Language language)
{
    // Values are positional and follow KitchenWords' field order, with PlanWords nested in the
    // same way; reordering those fields would put each text in the wrong slot.
    static const KitchenWords german{
        QStringLiteral("Rezept umrechnen"),
        QStringLiteral("(Mengen für das %1-fache Rezept)"),
        QStringLiteral("Gleiche Zutaten zusammenfassen"),
        {QStringLiteral("Zusammengefasst aus: %1"), QStringLiteral(", ")},
        {
            QStringLiteral("Geplante Gerichte auf die Einkaufsliste"),
            QStringLiteral("Gerichte auf die Einkaufsliste"),
            QStringLiteral("Vom"),
            QStringLiteral("Bis zum"),
            QStringLiteral("Hinzufügen"),
            QStringLiteral("Abbrechen"),
            QStringLiteral(
                "Für diese geplanten Gerichte gibt es kein Rezept mehr, sie wurden ausgelassen: %1"),
            QStringLiteral(", "),
        },
        QStringLiteral("Menge:"),
        QStringLiteral("1 Person"),
        QStringLiteral("%1 Personen"),
    };
    // The "%1" texts must keep the same placeholders as the German ones.
    static const KitchenWords english{
        QStringLiteral("Scale the recipe"),
        QStringLiteral("(Quantities for %1 times the recipe)"),
        QStringLiteral("Merge equal items"),
        {QStringLiteral("Merged from: %1"), QStringLiteral(", ")},
        {
            QStringLiteral("Planned dishes to the shopping list"),
            QStringLiteral("Dishes to the shopping list"),
            QStringLiteral("From"),
            QStringLiteral("To"),
            QStringLiteral("Add"),
            QStringLiteral("Cancel"),
            QStringLiteral("These planned dishes have no recipe any more and were left out: %1"),
            QStringLiteral(", "),
        },
        QStringLiteral("Amount:"),
        QStringLiteral("1 serving"),
        QStringLiteral("%1 servings"),
    };
    // Every language other than German falls back to the English words.
    return language == Language::German ? german : english;
}
