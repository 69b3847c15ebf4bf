/*
 * Helpers that drive and read the browse tabs of a whole TestProgram the way a user would: they
 * seed a store on disk, bring a tab to the front, choose combo entries, click list rows and
 * buttons, and read back list rows, the selection, status text and check marks. Every control is
 * looked up by object name through TestProgram::find, and no lookup is checked for null, so the
 * named control must exist on the main window. TabNames records bundle those names for each of the
 * two recipe tabs. shownName reads the "Rezept.htm" that the program writes into the data folder.
 */
#include "tests/support/BrowseFixture.h"

#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

// Control names of the catalogue tab, which showPage reaches at page index 0.
const TabNames kCatalogue = {"TntComboBox1",
                             "TntCheckListBox1",
                             "SpeedButton1",
                             "TntListBox1",
                             "EmbeddedWB1",
                             "StatusBar1",
                             "TntToolButton45",
                             "TntToolButton52",
                             0,
                             0};
// Control names of the own recipes tab, at page index 1.
const TabNames kOwn = {"TntComboBox4",
                       "TntCheckListBox4",
                       "SpeedButton3",
                       "TntListBox2",
                       "EmbeddedWB3",
                       "StatusBar2",
                       "TntToolButton14",
                       "TntToolButton10",
                       1,
                       1};

void writeStore(const QString &dataDir, std::initializer_list<TestRecipe> recipes)
{
    // The store is opened and its index and deleted names are loaded before anything is added, so
    // the additions build on whatever the folder already holds.
    RecipeStore store(dataDir);
    store.openData();
    store.loadIndex();
    store.loadDeletedNames();
    for (const TestRecipe &recipe : recipes) {
        NewRecipe added;
        added.name = recipe.name;
        added.author = recipe.author;
        added.dimension = recipe.dimension;
        const int dimension = recipe.dimension.toInt();
        // Explicit categories win. Otherwise a dimension from 1 to 6 gets one '1' for each of its
        // values; the default dimension "4", for example, takes CategoryValueCounts[3] ticks. Any
        // other dimension, including text for which toInt gives 0, gets a single "1".
        added.categories = !recipe.categories.isEmpty() ? recipe.categories
                           : dimension >= 1 && dimension <= 6
                               ? QByteArray(CategoryValueCounts[size_t(dimension - 1)], '1')
                               : QByteArray("1");
        added.ingredients = recipe.ingredients;
        added.preparation = recipe.preparation;
        added.language = recipe.language;
        added.own = recipe.own;
        store.addRecipe(added);
    }
}

void showPage(TestProgram &t, int index)
{
    t.main().pageControl()->setCurrentIndex(index);
    // Runs the page-change handlers and the layout before the test reads the tab.
    QApplication::processEvents();
}

void choose(QComboBox *box, int position)
{
    box->setCurrentIndex(position);
    // setCurrentIndex alone never emits activated, which Qt sends only for a user's choice, so it
    // is emitted by hand to run the same handlers a mouse choice would.
    Q_EMIT box->activated(position);
}

QStringList listed(TestProgram &t, const char *listName)
{
    // Rows are read from the model in order, as the display text of column 0.
    const auto *list = t.find<QListView>(QLatin1String(listName));
    QStringList names;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names.append(list->model()->index(row, 0).data().toString());
    return names;
}

QString selectedEntry(TestProgram &t, const char *listName)
{
    const auto *list = t.find<QListView>(QLatin1String(listName));
    const QModelIndexList rows = list->selectionModel()->selectedIndexes();
    return rows.isEmpty() ? QString() : rows.first().data().toString();
}

QString countText(TestProgram &t, const char *statusBarName)
{
    const auto *bar = t.find<QStatusBar>(QLatin1String(statusBarName));
    // The first panel of a status bar is a QLabel child named after the bar plus "Panel0", for
    // example "StatusBar1Panel0".
    return bar->findChild<QLabel *>(QLatin1String(statusBarName) + QStringLiteral("Panel0"))->text();
}

QList<bool> ticks(TestProgram &t, const char *checkListName)
{
    const auto *list = t.find<QListWidget>(QLatin1String(checkListName));
    QList<bool> result;
    for (int i = 0; i < list->count(); ++i)
        result.append(list->item(i)->checkState() == Qt::Checked);
    return result;
}

void clickEntry(TestProgram &t, const char *listName, int row)
{
    auto *list = t.find<QListView>(QLatin1String(listName));
    // The click lands at the centre of the row as it is drawn, so it goes through the view's own
    // mouse and selection handling.
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

void clickButton(TestProgram &t, const char *buttonName)
{
    QTest::mouseClick(t.find<QAbstractButton>(QLatin1String(buttonName)), Qt::LeftButton);
}

QByteArray shownName(const TempDataDir &dir)
{
    // The name is expected on the second line, wrapped in the font tag below. For example, <font
    // size="4" color="#000000">Linzer Torte</font> gives "Linzer Torte". A missing file reads as
    // empty, which gives fewer than two lines and so an empty result.
    const QList<QByteArray> lines = dir.read("Rezept.htm").split('\n');
    if (lines.size() < 2)
        return {};
    QByteArray line = lines.at(1).trimmed();
    const QByteArray start = "<font size=\"4\" color=\"#000000\">";
    if (!line.startsWith(start))
        return {};
    line = line.mid(start.size());
    return line.left(line.indexOf("</font>"));
}
