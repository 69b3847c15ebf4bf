#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class RecipeStore;

// Names of the matching records in index order; "-1" for dimension or categories means any.
QList<QByteArray> FilterRecipes(const RecipeStore &store, QByteArrayView dimension, QByteArrayView categories,
                                bool ownOnly);
