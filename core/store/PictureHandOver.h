#pragma once

#include <QString>

// A recipe's picture goes into the store and comes out of it through one JPEG file in the data
// folder, as the program has always handed it over: RecipeStore::addRecipe takes it from there
// when the recipe has a picture, RecipeStore::readRecipe leaves it there.
inline QString pictureHandOverFile(const QString &dataDir)
{
    return dataDir + QStringLiteral("temp2.jpg");
}
