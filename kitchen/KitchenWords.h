#pragma once

#include "kitchen/Language.h"
#include "kitchen/ShoppingListMerge.h"

#include <QString>

// The words the scaling and merging controls show, per language; the language files have no lines for
// them.
struct KitchenWords {
    QString scaleHint;         // tool tip of a recipe tab's scale box
    QString scaledIngredients; // the line above scaled ingredients; "%1" is the factor
    QString mergeHint;         // tool tip of the shopping list's merge button
    MergeWording merge;
};

const KitchenWords &kitchenWords(Language language);
