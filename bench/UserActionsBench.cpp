// What a user feels at 1,000, 10,000 and 100,000 recipes of a realistic store: the first search of
// a session, a later one, the first visit of a category, a save after browsing and searching, a
// delete. Each program starts on its own copy of the store with the real splash pause, so work done
// beside the start-up counts as it does for the user. Run with --benchmark_repetitions for min/median.
#include "bench/BlankView.h"
#include "bench/RealisticStore.h"
#include "core/common/FileIO.h"
#include "core/store/Categories.h"
#include "core/store/CategoryFilter.h"
#include "core/store/NameCollation.h"
#include "core/store/RecipeSearch.h"
#include "core/store/RecipeStore.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/browse/SearchWindow.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

struct Session {
    QTemporaryDir dir;
    std::unique_ptr<Program> program;

    explicit Session(int recipes)
    {
        const QString folder = dir.path() + QLatin1Char('/');
        copyRealisticStore(recipes, folder);
        Platform platform;
        platform.dataFolder = folder;
        platform.languageFolder = folder + QStringLiteral("Languages/");
        platform.createHtmlView = [](QWidget *parent, const QString &name) -> HtmlView * {
            return new BlankView(parent, name);
        };
        platform.execModal = [](QDialog &) { return 0; };
        platform.showMessage = [](const QString &) {};
        platform.openUrl = [](const QUrl &) {};
        platform.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(12, 0)); };
        platform.splashPauseMs = 1000; // what every start-up gives
        program = std::make_unique<Program>(std::move(platform));
        program->mainWindow().resize(891, 497);
    }
    template <typename T> T *find(const char *name) const
    {
        return program->mainWindow().findChild<T *>(QLatin1String(name));
    }
    void search(const QString &text, int mode)
    {
        SearchWindow &dialog = program->searchDialog();
        dialog.findChild<QLineEdit *>(QStringLiteral("TntEdit1"))->setText(text);
        dialog.findChild<QGroupBox *>(QStringLiteral("TntRadioGroup1"))
            ->findChildren<QAbstractButton *>()
            .at(mode)
            ->setChecked(true);
        dialog.findChild<QPushButton *>(QStringLiteral("TntBitBtn1"))->click();
    }
    void chooseDimension(const char *box, int position)
    {
        auto *combo = find<QComboBox>(box);
        combo->setCurrentIndex(position);
        Q_EMIT combo->activated(position);
    }
    void selectFirst(const char *list)
    {
        auto *view = find<QListView>(list);
        view->selectionModel()->setCurrentIndex(view->model()->index(0, 0),
                                                QItemSelectionModel::ClearAndSelect);
    }
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One action per fresh session: what is timed is the first time, not a warm loop.
// CPU time of the whole process (every thread), so a busy machine can be told from slow code.
double processCpuMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Where the action has a bare work (what it cannot do without), that is timed too, as the first
// thing of a fresh session of its own, so that both meet the collection as the user's first action
// does; the ratio of the medians is the figure: at most 1.5 for the category and the delete.
// `beforeBare` readies, untimed, what the bare work takes as given.
template <typename Prepare, typename Act, typename Bare = std::nullptr_t,
          typename BeforeBare = std::nullptr_t>
