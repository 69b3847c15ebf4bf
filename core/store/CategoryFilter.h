#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class RecipeStore;

// Names of the matching records in index order; "-1" for dimension or categories means any.
QList<QByteArray> FilterRecipes(const RecipeStore &store, QByteArrayView dimension, QByteArrayView categories,
                                bool ownOnly);
// The same names where the store holds them, valid until the store changes: for a caller that keeps
// copies of its own making or none.
QList<QByteArrayView> FilterRecipeLines(const RecipeStore &store, QByteArrayView dimension,
                                        QByteArrayView categories, bool ownOnly);
