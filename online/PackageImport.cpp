/*
 * Fetches a package's index and data files, parses them into records and stores each record as a
 * recipe not marked as own. Each download is tried twice, with a pause of m_retryPauseMs in
 * between, and a second failure's Error leaves ImportPackage. Both files are fetched before any
 * recipe is stored, so a failed download stores nothing. Each record's texts and picture are
 * slices of the data file at the offsets the parsed index gives.
 */
#include "online/PackageImport.h"

#include "common/Error.h"
#include "common/FileIO.h"
#include "online/HttpClient.h"
#include "store/Database.h"

#include <QThread>

PackageImporter::PackageImporter(HttpClient &http, RecipeStore &store, QString dataDir, int retryPauseMs)
    : m_http(http), m_store(store), m_dataDir(std::move(dataDir)), m_retryPauseMs(retryPauseMs)
{
}

QByteArray PackageImporter::fetchWithRetry(const QString &url)
{
    try {
        return m_http.get(url);
    } catch (const Error &) {
        // Blocks the calling thread for the pause. The second attempt has no catch, so its Error
        // reaches the caller.
        QThread::msleep(ulong(m_retryPauseMs));
        return m_http.get(url);
    }
}

void PackageImporter::ImportPackage(const QString &base, QByteArrayView packageId)
{
    m_http.useImportSettings();
    // Percent-encoded, so an identifier can never leave the package folder ("../", "?", "#").
    const QString id = QString::fromLatin1(packageId.toByteArray().toPercentEncoding());
    const QString indexName = QStringLiteral("RezList") + id + QStringLiteral(".dat");
    const QByteArray index = fetchWithRetry(base + indexName);
    const QByteArray data = fetchWithRetry(base + QStringLiteral("Rezept") + id + QStringLiteral(".dat"));
    const QList<PackageRecord> records = parsePackage(index, data, base + indexName);

    for (const PackageRecord &record : records) {
        removeFileIfExists(m_dataDir + QStringLiteral("temp.jpg"));
        // A picture offset of -1 marks a record without a picture.
        const bool hasPicture = record.pictureOffset != -1;
        if (hasPicture)
            writeFileAtomically(m_dataDir + QStringLiteral("temp2.jpg"),
                                QByteArrayView(data).sliced(record.pictureOffset, record.pictureLength));
        NewRecipe recipe;
        // The offsets and lengths come from parsePackage and must lie inside data for sliced to be
        // valid.
        recipe.preparation = data.sliced(record.preparationOffset, record.preparationLength);
        recipe.ingredients = data.sliced(record.ingredientsOffset, record.ingredientsLength);
        recipe.name = record.name;
        recipe.author = record.author;
        recipe.dimension = record.dimension;
        recipe.categories = record.categories;
        recipe.language = record.language;
        recipe.hasPicture = hasPicture;
        recipe.own = false;
        // Records are added one at a time, so an Error from addRecipe leaves the earlier records
        // stored.
        m_store.addRecipe(recipe);
    }
}
