#include "bench/SyntheticStore.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"
#include "core/store/RecipeStore.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A collection of 5,000 recipes with a 15 kB picture each (about 80 MB of data files), umlauts in
// every text: writing the backup with its read-back check, the first time on these files.
void BM_Backup(benchmark::State &state)
{
    QTemporaryDir data, target;
    const QString dataDir = data.path() + QLatin1Char('/');
    writeSyntheticStore(dataDir, int(state.range(0)), int(state.range(1)));
    RecipeStore lock(dataDir);
    lock.openData();
    for (auto _ : state)
        writeBackup(dataDir, target.filePath(QStringLiteral("Sicherung.zip")));
}
BENCHMARK(BM_Backup)->Args({5'000, 15'000})->Unit(benchmark::kMillisecond)->Iterations(3);

// Restoring that backup over the collection: the whole check, the staging with its syncs, the swap.
void BM_Restore(benchmark::State &state)
{
    QTemporaryDir data, target;
    const QString dataDir = data.path() + QLatin1Char('/');
    writeSyntheticStore(dataDir, int(state.range(0)), int(state.range(1)));
    const QString zip = target.filePath(QStringLiteral("Sicherung.zip"));
    RecipeStore lock(dataDir);
    lock.openData();
    writeBackup(dataDir, zip);
    for (auto _ : state) {
        const QString replaced = restoreBackup(zip, dataDir);
        state.PauseTiming();
        QDir(replaced).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Restore)->Args({5'000, 15'000})->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
