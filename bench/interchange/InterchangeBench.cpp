/*
 * Benchmarks reading and writing recipes: MealMaster files and recipe-heavy HTML pages read in,
 * imports into large and empty stores, and stores written out as recipe folders or one HTML
 * cookbook. Inputs are built in code, either as MealMaster text, as a page holding JSON-LD and
 * microdata, as a list of same-named recipes, or as synthetic stores from writeSyntheticStore.
 * Each pass that uses a store constructs a fresh RecipeStore and calls loadIndex before openData.
 * Setup and cleanup inside a pass sit between PauseTiming and ResumeTiming. Results are checked
 * against expected counts, and a mismatch ends that benchmark with an error.
 */
#include "bench/SyntheticStore.h"
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/export/Cookbook.h"
#include "core/export/ExportedRecipe.h"
#include "core/export/RecipeFolders.h"
#include "core/import/HtmlPage.h"
#include "core/import/ImportLimits.h"
#include "core/import/MealMaster.h"
#include "core/import/StoreImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// A MealMaster file as recipe programs export it: two-column ingredients, headings, umlauts.
QByteArray mealMasterFile(int recipes)
{
    QByteArray file;
    for (int i = 0; i < recipes; ++i) {
        // Every recipe starts with this header line and ends at the lone "MMMMM" line below; all
        // lines end in CRLF.
        file += "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n";
        // The number keeps every title different, so each recipe is a distinct record in the
        // import below.
        file += "      Title: Überbackene Käsespätzle Nr. " + QByteArray::number(i) + "\r\n";
        file += " Categories: Main course, Vegetarian, Deutsch\r\n";
        file += "      Yield: 4 servings\r\n\r\n";
        file += "MMMMM--------------------------TEIG-----------------------------------\r\n";
        // Two ingredients share one line here, one per column, which the reader has to split.
        file += "    400 g  Mehl                                4    Eier\r\n";
        file += "    1/2 ts Salz                              200 ml Wasser\r\n";
        file += "MMMMM--------------------------BELAG----------------------------------\r\n";
        file += "    200 g  Bergkäse, gerieben\r\n";
        file += "      2    Zwiebeln, in Ringe\r\n";
        // A wrapped ingredient: this line holds no amount or unit, only the rest of the text above
        // it.
        file += "           -geschnitten\r\n\r\n";
        file += "  Mehl, Eier, Salz und Wasser zu einem zähen Teig schlagen, bis er Blasen\r\n";
        file += "  wirft. Den Teig portionsweise in kochendes Salzwasser schaben.\r\n\r\n";
        file += "  Spätzle abwechselnd mit Käse in eine Form schichten, mit den gebräunten\r\n";
        file += "  Zwiebeln belegen und kurz überbacken.\r\n\r\nMMMMM\r\n\r\n";
    }
    return file;
}

// Reading a file of 10,000 recipes and adding them all to a store of 100,000, store start-up included.
void BM_MealMasterIntoLargeStore(benchmark::State &state)
{
    // From Args below: 10,000 recipes to import into a store of 100,000.
    const int recipes = int(state.range(0)), stored = int(state.range(1));
    QTemporaryDir source;
    const QString master = source.filePath(QStringLiteral("store/"));
    QDir().mkpath(master);
    // The large store is written once; each pass copies its two data files so it starts from this
    // untouched state.
    writeSyntheticStore(master, stored);
    const QString mmf = source.filePath(QStringLiteral("export.mmf"));
    writeFileAtomically(mmf, mealMasterFile(recipes));
    const CategoryMatcher matcher =
        CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));

    for (auto _ : state) {
        // Copying the data files is paused, so only the store's start-up, the read and the import
        // are timed.
        state.PauseTiming();
        QTemporaryDir data;
        const QString dataDir = data.path() + QLatin1Char('/');
        for (const char *name : {"RezList.dat", "Rezepte.dat"})
            QFile::copy(master + QLatin1String(name), dataDir + QLatin1String(name));
        state.ResumeTiming();

        RecipeStore store(dataDir);
        store.loadIndex();
        store.openData();
        // The store's start-up sequence, timed on purpose: the index, then the data, then the
        // deleted names.
        store.loadDeletedNames();
        const ImportBatch batch = readMealMaster(readWholeFile(mmf), kDefaultImportLimit, mmf);
        const ImportOutcome outcome =
            importRecipes(store, batch.recipes, ImportContext{matcher, QStringLiteral("German"), {}});
        // Both counts must match, for example 10,000 added and 110,000 records in all; anything
        // else marks the run as failed.
        if (outcome.added.size() != recipes || store.recordCount() != recipes + stored)
            state.SkipWithError("not every recipe was added");
    }
}
BENCHMARK(BM_MealMasterIntoLargeStore)->Args({10'000, 100'000})->Unit(benchmark::kMillisecond)->Iterations(3);

