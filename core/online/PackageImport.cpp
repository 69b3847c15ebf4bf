/*
 * Downloads a recipe package as two files and adds its records to the store. fetchPackage switches
 * the shared HttpClient to the import settings, fetches the index and then the data file through
 * fetchWithRetry, and hands both to parsePackage. addPackage then slices each record's pieces out
 * of the data and adds them to the store. ImportPackage runs both steps on the calling thread,
 * with no stop request.
 */
#include "core/online/PackageImport.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/online/HttpClient.h"
#include "core/online/TransferStop.h"
#include "core/online/TransferWords.h"
#include "core/store/PictureHandOver.h"
#include "core/store/RecipeStore.h"

#include <QThread>

#include <chrono>

PackageImporter::PackageImporter(HttpClient &http, RecipeStore &store, QString dataDir, int retryPauseMs)
    : m_http(http), m_store(store), m_dataDir(std::move(dataDir)), m_retryPauseMs(retryPauseMs)
{
}

QByteArray PackageImporter::fetchWithRetry(const QString &url, const TransferStop *stop)
{
    try {
        return m_http.get(url, stop);
    } catch (const TransferCancelled &) {
        throw;
    } catch (const Error &) {
        // The pause is waited in short steps, so a stop request ends it at once.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_retryPauseMs);
        while (std::chrono::steady_clock::now() < end) {
            if (stop && stop->requested())
                throw TransferCancelled(m_http.words().cancelled);
            // With the default of 1000 ms, the stop request is checked about 100 times.
            QThread::msleep(10);
        }
        return m_http.get(url, stop);
    }
}

void PackageImporter::ImportPackage(const QString &base, QByteArrayView packageId)
{
    addPackage(fetchPackage(base, packageId));
}

FetchedPackage PackageImporter::fetchPackage(const QString &base, QByteArrayView packageId,
                                             const TransferStop *stop)
{
    m_http.useImportSettings();
    // Percent-encoded, so an identifier can never leave the package folder ("../", "?", "#").
    const QString id = QString::fromLatin1(packageId.toByteArray().toPercentEncoding());
    const QString indexName = QStringLiteral("RezList") + id + QStringLiteral(".dat");
    // The index is fetched first, so when it fails, the data file is not fetched at all.
    const QByteArray index = fetchWithRetry(base + indexName, stop);
    FetchedPackage package;
    package.data = fetchWithRetry(base + QStringLiteral("Rezept") + id + QStringLiteral(".dat"), stop);
    package.records = parsePackage(index, package.data, base + indexName);
    return package;
}

void PackageImporter::addPackage(const FetchedPackage &package)
{
    const QByteArray &data = package.data;
    for (const PackageRecord &record : package.records) {
        // Removed before each record, whether or not it has a picture, so nothing from a former
        // record is left under that name.
        removeFileIfExists(m_dataDir + QStringLiteral("temp.jpg"));
        const bool hasPicture = record.pictureOffset != -1;
        // A pictureOffset of -1 marks a record without a picture; otherwise the picture is written
        // to the hand-over file before addRecipe, and recipe.picture points the store at that
        // file.
        if (hasPicture)
            writeFileAtomically(pictureHandOverFile(m_dataDir),
                                QByteArrayView(data).sliced(record.pictureOffset, record.pictureLength));
        NewRecipe recipe;
        // The offsets and lengths must lie inside data, because sliced does not check them.
        recipe.preparation = data.sliced(record.preparationOffset, record.preparationLength);
        recipe.ingredients = data.sliced(record.ingredientsOffset, record.ingredientsLength);
        recipe.name = record.name;
        recipe.author = record.author;
        recipe.dimension = record.dimension;
        recipe.categories = record.categories;
        recipe.language = record.language;
        recipe.picture = hasPicture ? PictureFrom::HandOverFile : PictureFrom::Nothing;
        recipe.own = false;
        m_store.addRecipe(recipe);
    }
}
