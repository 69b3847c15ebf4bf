#pragma once

#include "core/import/ImportLimits.h"
#include "core/import/ImportedRecipe.h"

#include <QByteArrayView>
#include <QString>

// True for the kinds of file an import reads, by extension (see importFormats).
bool isImportableFile(const QString &fileName);

// A source's bytes read by the reader its file name's extension chooses. Pictures beside the
// file are not looked for (see readImportPath). What an archive unpacks is spent from the budget
// (see readPaprikaArchive).
// Throws Error for an unknown extension, bytes over the limit or a source that is not readable.
ImportBatch readImportBytes(QByteArrayView bytes, const QString &fileName, qint64 limit = kDefaultImportLimit,
                            ImportBudget *budget = nullptr);

// A file, or a folder with every importable file below it. A schema.org JSON file gets the picture
// its "image" names beside it, or for "recipe.json" the picture of its folder ("full.jpg" first);
// a Cooklang file the picture of the same name. In a folder, a file that cannot be read is a
// problem and the others go on. Only regular files are read: anything else is refused at once.
// Every file read and every entry unpacked is spent from the budget (one of
// kDefaultSourceTotalLimit when none is given); past it the path is refused whole with
// ImportTooLargeError. Throws Error when the path is missing or a single file fails.
ImportBatch readImportPath(const QString &path, qint64 limit = kDefaultImportLimit,
                           ImportBudget *budget = nullptr);
