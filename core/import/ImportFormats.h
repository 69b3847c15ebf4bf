#pragma once

#include "core/import/ImportLimits.h"
#include "core/import/ImportedRecipe.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// What a file of one format is read with: its bytes, the limit of a single recipe, the source's
// name as shown, the file's name without its extension, and the budget an archive spends.
using ImportFileReader = ImportBatch (*)(QByteArrayView bytes, qint64 limit, const QString &source,
                                         const QString &baseName, ImportBudget *budget);

// One kind of file the import reads. A new format is its reader and one row of importFormats();
// the names users know the formats by are in the command line's usage text.
struct ImportFormat {
    QStringList suffixes; // lower-case extensions without the dot, which choose the format
    bool picturesBeside;  // a picture file beside the recipe file is its picture
    ImportFileReader read;
};

// Every format, in the order the file dialog lists their extensions.
const QList<ImportFormat> &importFormats();

// The format the file name's extension chooses (letter case ignored); nullptr for none.
const ImportFormat *importFormatOf(const QString &fileName);

// Every format's extensions as a file dialog filters them: "*.html *.htm *.json …".
QString importFileFilter();
