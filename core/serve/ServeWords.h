#pragma once

#include "core/common/Language.h"
#include "core/pages/NutritionFacts.h"

#include <QString>

// The words of the household pages and of the serving window in one language, from the program's
// messages; made once per language, as every request needs them.
struct ServeWords {
    QString lang;             // the page's language tag
    QString title;            // the collection's name on every page
    QString home, list, plan; // the navigation
    QString searchLabel, searchButton, searchNone, searchFoundOne, searchFound; // %1 the count
    QString categories, favourites, noFavourites;
    QString more;     // link to the next part of a long list
    QString byAuthor; // "by %1"
    QString ingredients, steps;
    QString servings, scale; // factor control
    QString addToList, added;
    QString cookMode, step, previous, next, leaveCook; // step: "Step %1 of %2"
    QString listEmpty, removeTicked, tickHint;
    QString planEmpty, thisWeek, nextWeek, dayFormat;
    QString notFound, notFoundText;
    QString forbiddenTitle, forbiddenText;
    QString waitTitle, waitText;
    QString failedTitle;
    QString recent;    // the home page's recipes opened or added last
    QString awakeNote; // cook mode, where the screen cannot be kept on
    // The serving window and the command line.
    QString serveButton; // ServeButton
    QString serveTitle, serveOpen, serveStop, serveNewKey, serveFailed;
    // A recipe's parts.
    QString notes, source;
    QString oneServing, servingsCount;               // "%1 servings"
    QString measures, asWritten, metric, usMeasures; // the measures box
    NutritionWords nutrition;
};

const ServeWords &serveWords(Language language);
