#pragma once

#include "core/store/RecipeStore.h"

// Adds a German own recipe with these ingredients, "Kochen." as its preparation and no picture.
inline void addSimpleRecipe(RecipeStore &store, const QByteArray &name, const QByteArray &ingredients,
                            const QByteArray &dimension = "1", const QByteArray &categories = "100000")
{
    NewRecipe recipe;
    recipe.name = name;
    recipe.ingredients = ingredients;
    recipe.preparation = "Kochen.";
    recipe.author = "Me";
    recipe.dimension = dimension;
    recipe.categories = categories;
    recipe.language = "German";
    store.addRecipe(recipe);
}
