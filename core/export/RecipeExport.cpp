/*
 * Maps a format name to an ExportFormat and hands an export to the writer for that format: the
 * folder writer for JSON, the HTML cookbook writer, or the PDF writer the caller passes in.
 */
#include "core/export/RecipeExport.h"

#include "core/export/RecipeFolders.h"

std::optional<ExportFormat> exportFormatNamed(const QString &name)
{
    // Lowercasing first makes "JSON", "Json" and "json" pick the same format; any other name gives
    // nullopt.
    const QString lower = name.toLower();
    if (lower == QLatin1String("json"))
        return ExportFormat::Json;
    if (lower == QLatin1String("html"))
        return ExportFormat::Html;
    if (lower == QLatin1String("pdf"))
        return ExportFormat::Pdf;
    return std::nullopt;
}

ExportOutcome exportRecipes(ExportFormat format, const RecipeStore &store, const QList<int> &records,
                            const QString &output, const CookbookStyle &style,
                            const CookbookPdfWriter &writePdf)
{
    switch (format) {
    case ExportFormat::Json:
        return exportRecipeFolders(store, records, output);
    case ExportFormat::Html:
        return exportCookbookHtml(store, records, output, style);
    case ExportFormat::Pdf:
        return writePdf(store, records, output, style);
    }
    return {};
}
