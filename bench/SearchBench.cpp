/*
 * Times RecipeSearch over synthetic stores of 1,000, 10,000 and 100,000 recipes, in three modes
 * and once with dimension "3". Each store and its search are built once per size and kept for the
 * whole process. The first search is timed on its own, and the heap growth it causes is measured
 * against the size of the stored texts. The timed loop cycles through five needles and reports the
 * memory ratio, the text size and the first search time as counters.
 */
#include "bench/SyntheticStore.h"
#include "core/store/RecipeSearch.h"
#include "core/store/RecipeStore.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <map>
#include <memory>

namespace {

// Uses glibc's mallinfo2: uordblks counts bytes in use from the arena, hblkhd bytes in mmapped
// blocks. Their sum is the heap in use.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

struct Loaded {
    QTemporaryDir dir;
    std::unique_ptr<RecipeStore> store;
    std::unique_ptr<RecipeSearch> search;
    qint64 textBytes = 0; // names, authors and both texts as stored
    qint64 searchHeap = 0;
    double prepareMs = 0;
};

Loaded &loaded(int recipes)
{
    // The static map keeps each size's store for the rest of the process. A later benchmark with
    // the same argument reuses it, and building it happens outside the timed loop.
    static std::map<int, std::unique_ptr<Loaded>> stores;
    auto &l = stores[recipes];
    if (!l) {
        l = std::make_unique<Loaded>();
        const QString path = l->dir.path() + QLatin1Char('/');
        writeSyntheticStore(path, recipes);
        l->store = std::make_unique<RecipeStore>(path);
        l->store->openData();
        l->store->loadIndex();
        // Text size is the name and author lines as stored plus the stored lengths of ingredients
        // and preparation.
        for (int r = 0; r < l->store->recordCount(); ++r)
            l->textBytes += l->store->line(r, FieldName).size() + l->store->line(r, FieldAuthor).size() +
                            l->store->numberField(r, FieldIngredientsLength) +
                            l->store->numberField(r, FieldPreparationLength);
        // Heap is measured around constructing the search and running its first query. So
        // search_memory_x_texts is bytes of growth per text byte: 50 MB over 25 MB of texts gives
        // 2.
        const qint64 before = heapInUse();
        l->search = std::make_unique<RecipeSearch>(*l->store);
        QElapsedTimer timer;
        timer.start();
        l->search->SearchRecipes("warm", 2, "0");
        l->prepareMs = double(timer.nsecsElapsed()) / 1e6;
        l->searchHeap = heapInUse() - before;
    }
    return *l;
}

void search(benchmark::State &state, int mode, const char *dimension)
{
    Loaded &l = loaded(int(state.range(0)));
    const QByteArray needles[] = {"simmer", "k\xC3\xA4se", "onion garlic", "qqqq", "e"};
    qsizetype found = 0;
    int i = 0;
    for (auto _ : state) {
        // Each iteration uses the next needle in turn, wrapping after the fifth, and counts the
        // matches found.
        found = l.search->SearchRecipes(needles[i], mode, dimension).size();
        benchmark::DoNotOptimize(found);
        i = (i + 1) % int(std::size(needles));
    }
    state.counters["search_memory_x_texts"] = double(l.searchHeap) / double(l.textBytes);
    state.counters["texts_MB"] = double(l.textBytes) / 1e6;
    state.counters["first_search_ms"] = l.prepareMs;
}

void SearchMode0(benchmark::State &state)
{
    search(state, 0, "0");
}
void SearchMode1(benchmark::State &state)
{
    search(state, 1, "0");
}
void SearchMode2(benchmark::State &state)
{
    search(state, 2, "0");
}
void SearchMode2Dimension3(benchmark::State &state)
{
    search(state, 2, "3");
}

BENCHMARK(SearchMode0)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchMode1)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchMode2)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchMode2Dimension3)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
