#pragma once

#include "core/export/ExportedRecipe.h"

#include <QByteArray>
#include <QString>


// The recipe as a schema.org Recipe in JSON: name, author as a Person, one recipeIngredient per
// ingredient line, one HowToStep per preparation line, inLanguage, the English labels of its
// category under the field of its dimension, and "full.jpg" as image when it has a picture.
// Texts are written as they are (JSON carries plain text); an empty line is an empty entry, so that
// it reads back in place. The lines an import writes for a page's yield, times, nutrition and address
// are also given as recipeYield, prepTime/cookTime/totalTime (ISO 8601), nutrition and url.
QByteArray schemaRecipeJson(const ExportedRecipe &recipe);
