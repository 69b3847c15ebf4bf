#pragma once

#include "core/export/ExportOutcome.h"

#include <QList>
#include <QString>

class RecipeStore;

// Writes the records as one folder per recipe below output: <name>/recipe.json (schema.org) and
// <name>/full.jpg with the picture as stored. Folder names are safe on every file system and
// unique. The whole folder appears at output only at the end; a recipe whose pieces cannot be read
// is left out and named in the outcome. Throws Error, leaving output as it was, when output exists
// and is not an empty folder or when anything cannot be written.
ExportOutcome exportRecipeFolders(const RecipeStore &store, const QList<int> &records, const QString &output);