void firstTime(benchmark::State &state, Prepare prepare, Act act, Bare bare = nullptr,
               BeforeBare beforeBare = nullptr)
{
    double cpu = 0;
    std::vector<double> acts, bares;
    for (auto _ : state) {
        state.PauseTiming();
        auto session = std::make_unique<Session>(int(state.range(0)));
        prepare(*session);
        QElapsedTimer timer;
        const double cpuBefore = processCpuMs();
        timer.start();
        act(*session);
        acts.push_back(double(timer.nsecsElapsed()) / 1e6);
        state.SetIterationTime(acts.back() / 1e3);
        cpu += processCpuMs() - cpuBefore;
        session.reset();
        if constexpr (!std::is_same_v<Bare, std::nullptr_t>) {
            session = std::make_unique<Session>(int(state.range(0)));
            prepare(*session);
            if constexpr (!std::is_same_v<BeforeBare, std::nullptr_t>)
                beforeBare(*session);
            timer.restart();
            bare(*session);
            bares.push_back(double(timer.nsecsElapsed()) / 1e6);
            session.reset();
        }
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = cpu / double(state.iterations());
    if (!bares.empty()) {
        state.counters["median_ms"] = median(acts);
        state.counters["bare_median_ms"] = median(bares);
        state.counters["ratio"] = median(acts) / median(bares);
    }
}

void BM_FirstSearchOfASession(benchmark::State &state)
{
    firstTime(
        state, [](Session &) {}, [](Session &s) { s.search(QStringLiteral("käse"), 2); });
}

void BM_LaterSearchInAllTexts(benchmark::State &state)
{
    Session s(int(state.range(0)));
    s.search(QStringLiteral("knödel"), 2);
    const QString needles[] = {QStringLiteral("zwiebeln"), QStringLiteral("müller"),
                               QStringLiteral("goldbraun"), QStringLiteral("ÜBERBACKEN"),
                               QStringLiteral("qqq")};
    int i = 0;
    for (auto _ : state)
        s.search(needles[i++ % 5], 2);
}

// Bare: the store's filter for the category the visit shows and a sort of its names in cookbook
// order, with the order of every name, worked out during the start, taken in beforehand.
void BM_FirstVisitOfACategory(benchmark::State &state)
{
    firstTime(
        state, [](Session &) {}, [](Session &s) { s.chooseDimension("TntComboBox1", 0); },
        [](Session &s) {
            const QByteArray ticks(CategoryValueCounts[0], '1');
            const QList<QByteArray> names = s.program->context().names.sortedLines(
                FilterRecipeLines(s.program->context().store, "1", ticks, false));
            benchmark::DoNotOptimize(names.size());
        },
        [](Session &s) {
            s.program->context().names.rankOf(s.program->context().store.line(0, FieldName).toByteArray());
        });
}

void BM_SaveAfterBrowsingAndSearching(benchmark::State &state)
{
    firstTime(
        state,
        [](Session &s) {
            for (int position = 0; position < 6; ++position) {
                s.chooseDimension("TntComboBox1", position);
                s.chooseDimension("TntComboBox4", position);
            }
            s.search(QStringLiteral("grünkohl"), 2);
            s.find<QLineEdit>("TntEdit1")->setText(QStringLiteral("Neue Spätzle"));
            s.find<QPlainTextEdit>("TntMemo1")->setPlainText(QStringLiteral("500 g Mehl\n5 Eier"));
            s.find<QPlainTextEdit>("TntMemo2")
                ->setPlainText(QStringLiteral("Teig schlagen, schaben, kochen."));
        },
        [](Session &s) { s.find<QPushButton>("TntBitBtn1")->click(); });
}

// Bare: the index written anew with its sync, as the delete must.
void BM_DeleteARecipe(benchmark::State &state)
{
    firstTime(
        state, [](Session &s) { s.selectFirst("TntListBox1"); },
        [](Session &s) { s.find<QAbstractButton>("TntToolButton45")->click(); },
        [](Session &s) {
            const QString index = s.dir.filePath(QStringLiteral("RezList.dat"));
            writeFileAtomically(index, readWholeFile(index));
        });
}

// A key typed into the quick filter of "Rezepte", as the keyboard sends it.
void typeKey(QLineEdit &edit, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&edit, &release);
}

// "Rezepte" listing every recipe of the store, as a search that finds them all leaves it.
void listEveryRecipe(Session &s)
{
    const RecipeStore &store = s.program->context().store;
    QList<QByteArray> names;
    for (int r = 0; r < store.recordCount(); ++r)
        names.append(store.line(r, FieldName).toByteArray());
    s.program->mainWindow().catalogueTab()->setNames(s.program->context().names.sorted(names));
}

