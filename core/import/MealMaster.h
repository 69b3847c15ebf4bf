#pragma once

#include "core/import/ImportedRecipe.h"

#include <QByteArrayView>

// MealMaster text (.mmf, .mxp, .txt): any number of recipes framed by "MMMMM-----" or "-----"
// header lines and "MMMMM" or "-----" end lines; title, categories, yield, ingredient blocks in one
// or two columns with section headings, then the directions. The bytes are UTF-8 when valid,
// else Windows-1252. A recipe cut off before its end line is left out with a problem.
// Throws Error when the bytes are over the limit.
ImportBatch readMealMaster(QByteArrayView bytes, qint64 limit, const QString &source);
