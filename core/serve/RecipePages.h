#pragma once

#include "core/common/Language.h"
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
// "/recipe": the recipe at a factor (1 as written); `added` after it went onto the shopping list.
QByteArray recipePage(const PageLanguage &in, CollectionSnapshot &collection, int record, double factor,
                      bool added);
// "/cook": one step in large type, the ingredients it names highlighted.
QByteArray cookPage(const PageLanguage &in, CollectionSnapshot &collection, int record, double factor,
                    int step);

// The ingredients at a factor, scaled as the program scales them (the recipe's own language decides).
QByteArray scaledIngredientsOf(CollectionSnapshot &collection, int record, double factor);
// The lines that go onto the shopping list at a factor: the ingredients, without headings,
// servings or notes.
QByteArray listIngredientsOf(CollectionSnapshot &collection, int record, double factor);
// The factors offered on a recipe page for a recipe that names no servings.
QList<double> offeredFactors();
