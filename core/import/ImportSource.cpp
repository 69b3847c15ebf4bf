/*
 * Reads one import source into a batch. Paths go to readImportPath; web addresses are fetched
 * through the caller's PageFetcher and read either as schema JSON or as an HTML page. Each recipe
 * is stamped with where it came from. A per-source budget, chained to the optional import budget,
 * counts the bytes.
 */
#include "core/import/ImportSource.h"

#include "core/import/HtmlPage.h"
#include "core/import/SchemaRecipe.h"
#include "core/import/SourceFiles.h"

#include <QCoreApplication>
#include <QDir>

namespace {

ImportBatch fromOwnNetwork(ImportBatch batch, bool own)
{
    // Stamps every recipe alike; readImportSource passes true for anything read from disk.
    for (ImportedRecipe &recipe : batch.recipes)
        recipe.fromOwnNetwork = own;
    return batch;
}

} // namespace

bool isWebAddress(const QString &source)
{
    return source.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           source.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

ImportBatch readImportSource(const QString &source, const PageFetcher &fetch, qint64 limit,
                             ImportBudget *whole)
{
    // The budget names the source as a user knows it: addresses as given, paths with the
    // platform's separators.
    ImportBudget budget(kDefaultSourceTotalLimit,
                        isWebAddress(source) ? source : QDir::toNativeSeparators(source), whole);
    if (!isWebAddress(source))
        return fromOwnNetwork(readImportPath(source, limit, &budget), true);
    const FetchedPage page = fetch(source);
    // The body is charged before parsing, so a page over either budget throws ImportTooLargeError
    // before anything is read from it.
    budget.spend(page.body.size());
    // Links resolve against the address after redirects, or the requested one when the fetcher
    // reports none.
    const QUrl base(page.address.isEmpty() ? source : page.address);
    // A lowercase substring test, so "application/ld+json" also counts as JSON.
    if (page.contentType.toLower().contains("json")) {
        ImportBatch batch = readSchemaJson(page.body, limit, SchemaSource{source, {}, base});
        // The message is added only when the reader found nothing and reported nothing itself.
        if (batch.recipes.isEmpty() && batch.problems.isEmpty())
            batch.problems.append(
                QCoreApplication::translate("ImportSource", "No recipe was found at %1.").arg(source));
        return fromOwnNetwork(std::move(batch), page.fromOwnNetwork);
    }
    return fromOwnNetwork(readHtmlPage(page.body, limit, HtmlSource{source, page.contentType, base}),
                          page.fromOwnNetwork);
}
