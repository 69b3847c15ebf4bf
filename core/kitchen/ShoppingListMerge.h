#pragma once

#include "core/common/Language.h"

#include <QString>

// The words of the merged list's first line, which names the recipes the list came from.
struct MergeWording {
    QString recipesLine;   // "%1" stands for the names: "Merged from: %1"
    QString nameSeparator; // between two names: ", "
};

// The merged list's wording in a language, whatever language the program shows.
MergeWording mergeWording(Language language);

// The shopping list as one block: the line naming its recipes, every ingredient once with equal items
// of addable units summed (in the order each item first appears), then the other lines as written.
// Understands the blocks the recipe tabs append (separator, name, ingredients) and a list merged before.
QString mergeShoppingList(const QString &list, const MergeWording &wording, Language fallback);
