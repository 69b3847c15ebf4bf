/*
 * Benchmarks a recipe store on synthetic folders of 1,000, 10,000 and 100,000 recipes: load time
 * and heap held against index size, adding, name lookup, category filtering, and showing one
 * recipe. Each size's folder is generated once per process and shared, so benchmarks that only
 * read load it directly, while AddRecipe copies it into its own temporary folder first. The last
 * two benchmarks compare showing a recipe with the cost of writing the same two files atomically.
 */
#include "bench/SyntheticStore.h"
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/store/CategoryFilter.h"
#include "core/store/RecipeStore.h"
#include "ui/common/RecipeDisplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <memory>

namespace {

// Bytes malloc has handed out: uordblks counts arena chunks in use and hblkhd counts blocks it
// mapped separately, so large allocations are counted too.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// One synthetic data folder per size, written once; benchmarks that change a store copy it.
const QString &syntheticFolder(int recipes)
{
    // Static so each QTemporaryDir, and the folder on disk, lives until the process exits; a
    // second call for the same size skips writing.
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    auto &dir = folders[recipes];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>();
        writeSyntheticStore(dir->path() + QLatin1Char('/'), recipes);
    }
    // The path is kept in a map of its own because a reference is returned, and std::map elements
    // stay at the same address while others are added.
    static std::map<int, QString> paths;
    return paths[recipes] = dir->path() + QLatin1Char('/');
}

std::unique_ptr<RecipeStore> loadStore(const QString &dir)
{
    auto store = std::make_unique<RecipeStore>(dir);
    store->openData();
    store->loadIndex();
    store->loadDeletedNames();
    return store;
}

// Both paths must end in a slash because names are appended directly; only plain files are copied,
// and QFile::copy leaves an existing target untouched.
void copyFolder(const QString &from, const QString &to)
{
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + name, to + name);
}

void LoadStore(benchmark::State &state)
{
    const QString &dir = syntheticFolder(int(state.range(0)));
    const qint64 indexBytes = QFileInfo(dir + QStringLiteral("RezList.dat")).size();
    qint64 held = 0;
    for (auto _ : state) {
        // The heap is sampled around the load alone, and the store is freed with timing paused, so
        // neither the measure nor the time includes teardown.
        const qint64 before = heapInUse();
        auto store = loadStore(dir);
        held = heapInUse() - before;
        benchmark::DoNotOptimize(store->recordCount());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
    // Uses the figure from the last iteration: heap held per byte of index file, e.g. 30 MB held
    // for a 10 MB file gives 3.
    state.counters["index_memory_x_file"] = double(held) / double(indexBytes);
    state.counters["index_MB"] = double(indexBytes) / 1e6;
}
BENCHMARK(LoadStore)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void AddRecipe(benchmark::State &state)
{
    // Works on a copy, so the shared folder other benchmarks read never gains the added recipes.
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/');
    copyFolder(syntheticFolder(int(state.range(0))), path);
    auto store = loadStore(path);
    NewRecipe recipe;
    recipe.preparation = QByteArray(4000, 'p');
    recipe.ingredients = QByteArray(1000, 'i');
    recipe.author = "Bench";
    recipe.dimension = "4";
    recipe.categories = "010000000000000000001";
    recipe.language = "English";
    int n = 0;
    for (auto _ : state) {
        // A counter keeps each name new; the store keeps growing across iterations.
        recipe.name = "Added recipe " + QByteArray::number(n++);
        store->addRecipe(recipe);
    }
}
BENCHMARK(AddRecipe)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void LookupByName(benchmark::State &state)
{
    const int recipes = int(state.range(0));
    auto store = loadStore(syntheticFolder(recipes));
    QList<QByteArray> names;
    // Spreads the 1,000 sampled names over the store; for 1,000 recipes, i = 1 gives 7919 % 1000 =
    // 919.
    for (int i = 0; i < 1000; ++i)
        names.append(store->line(int((qint64(i) * 7919) % recipes), FieldName).toByteArray());
    // One name that matches nothing, so the miss path is timed too.
    names.append("not in the store");
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->findFirst(names[i]));
        benchmark::DoNotOptimize(store->readAuthor(names[i]));
        i = (i + 1) % names.size();
    }
}
BENCHMARK(LookupByName)->Arg(1000)->Arg(10000)->Arg(100000);

void FilterRecipesBench(benchmark::State &state)
{
    auto store = loadStore(syntheticFolder(int(state.range(0))));
    const QByteArray all(21, '1');
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterRecipes(*store, "4", all, false));
}
BENCHMARK(FilterRecipesBench)
    ->Name("FilterRecipes")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

// A recipe of about 5 KB text with a 50 KB picture, shown as the catalogue tab does.
void ShowRecipeBench(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/');
    // Loaded from an empty folder, so the shown recipe is the only one.
    auto store = loadStore(path);
    NewRecipe recipe;
    recipe.name = "Shown";
    recipe.author = "Bench";
    for (int i = 0; i < 100; ++i)
        recipe.preparation += "Stir the onions and the garlic gently.\r\n";
    for (int i = 0; i < 40; ++i)
        recipe.ingredients += "200 g flour\r\n";
    recipe.dimension = "4";
    recipe.picture = PictureFrom::HandOverFile;
    // Written before addRecipe, next to the data, as the file the recipe's picture is handed over
    // from.
    writePlainFile(path + QStringLiteral("temp2.jpg"), QByteArray(50 * 1024, 'J'));
    store->addRecipe(recipe);
    LanguageTexts texts;
    RecipeDisplay display(*store, texts);
    // A fixed font, so the page does not depend on any settings.
    display.setFontSource([] { return RecipePageFont{QStringLiteral("Arial"), QStringLiteral("3")}; });
    for (auto _ : state)
        benchmark::DoNotOptimize(display.ShowRecipe("Shown", 0));
}
BENCHMARK(ShowRecipeBench)->Name("ShowRecipe")->Unit(benchmark::kMillisecond);

// What the atomic replace would cost for the same two files.
void ShowRecipeFilesAtomic(benchmark::State &state)
{
    QTemporaryDir dir;
    // Sizes close to the page and the picture ShowRecipe produces.
    const QByteArray page(6000, 'h'), picture(50 * 1024, 'J');
    for (auto _ : state) {
        writeFileAtomically(dir.path() + QStringLiteral("/temp.jpg"), picture);
        writeFileAtomically(dir.path() + QStringLiteral("/Rezept.htm"), page);
    }
}
BENCHMARK(ShowRecipeFilesAtomic)->Unit(benchmark::kMillisecond);

} // namespace
