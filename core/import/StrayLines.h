#pragma once

#include "core/import/ImportedRecipe.h"

// Lines pages put among a recipe's parts that are not of them, moved where they belong.

// Among the ingredients: a label naming the whole list ("You will need:", "Zutaten") or heading
// nothing is left out; allergen notes ("Contains: milk, eggs", "Allergene: Milch") go to the notes.
void moveStrayIngredientLines(ImportedRecipe &recipe);

// After the steps: serving suggestions ("Serviervorschlag: …", a section "Serving suggestions")
// go to the notes.
void moveTrailingNotes(ImportedRecipe &recipe);

// A list shown twice (unit-system tabs, a print version, the data and the page) keeps one copy.
void dropSecondCopies(ImportedRecipe &recipe);
