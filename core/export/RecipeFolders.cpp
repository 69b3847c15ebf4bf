/*
 * Exports recipes as one folder each inside a StagedFolder, in batches of kBatchSize records.
 * readBatch loads a batch and records the recipes that fail, makeJson fills in each recipe's JSON
 * on up to eight threads, and writeBatch makes the folders and files under names kept unique.
 * exportRecipeFolders overlaps the three steps, and it commits the staged folder only after the
 * last batch is written.
 */
#include "core/export/RecipeFolders.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/export/ExportedRecipe.h"
#include "core/export/SafeFileName.h"
#include "core/export/SchemaExport.h"
#include "core/export/StagedFolder.h"
#include "core/store/RecipeStore.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <future>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Recipes go through in batches: while the cores make one batch's JSON, this thread reads the next
// and writes the one before, so the disk and the processors work at once.
constexpr qsizetype kBatchSize = 256;

struct PendingRecipe {
    ExportedRecipe recipe;
    QByteArray json;
};

struct Batch {
    std::vector<PendingRecipe> recipes;
    QStringList failures; // "name: reason", in the records' order
};

Batch readBatch(const RecipeStore &store, QList<int>::const_iterator from, QList<int>::const_iterator to)
{
    Batch batch;
    batch.recipes.reserve(size_t(to - from));
    for (auto it = from; it != to; ++it) {
        try {
            // A recipe whose reading throws Error is left out and recorded as its stored name, ":
            // " and the error text; the rest of the batch goes on.
            batch.recipes.push_back(PendingRecipe{exportedRecipe(store, *it), {}});
        } catch (const Error &error) {
            batch.failures.append(QString::fromUtf8(store.line(*it, FieldName).toByteArray()) +
                                  QLatin1String(": ") + error.text());
        }
    }
    return batch;
}

// Each recipe's JSON, made on every core: a recipe's JSON depends on that recipe alone.
void makeJson(Batch &batch)
{
    // hardware_concurrency may return 0, so the clamp keeps at least one worker and at most eight.
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    // Worker k takes the indices k, k+workers, and so on: with 3 workers and 7 recipes, worker 0
    // takes 0, 3 and 6. Each one writes only its own elements, so no lock is needed.
    auto part = [&batch, workers](size_t first) {
        for (size_t i = first; i < batch.recipes.size(); i += workers)
            batch.recipes[i].json = schemaRecipeJson(batch.recipes[i].recipe);
    };
    std::vector<std::future<void>> others;
    for (size_t first = 1; first < workers; ++first)
        others.push_back(std::async(std::launch::async, part, first));
    // The calling thread is worker 0; get() then waits for each other worker and rethrows anything
    // it threw.
    part(0);
    for (std::future<void> &other : others)
        other.get();
}

void writeBatch(const Batch &batch, const QString &folder, UniqueFileNames &names, ExportOutcome &outcome)
{
    outcome.failures += batch.failures;
    for (const PendingRecipe &pending : batch.recipes) {
        const QString recipeFolder =
            folder + names.take(QString::fromUtf8(pending.recipe.name)) + QLatin1Char('/');
        // The names come from one UniqueFileNames for the whole export, so they stay distinct
        // across batches; mkdir also returns false for a folder that already exists.
        if (!QDir().mkdir(recipeFolder))
            throw Error(QCoreApplication::translate("RecipeFolders", "The folder \"%1\" could not be made.")
                            .arg(QDir::toNativeSeparators(recipeFolder)));
        writeNewFile(recipeFolder + QStringLiteral("recipe.json"), pending.json);
        if (pending.recipe.picture)
            writeNewFile(recipeFolder + QStringLiteral("full.jpg"), *pending.recipe.picture);
        outcome.written.append(pending.recipe.name);
    }
}

} // namespace

ExportOutcome exportRecipeFolders(const RecipeStore &store, const QList<int> &records, const QString &output)
{
    StagedFolder staged(output, StagedFolder::Existing::Refuse);
    UniqueFileNames folders;
    ExportOutcome outcome;
    // Both ends are clamped to the record count, so a start past the end gives an empty batch and
    // the loop can always read the next one.
    auto batchFrom = [&](qsizetype from) {
        return readBatch(store, records.cbegin() + std::min(from, records.size()),
                         records.cbegin() + std::min(from + kBatchSize, records.size()));
    };
    std::optional<Batch> made; // its JSON made, waiting to be written
    Batch current = batchFrom(0);
    for (qsizetype from = 0; from < records.size(); from += kBatchSize) {
        // current's JSON is made on another thread while this thread writes the batch before it
        // and reads the one after; current is not touched until making ends.
        std::future<void> making = std::async(std::launch::async, makeJson, std::ref(current));
        Batch next;
        try {
            if (made)
                writeBatch(*made, staged.path(), folders, outcome);
            next = batchFrom(from + kBatchSize);
        } catch (...) {
            // Waiting before the rethrow keeps makeJson from using current after unwinding
            // destroys it.
            making.wait();
            throw;
        }
        making.get();
        made = std::move(current);
        current = std::move(next);
    }
    if (made)
        writeBatch(*made, staged.path(), folders, outcome);
    staged.commit();
    return outcome;
}