// The reader alone, on the same file.
void BM_ReadMealMaster(benchmark::State &state)
{
    // Built once outside the loop, so only readMealMaster is timed.
    const QByteArray file = mealMasterFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readMealMaster(file, kDefaultImportLimit, QStringLiteral("bench.mmf")));
    // Reports throughput as bytes per second: passes times the size of the generated file.
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ReadMealMaster)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A page that lists as many recipes as one source may hold, in JSON-LD and again in microdata: the
// duplicates are found in time that grows with the page, not with its square. Target: under 1 s.
void BM_ReadPageOfManyRecipes(benchmark::State &state)
{
    // Each recipe is written twice, once as a JSON-LD object and once as a microdata block with
    // the same name, so the reader meets every recipe as a duplicate.
    QByteArray json, markup;
    for (int i = 0; i < state.range(0); ++i) {
        const QByteArray name = "Gemüsesuppe Nr. " + QByteArray::number(i);
        // The comma goes before every object but the first, giving a valid array "[{...},{...}]".
        json += QByteArray(i ? "," : "") + "{\"@type\":\"Recipe\",\"name\":\"" + name +
                "\",\"recipeIngredient\":[\"1 l Wasser\",\"2 Karotten\"],\"recipeInstructions\":\"Kochen.\"}";
        markup += "<div itemscope itemtype=\"https://schema.org/Recipe\"><h2 itemprop=\"name\">" + name +
                  "</h2><span itemprop=\"recipeIngredient\">1 l Wasser</span></div>";
    }
    const QByteArray page = "<html><head><script type=\"application/ld+json\">[" + json +
                            "]</script></head><body>" + markup + "</body></html>";
    for (auto _ : state)
        benchmark::DoNotOptimize(readHtmlPage(page, kDefaultImportLimit, HtmlSource{}));
}
// Running 500 and 1,000 lets the two times be compared: if doubling the page about doubles the
// time, the duplicate search grows linearly, not with the square.
BENCHMARK(BM_ReadPageOfManyRecipes)->Arg(500)->Arg(1'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Twenty thousand imported recipes of one title into an empty store: each takes the next free
// " (n)". The store lies on a memory file system where there is one, so the figure is the naming
// and the store's work rather than the disk's syncs.
void BM_ImportManyOfOneTitle(benchmark::State &state)
{
    const CategoryMatcher matcher =
        CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    // range(0) recipes of one name and the same ingredients, all built before timing.
    QList<ImportedRecipe> recipes(state.range(0));
    for (ImportedRecipe &recipe : recipes) {
        recipe.name = QStringLiteral("Kartoffelsuppe");
        recipe.ingredients = {QStringLiteral("1 kg Kartoffeln"), QStringLiteral("1 l Brühe")};
    }
    const QString memory = QStringLiteral("/dev/shm");
    std::optional<QTemporaryDir> data;
    std::optional<RecipeStore> store;
    for (auto _ : state) {
        state.PauseTiming();
        // The old store is closed first because emplace on data destroys the previous temporary
        // folder, which would remove the files under an open store.
        store.reset();
        // Uses the memory file system when it is writable; otherwise QTemporaryDir gets an empty
        // template instead of that path.
        data.emplace(QFileInfo(memory).isWritable() ? memory + QStringLiteral("/saffin-bench-XXXXXX")
                                                    : QString());
        store.emplace(data->path() + QLatin1Char('/'));
        store->loadIndex();
        store->openData();
        state.ResumeTiming();
        const ImportOutcome outcome =
            importRecipes(*store, recipes, ImportContext{matcher, QStringLiteral("German"), {}});
        // Each recipe of the same title must be added, and the 20,000th must be named
        // "Kartoffelsuppe (20000)".
        if (outcome.added.size() != recipes.size() ||
            outcome.added.last() != "Kartoffelsuppe (" + QByteArray::number(recipes.size()) + ')')
            state.SkipWithError("the names are not the first free ones");
    }
    // Closes the last store while its folder still exists.
    store.reset();
}
BENCHMARK(BM_ImportManyOfOneTitle)->Arg(20'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every recipe of a store of 10,000 with pictures written out as recipe folders, as a user's
// first export after start: the store's start-up and the final rename included.
void BM_ExportRecipeFolders(benchmark::State &state)
{
    QTemporaryDir data;
    const QString dataDir = data.path() + QLatin1Char('/');
    writeSyntheticStore(dataDir, int(state.range(0)), 20'000);
    for (auto _ : state) {
        QTemporaryDir out;
        // Opening the store is inside the timing, as for a user's first export after start.
        RecipeStore store(dataDir);
        store.loadIndex();
        store.openData();
        const ExportOutcome outcome =
            exportRecipeFolders(store, recordsToExport(store, {}), out.filePath(QStringLiteral("export")));
        if (outcome.written.size() != state.range(0))
            state.SkipWithError("not every recipe was written");
        // Removed while paused; otherwise the QTemporaryDir destructor would delete the export at
        // the end of the timed pass.
        state.PauseTiming();
        out.remove();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportRecipeFolders)->Arg(10'000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The printable cookbook of 1,000 recipes as one HTML page with its pictures beside it.
void BM_ExportCookbookHtml(benchmark::State &state)
{
    QTemporaryDir data;
    const QString dataDir = data.path() + QLatin1Char('/');
    writeSyntheticStore(dataDir, int(state.range(0)), 20'000);
    const LanguageTexts texts;
    // The font settings, the language texts and the German cookbook words the HTML page is written
    // with, built once.
    const CookbookStyle style{
        {QStringLiteral("Arial"), QStringLiteral("2")}, texts, cookbookWords(Language::German)};
    for (auto _ : state) {
        QTemporaryDir out;
        RecipeStore store(dataDir);
        store.loadIndex();
        store.openData();
        const ExportOutcome outcome = exportCookbookHtml(
            store, recordsToExport(store, {}), out.filePath(QStringLiteral("Kochbuch.html")), style);
        if (outcome.written.size() != state.range(0))
            state.SkipWithError("not every recipe was written");
        // Same reason as for the recipe folders: deleting the page and its pictures is kept out of
        // the figure.
        state.PauseTiming();
        out.remove();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExportCookbookHtml)->Arg(1'000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Keeps a Qt application object alive for the whole run, around the benchmark library's start, run
// and shutdown.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
