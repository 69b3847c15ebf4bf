#pragma once

#include "core/import/ImportedRecipe.h"

#include <QByteArrayView>

// A Cooklang recipe (.cook): the steps are its paragraphs; ingredients come from the steps'
// @name{quantity%unit} marks (also @word and @several words{}), cookware #name{} and timers
// ~{25%minutes} read as words; metadata from ">> key: value" lines or front matter between "---"
// lines. fallbackName names a recipe whose metadata has no title (the file's name).
// Throws Error when the bytes are over the limit.
ImportedRecipe readCooklang(QByteArrayView bytes, qint64 limit, const QString &source,
                            const QString &fallbackName);
