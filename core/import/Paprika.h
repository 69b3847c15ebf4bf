#pragma once

#include "core/import/ImportLimits.h"
#include "core/import/ImportedRecipe.h"

#include <QByteArrayView>

// A single Paprika recipe (.paprikarecipe): gzip-compressed JSON, the photo inside as base64.
// Throws Error when the bytes are over the limit, do not unpack within it or are not a recipe;
// the unpacked bytes are spent from the budget when one is given (ImportTooLargeError past it).
ImportedRecipe readPaprikaRecipe(QByteArrayView bytes, qint64 limit, const QString &source,
                                 ImportBudget *budget = nullptr);

// A Paprika export (.paprikarecipes): a zip archive of .paprikarecipe files. A damaged entry is
// left out with a problem; an archive that unpacks past the limits stops there. All entries
// together are spent from the budget (one of kDefaultSourceTotalLimit when none is given): past
// it the archive is refused whole with ImportTooLargeError.
ImportBatch readPaprikaArchive(QByteArrayView bytes, qint64 limit, const QString &source,
                               ImportBudget *budget = nullptr);
