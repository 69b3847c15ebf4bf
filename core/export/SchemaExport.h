#pragma once

#include "core/export/ExportedRecipe.h"

#include <QByteArray>
#include <QString>

// The recipe as a schema.org Recipe in JSON: name, author as a Person, inLanguage, the English
// labels of its category under the field of its dimension, "full.jpg" as image when it has a
// picture, and its parts each in its own field: description, recipeYield, prepTime / cookTime /
// totalTime (ISO 8601), nutrition, url; recipeIngredient with the group headings; the steps as
// HowToSteps, in a HowToSection where they have a heading, the notes as HowToTips after them.
// Texts are written as they are (JSON carries plain text).
QByteArray schemaRecipeJson(const ExportedRecipe &recipe);
