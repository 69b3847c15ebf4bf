#pragma once

#include "core/kitchen/Language.h"
#include "core/kitchen/ShoppingListMerge.h"

#include <QString>

// The words of turning the dish plan into a shopping list.
struct PlanWords {
    QString hint;     // tool tip of the calendar's button
    QString title;    // the range dialog's caption
    QString from, to; // above its two calendars
    QString accept;   // its button that adds the dishes
    QString cancel;   // its button that adds nothing
    QString missing;  // the message naming dishes without a recipe; "%1" is their names
    QString nameSeparator;
};

// The words the scaling, merging and planning controls show, per language; the language files have no
// lines for them.
struct KitchenWords {
    QString scaleHint;         // tool tip of a recipe tab's scale box
    QString scaledIngredients; // the line above scaled ingredients; "%1" is the factor
    QString mergeHint;         // tool tip of the shopping list's merge button
    MergeWording merge;
    PlanWords plan;
    QString scaleLabel;  // the label before the scale box
    QString oneServing;  // an entry of the scale box for a recipe with a servings line: "1 Person"
    QString servings;    // the same for more; "%1" is the number
};

const KitchenWords &kitchenWords(Language language);
