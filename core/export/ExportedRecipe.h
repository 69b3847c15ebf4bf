#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <optional>

class RecipeStore;

// One stored recipe as an export writes it: the record's lines and its pieces, bytes as stored.
struct ExportedRecipe {
    QByteArray name, author, dimension, categories, language;
    QByteArray ingredients, preparation;
    std::optional<QByteArray> picture; // the JPEG as stored; nullopt without picture
};

// The record's values; throws Error when its pieces cannot be read from the data file.
ExportedRecipe exportedRecipe(const RecipeStore &store, int record);

// The records carrying the given names (every record of a name given more than once counts once),
// in index order; names no record carries go to missing. No names: every record.
QList<int> recordsToExport(const RecipeStore &store, const QList<QByteArray> &names,
                           QList<QByteArray> *missing = nullptr);
