#pragma once

#include <QStringList>

#include <gumbo.h>

// The recipe as the page shows it to a reader, found by structure rather than by schema.org data:
// in recipe-card markup (class names such as "recipe-ingredients", "instructions", "step"), or
// under headings that name ingredients and steps in many languages, with the lists or paragraphs
// that follow them. Navigation, comments, sidebars and "related recipes" are passed over.
struct VisibleRecipe {
    QString heading;             // a recipe card's name, else the page's main heading (its first <h1>)
    QString summary;             // what a recipe card says the recipe is
    QStringList ingredients;     // one per line; group headings ("For the crust:") on lines of their own
    QStringList steps;           // one per line, section headings included
    QList<int> stepSections;     // the step lines that are section headings
    QList<int> ingredientGroups; // the ingredient lines that are group headings
    int ingredientItems = 0;     // how many of the ingredient lines were list entries, not headings
    QStringList notes;           // the recipe's notes and tips, under their heading after the steps
    QStringList facts;           // the servings and time lines the page shows outside the steps
};

VisibleRecipe visibleRecipe(const GumboNode *root);
