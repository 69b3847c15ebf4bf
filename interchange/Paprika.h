#pragma once

#include "interchange/ImportedRecipe.h"

#include <QByteArrayView>

// A single Paprika recipe (.paprikarecipe): gzip-compressed JSON, the photo inside as base64.
// Throws Error when the bytes are over the limit, do not unpack within it or are not a recipe.
ImportedRecipe readPaprikaRecipe(QByteArrayView bytes, qint64 limit, const QString &source);

// A Paprika export (.paprikarecipes): a zip archive of .paprikarecipe files. A damaged entry is
// left out with a problem; an archive that unpacks past the limits stops there.
ImportBatch readPaprikaArchive(QByteArrayView bytes, qint64 limit, const QString &source);
