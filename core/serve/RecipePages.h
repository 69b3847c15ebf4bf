#pragma once

#include "core/common/Language.h"
#include "core/food/MeasureSystem.h"
#include "core/serve/ServeWords.h"

#include <QByteArray>
#include <QList>
#include <QString>

class CollectionSnapshot;
class LanguageTexts;

// What every page is written in: the program's language, its words and its category names.
struct PageLanguage {
    Language language;
    const ServeWords &words;
    const LanguageTexts &texts;
};

// Long lists come in parts of this many names, with a link to the next part.
inline constexpr int kNamesPerPart = 200;

// "/": the search field, the recipes opened or added lately, the favourites and the categories that
// hold recipes, with their counts; with a search, its results instead.
QByteArray homePage(const PageLanguage &in, CollectionSnapshot &collection,
                    const QList<QByteArray> &favourites, const QList<QByteArray> &recentlyOpened,
                    const QString &query, int from);
// "/category": the recipes of one category value, in the program's order.
QByteArray categoryPage(const PageLanguage &in, CollectionSnapshot &collection, int dimension, int value,
                        int from);
// How a recipe's amounts are shown: in a choice of measures, then scaled by a factor (1 as written).
struct ShownAmounts {
    double factor = 1;
    MeasureSystem measures = MeasureSystem::AsWritten;
};

// "/recipe": the recipe in its shown amounts; `added` after it went onto the shopping list.
QByteArray recipePage(const PageLanguage &in, CollectionSnapshot &collection, int record,
                      const ShownAmounts &shown, bool added);
// "/cook": one step in large type under its section's heading, the ingredients it names highlighted.
QByteArray cookPage(const PageLanguage &in, CollectionSnapshot &collection, int record,
                    const ShownAmounts &shown, int step);

// The ingredients in the shown amounts, converted and scaled as the program does it (the recipe's
// own language decides).
QByteArray scaledIngredientsOf(CollectionSnapshot &collection, int record, const ShownAmounts &shown);
// The lines that go onto the shopping list in the shown amounts: the ingredients, without
// headings, servings or notes.
QByteArray listIngredientsOf(CollectionSnapshot &collection, int record, const ShownAmounts &shown);
// The factors offered on a recipe page for a recipe that names no servings.
QList<double> offeredFactors();