// One keystroke each: "käse" typed and taken back letter by letter, the list showing every recipe.
void BM_QuickFilterKeystroke(benchmark::State &state)
{
    Session s(int(state.range(0)));
    listEveryRecipe(s);
    auto *edit = s.find<QLineEdit>("FilterEdit1");
    const std::pair<Qt::Key, QString> keys[] = {
        {Qt::Key_K, QStringLiteral("k")}, {Qt::Key_Adiaeresis, QStringLiteral("ä")},
        {Qt::Key_S, QStringLiteral("s")}, {Qt::Key_E, QStringLiteral("e")},
        {Qt::Key_Backspace, {}},          {Qt::Key_Backspace, {}},
        {Qt::Key_Backspace, {}},          {Qt::Key_Backspace, {}}};
    int i = 0;
    for (auto _ : state) {
        const auto &[key, text] = keys[i++ % 8];
        typeKey(*edit, key, text);
    }
}

// The first keystroke on a freshly filled list, which lowers every name once.
void BM_QuickFilterFirstKeystroke(benchmark::State &state)
{
    Session s(int(state.range(0)));
    auto *edit = s.find<QLineEdit>("FilterEdit1");
    for (auto _ : state) {
        state.PauseTiming();
        edit->clear();
        listEveryRecipe(s);
        state.ResumeTiming();
        typeKey(*edit, Qt::Key_K, QStringLiteral("k"));
    }
}

qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks + info.hblkhd);
}

// What the program keeps once the user has visited every category and searched every text (and,
// with the second argument 1, saved a recipe and deleted one), beside what it keeps for an empty
// folder, against the index file plus the lowered texts it searches. The budget is 1.3 times
// both; the target, at most 0.9 of it, leaves room for what comes.
void BM_MemoryHeldAfterBrowsingAndSearching(benchmark::State &state)
{
    const bool changes = state.range(1) != 0;
    auto held = [changes](int recipes) {
        malloc_trim(0);
        const qint64 before = heapInUse();
        Session s(recipes);
        for (int position = 0; position < 6; ++position) {
            s.chooseDimension("TntComboBox1", position);
            s.chooseDimension("TntComboBox4", position);
        }
        s.search(QStringLiteral("käse"), 2);
        if (changes && recipes > 0) {
            s.find<QLineEdit>("TntEdit1")->setText(QStringLiteral("Neue Spätzle"));
            s.find<QPlainTextEdit>("TntMemo1")->setPlainText(QStringLiteral("500 g Mehl\n5 Eier"));
            s.find<QPlainTextEdit>("TntMemo2")
                ->setPlainText(QStringLiteral("Teig schlagen, schaben, kochen."));
            s.find<QPushButton>("TntBitBtn1")->click();
            s.selectFirst("TntListBox1");
            s.find<QAbstractButton>("TntToolButton45")->click();
        }
        return std::pair(heapInUse() - before, s.program->context().search.heldTextBytes());
    };
    double ratio = 0, ofBoth = 0, heldMb = 0;
    held(0); // what the toolkit keeps once for the whole process (fonts, icons) is no part of it
    for (auto _ : state) {
        const qint64 empty = held(0).first;
        const auto [full, texts] = held(int(state.range(0)));
        const qint64 index =
            QFileInfo(realisticStore(int(state.range(0))) + QStringLiteral("RezList.dat")).size();
        ratio = double(full - empty - texts) / double(index);
        ofBoth = double(full - empty) / double(index + texts);
        heldMb = double(full - empty) / 1e6;
        state.SetIterationTime(1);
        state.counters["index_MB"] = double(index) / 1e6;
        state.counters["texts_MB"] = double(texts) / 1e6;
    }
    state.counters["held_MB"] = heldMb;
    // The budget, 1.3, read two ways: beside the texts against the index alone, or against both.
    state.counters["beside_texts_x_index"] = ratio;
    state.counters["x_index_and_texts"] = ofBoth;
    state.counters["of_budget"] = ofBoth / 1.3;
}

void sizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

// A ratio of two medians needs more than three of each to stand still.
void ratioSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);
}

BENCHMARK(BM_FirstSearchOfASession)->Apply(sizes);
BENCHMARK(BM_FirstVisitOfACategory)->Apply(ratioSizes);
BENCHMARK(BM_SaveAfterBrowsingAndSearching)->Apply(sizes);
BENCHMARK(BM_DeleteARecipe)->Apply(ratioSizes);
BENCHMARK(BM_MemoryHeldAfterBrowsingAndSearching)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_QuickFilterKeystroke)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuickFilterFirstKeystroke)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK(BM_LaterSearchInAllTexts)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
