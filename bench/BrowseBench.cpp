/*
 * Google Benchmark measurements of browsing a synthetic store of 100,000 recipes in the main
 * window. BrowseSetup writes the store into a temporary folder, builds a Program whose platform
 * hooks do nothing or answer at once, and finds the value list, the dimension box and the recipe
 * list by object name. Two benchmarks drive whole clicks through the event loop; three time the
 * filter, the sort and the recipe display on their own.
 */
#include "bench/SyntheticStore.h"
#include "core/store/CategoryFilter.h"
#include "ui/browse/SortedNameModel.h"
#include "ui/common/AppContext.h"
#include "ui/common/HtmlView.h"
#include "ui/common/RecipeDisplay.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Program.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Loading a page is the browser's business; here the view only takes the address.
class AddressOnlyView : public HtmlView {
public:
    AddressOnlyView(QWidget *parent, const QString &name) : m_widget(new QWidget(parent))
    {
        m_widget->setObjectName(name);
    }
    QWidget *widget() override { return m_widget; }
    // Only the last address is kept, so showing a page costs no rendering.
    void navigate(const QString &address) override { m_last = address; }
    void navigateToFile(const QString &path) override { m_last = path; }
    void goBack() override {}
    void printPreview() override {}

private:
    QWidget *m_widget;
    QString m_last;
};

struct BrowseSetup {
    // Declared before program, so the temporary folder is removed only after the program is
    // destroyed.
    QTemporaryDir dir;
    std::unique_ptr<Program> program;
    QListWidget *values = nullptr;
    QComboBox *box = nullptr;
    QListView *list = nullptr;

    explicit BrowseSetup(int recipes)
    {
        const QString folder = dir.path() + QLatin1Char('/');
        writeSyntheticStore(folder, recipes);
        Platform platform;
        platform.dataFolder = folder;
        platform.languageFolder = folder + QStringLiteral("Languages/");
        platform.createHtmlView = [](QWidget *parent, const QString &name) -> HtmlView * {
            return new AddressOnlyView(parent, name);
        };
        // Dialogs return 0 at once and messages and links go nowhere, so nothing waits on a user.
        platform.execModal = [](QDialog &) { return 0; };
        platform.showMessage = [](const QString &) {};
        platform.openUrl = [](const QUrl &) {};
        // A fixed clock keeps the runs independent of the day they are made on.
        platform.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(12, 0)); };
        platform.splashPauseMs = 0;
        program = std::make_unique<Program>(std::move(platform));
        MainWindow &main = program->mainWindow();
        main.pageControl()->setCurrentIndex(0);
        values = main.findChild<QListWidget *>(QStringLiteral("TntCheckListBox1"));
        box = main.findChild<QComboBox *>(QStringLiteral("TntComboBox1"));
        list = main.findChild<QListView *>(QStringLiteral("TntListBox1"));
        // Lets the events queued at start-up run before any timing begins.
        QApplication::processEvents();
    }
};

constexpr int kRecipes = 100000;

// A click on a value's box: the list refilled, sorted, laid out and painted, the first recipe shown.
void BM_ValueClick(benchmark::State &state)
{
    BrowseSetup s(kRecipes);
    QListWidgetItem *item = s.values->item(0);
    for (auto _ : state) {
        // Flipping the tick each time makes every iteration a real change; processEvents then runs
        // the whole reaction to it.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QApplication::processEvents();
    }
    // The rows of the list after the last iteration, showing how many recipes a click lists.
    state.counters["listed"] = double(s.list->model()->rowCount());
}
BENCHMARK(BM_ValueClick)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Choosing another dimension: values refilled and ticked, then the same filter.
void BM_DimensionChoice(benchmark::State &state)
{
    BrowseSetup s(kRecipes);
    int position = 0;
    for (auto _ : state) {
        // Cycles through entries 1, 2, 3, 4, 5, 0, so each iteration picks a different one.
        position = (position + 1) % 6;
        s.box->setCurrentIndex(position);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so it is emitted here by hand.
        Q_EMIT s.box->activated(position);
        QApplication::processEvents();
    }
    state.counters["listed"] = double(s.list->model()->rowCount());
}
BENCHMARK(BM_DimensionChoice)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two pieces of a click that are not the list's own: the store's filter and the page display.
void BM_FilterAlone(benchmark::State &state)
{
    BrowseSetup s(kRecipes);
    // The filter gets the same arguments each time: "4", 21 '1' characters and false.
    const QByteArray bits(21, '1');
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterRecipes(s.program->context().store, "4", bits, false));
}
BENCHMARK(BM_FilterAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_SortAlone(benchmark::State &state)
{
    BrowseSetup s(kRecipes);
    // Filtered once outside the loop, so only setNames is timed.
    const QList<QByteArray> names =
        FilterRecipes(s.program->context().store, "4", QByteArray(21, '1'), false);
    SortedNameModel model(s.program->context().names);
    for (auto _ : state)
        model.setNames(names);
    state.counters["names"] = double(names.size());
}
BENCHMARK(BM_SortAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ShowRecipeAlone(benchmark::State &state)
{
    BrowseSetup s(kRecipes);
    // The name at the top of the list after setup, the recipe a click shows first.
    const QByteArray name = s.list->model()->index(0, 0).data().toString().toUtf8();
    for (auto _ : state)
        s.program->context().display.ShowRecipe(name, RecipeDisplay::CatalogueView);
}
BENCHMARK(BM_ShowRecipeAlone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
