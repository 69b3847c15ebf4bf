/*
 * Maps file extensions to the readers of their formats. Each wrapper adapts one format's reader to
 * the ImportFileReader signature, ignoring the arguments it has no use for. Readers that produce a
 * single recipe are wrapped in a batch. The table is built once, and importFormatOf and
 * importFileFilter both walk it in order, so that order sets the dialog's patterns and decides
 * which row wins for a repeated suffix.
 */
#include "core/import/ImportFormats.h"

#include "core/import/Cooklang.h"
#include "core/import/HtmlPage.h"
#include "core/import/MealMaster.h"
#include "core/import/Paprika.h"
#include "core/import/SchemaRecipe.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Puts a single-recipe reader's result in a batch that carries no problems.
ImportBatch oneRecipe(ImportedRecipe recipe)
{
    ImportBatch batch;
    batch.recipes.append(std::move(recipe));
    return batch;
}

ImportBatch readHtmlFile(QByteArrayView bytes, qint64 limit, const QString &source, const QString &,
                         ImportBudget *)
{
    // A file has no Content-Type and no base, so the charset comes from the bytes and the address
    // from the page's canonical or Open Graph link.
    return readHtmlPage(bytes, limit, HtmlSource{source, {}, {}});
}

ImportBatch readSchemaFile(QByteArrayView bytes, qint64 limit, const QString &source, const QString &,
                           ImportBudget *)
{
    ImportBatch batch = readSchemaJson(bytes, limit, SchemaSource{source, {}, {}});
    // The problem is added only when the reader reported nothing, so an empty file never passes
    // silently.
    if (batch.recipes.isEmpty() && batch.problems.isEmpty())
        batch.problems.append(
            QCoreApplication::translate("SourceFiles", "%1 holds no schema.org recipe.").arg(source));
    return batch;
}

ImportBatch readMealMasterFile(QByteArrayView bytes, qint64 limit, const QString &source, const QString &,
                               ImportBudget *)
{
    return readMealMaster(bytes, limit, source);
}

ImportBatch readPaprikaArchiveFile(QByteArrayView bytes, qint64 limit, const QString &source, const QString &,
                                   ImportBudget *budget)
{
    return readPaprikaArchive(bytes, limit, source, budget);
}

ImportBatch readPaprikaRecipeFile(QByteArrayView bytes, qint64 limit, const QString &source, const QString &,
                                  ImportBudget *budget)
{
    return oneRecipe(readPaprikaRecipe(bytes, limit, source, budget));
}

ImportBatch readCooklangFile(QByteArrayView bytes, qint64 limit, const QString &source,
                             const QString &baseName, ImportBudget *)
{
    // baseName names the recipe when its metadata has no title.
    return oneRecipe(readCooklang(bytes, limit, source, baseName));
}

} // namespace

const QList<ImportFormat> &importFormats()
{
    // Built on the first call. Pointers returned by importFormatOf point into this list and stay
    // valid after that.
    static const QList<ImportFormat> formats = {
        {{QStringLiteral("html"), QStringLiteral("htm")}, false, readHtmlFile},
        {{QStringLiteral("json")}, true, readSchemaFile},
        {{QStringLiteral("mmf"), QStringLiteral("mxp"), QStringLiteral("txt")}, false, readMealMasterFile},
        {{QStringLiteral("paprikarecipes")}, false, readPaprikaArchiveFile},
        {{QStringLiteral("paprikarecipe")}, false, readPaprikaRecipeFile},
        {{QStringLiteral("cook")}, true, readCooklangFile},
    };
    return formats;
}

const ImportFormat *importFormatOf(const QString &fileName)
{
    // The suffix is the text after the last dot, so "Pie.HTML" gives "html". A name with no dot
    // gives an empty suffix, which matches no row.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    for (const ImportFormat &format : importFormats())
        if (format.suffixes.contains(suffix))
            return &format;
    return nullptr;
}

QString importFileFilter()
{
    QStringList patterns;
    for (const ImportFormat &format : importFormats())
        for (const QString &suffix : format.suffixes)
            patterns.append(QStringLiteral("*.") + suffix);
    return patterns.join(QLatin1Char(' '));
}
