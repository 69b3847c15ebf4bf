/*
 * Drives UpdateTab inside the whole program against a local ExchangeServer. It covers catalogue
 * fetches and their listing, header-click sorting, filtering by category and language, forgetting
 * deleted names, retries, and adding ticked entries to the store. Online builds a Platform for a
 * fresh folder that points at the server, and can write DelRez.dat before the program starts.
 * column reads one list column from top to bottom, and catalogueRequests counts fetches of
 * Rezepte.txt. Buttons are found by object name, and results are read from the store, the window
 * caption, the progress bar and the server's request log.
 */
#include "ui/online/UpdateTab.h"
#include "core/online/Catalogue.h"
#include "core/online/HttpClient.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "tests/ui/online/OnlinePeers.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QJsonObject>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QByteArray kDish = "100000000000000000000"; // dimension 4, first value

// The program on a fresh folder, talking to the given exchange server.
struct Online {
    TempDataDir dir;
    ExchangeServer &server;
    TestProgram t;

    // The members are built in order dir, server, t, so platform() can write DelRez.dat into dir
    // before the program starts and reads it.
    explicit Online(ExchangeServer &server, const QByteArray &deleted = {})
        : server(server), t(platform(dir, server, deleted))
    {
    }
    // Static, because it runs in t's initializer, before the object is complete.
    static Platform platform(TempDataDir &dir, ExchangeServer &server, const QByteArray &deleted)
    {
        if (!deleted.isEmpty())
            dir.write("DelRez.dat", deleted);
        Platform p = TestProgram::platformFor(dir.path());
        p.serverRoot = server.root();
        return p;
    }
    UpdateTab &tab() { return *t.find<UpdateTab>("TntTabSheet7"); }
    QTreeWidget &list() { return *t.find<QTreeWidget>("TntListView1"); }
    RecipeStore &store() { return t.program().context().store; }
    void click(const char *button) { t.find<QPushButton>(QLatin1String(button))->click(); }
    QStringList column(int c)
    {
        QStringList texts;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            texts.append(list().topLevelItem(i)->text(c));
        return texts;
    }
    // Counts catalogue fetches only; package requests have other paths.
    int catalogueRequests() const { return int(server.paths().count(QStringLiteral("/Saffin/Rezepte.txt"))); }
};

void putPackage(ExchangeServer &server, const QByteArray &id, const QList<TestRecipe> &recipes)
{
    const TestPackage package = makePackage(recipes);
    server.put(QStringLiteral("Saffin/Rezepte/RezList%1.dat").arg(QString::fromUtf8(id)), package.index);
    server.put(QStringLiteral("Saffin/Rezepte/Rezept%1.dat").arg(QString::fromUtf8(id)), package.data);
}

} // namespace

TEST(UpdateTab, FetchListsOffersCheckedAndSortsByHeaderClicks)
{
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText(
                   {{"1", "banana bread", "Zoe", "4", kDish, "English"},
                    {"2", "Apple Pie", "Mia", "1", "000001", "English"},
                    {"3", "Crumble", "Al", "4", kDish, "English"},
                    {"4", "Eintopf", "Al", "4", kDish, "German"},
                    {"5", QString::fromUtf8("Äpfel im Schlafrock").toUtf8(), "Bo", "4", kDish, "English"}}));
    Online o(server);
    // The previous default locale is kept and restored at the end, so the forced UK English order
    // does not leak into other tests.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    o.click("TntBitBtn3");
    // "Eintopf" is missing from the first listing, though the catalogue holds all five entries, so
    // German entries are not offered. "Äpfel" sorts next to "Apple" by the locale, not by byte
    // value.
    EXPECT_TRUE(o.t.messages.isEmpty()) << o.t.messages.join('\n').toStdString();
    // Every category right after a fetch, in the locale's order.
    EXPECT_EQ(o.column(0), (QStringList{QString::fromUtf8("Äpfel im Schlafrock"), QStringLiteral("Apple Pie"),
                                        QStringLiteral("banana bread"), QStringLiteral("Crumble")}));
    for (int i = 0; i < o.list().topLevelItemCount(); ++i)
        EXPECT_EQ(o.list().topLevelItem(i)->checkState(0), Qt::Checked);
    EXPECT_EQ(o.tab().catalogueList().entryCount(), 5);

    // Emitting the signal directly does what a user's click on the header does.
    o.list().header()->sectionClicked(1); // another column: ascending
    EXPECT_EQ(o.column(1), (QStringList{"Al", "Bo", "Mia", "Zoe"}));
    EXPECT_TRUE(o.tab().SortAscending);
    o.list().header()->sectionClicked(1); // same column again: descending
    EXPECT_EQ(o.column(1), (QStringList{"Zoe", "Mia", "Bo", "Al"}));
    EXPECT_FALSE(o.tab().SortAscending);
    EXPECT_EQ(o.tab().LastClickedColumn, 1);

    // The filter applies the category selection of dimension 4 (chosen by the language start-up).
    o.tab().filterListing();
    EXPECT_EQ(o.column(0), (QStringList{QString::fromUtf8("Äpfel im Schlafrock"),
                                        QStringLiteral("banana bread"), QStringLiteral("Crumble")}));
    // Pressing the button twice brings back the same 3 items, so it switches the selection back
    // and forth.
    o.click("SpeedButton2"); // nothing ticked now
    EXPECT_EQ(o.list().topLevelItemCount(), 0);
    o.click("SpeedButton2");
    EXPECT_EQ(o.list().topLevelItemCount(), 3);

    auto &languages = *o.t.find<QComboBox>("TntComboBox6");
    // Switching the language filter to German leaves only the German entry.
    languages.setCurrentIndex(languages.findText(QStringLiteral("German")));
    o.tab().filterListing();
    EXPECT_EQ(o.column(0), QStringList{QStringLiteral("Eintopf")});

    o.tab().untickAll();
    EXPECT_EQ(o.list().topLevelItem(0)->checkState(0), Qt::Unchecked);
    o.tab().tickAll();
    EXPECT_EQ(o.list().topLevelItem(0)->checkState(0), Qt::Checked);
    QLocale::setDefault(before);
}

TEST(UpdateTab, DeletedNamesAreNotOfferedUntilForgotten)
{
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", "Old Stew", "A", "4", kDish, "English"},
                              {"2", "New Stew", "A", "4", kDish, "English"}}));
    // The deleted name is stored in upper case, yet "Old Stew" is hidden, so the match ignores
    // case.
    Online o(server, "OLD STEW\r\n");
    o.click("TntBitBtn3");
    EXPECT_EQ(o.column(0), QStringList{QStringLiteral("New Stew")});
    // Clearing the deleted list empties DelRez.dat, but "Old Stew" shows up only after the next
    // fetch.
    o.click("TntBitBtn2");
    EXPECT_EQ(o.dir.read("DelRez.dat"), QByteArray());
    EXPECT_EQ(o.column(0), QStringList{QStringLiteral("New Stew")}); // not refreshed by itself
    o.click("TntBitBtn3");
    EXPECT_EQ(o.column(0), (QStringList{QStringLiteral("New Stew"), QStringLiteral("Old Stew")}));
}

TEST(UpdateTab, CatalogueFetchRetriesOnceAtOnce)
{
    // The server fails the first catalogue request, so the fetch succeeds on the second try.
    ExchangeServer server(1, QStringLiteral("Rezepte.txt"));
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", "Soup", "A", "4", kDish, "English"}}));
    Online o(server);
    o.click("TntBitBtn3");
    EXPECT_TRUE(o.t.messages.isEmpty());
    EXPECT_EQ(o.column(0), QStringList{QStringLiteral("Soup")});
    const QList<QJsonObject> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // Unlike package imports, the catalogue retry comes without a pause: the two requests are less
    // than 0.5 s apart.
    EXPECT_LT(requests[1].value("time").toDouble() - requests[0].value("time").toDouble(), 0.5);

    // Two failures: reported, and the list and the catalogue stay as they were.
    server.remove(QStringLiteral("Saffin/Rezepte.txt"));
    o.click("TntBitBtn3");
    // With the file gone, both tries fail, which brings the total to 4 requests.
    EXPECT_EQ(o.catalogueRequests(), 4);
    ASSERT_EQ(o.t.messages.size(), 1);
    EXPECT_TRUE(o.t.messages[0].contains(server.root() + QStringLiteral("Saffin/Rezepte.txt")));
    EXPECT_EQ(o.column(0), QStringList{QStringLiteral("Soup")});
    EXPECT_EQ(o.tab().catalogueList().entryCount(), 1);
}

TEST(UpdateTab, CutShortCatalogueKeepsWhatWasListedAndReports)
{
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", "Soup", "A", "4", kDish, "English"}}) + "2\r\nStew\r\nA\r\n");
    putPackage(server, "1", {{"Soup", "A"}});
    Online o(server);
    o.click("TntBitBtn3");
    EXPECT_EQ(o.column(0), QStringList{QStringLiteral("Soup")});
    ASSERT_EQ(o.t.messages.size(), 1);
    EXPECT_TRUE(o.t.messages[0].contains(QStringLiteral("incomplete")));

    // The whole entry before the cut still serves adding; the report comes with the fresh fetch only.
    o.t.messages.clear();
    // Adding still imports the whole entry, and the fetch after it reports the cut again.
    o.click("BitBtn1");
    EXPECT_EQ(o.store().recordCount(), 1);
    EXPECT_EQ(o.store().line(0, FieldName), "Soup");
    ASSERT_EQ(o.t.messages.size(), 1) << o.t.messages.join('\n').toStdString();
    EXPECT_TRUE(o.t.messages[0].contains(QStringLiteral("incomplete")));

    // The upload list needs only names and authors, which even the cut entry has.
    NewRecipe own;
    own.name = "Stew";
    own.author = "A";
    own.dimension = "4";
    own.own = true;
    o.store().addRecipe(own);
    own.name = "Pie";
    o.store().addRecipe(own);
    o.t.find<QToolButton>("TntToolButton20")->click();
    auto *uploads = o.t.find<QListWidget>("TntCheckListBox2");
    // "Stew" by A is left out because the cut entry has that name and author; "Pie" is not in the
    // catalogue.
    ASSERT_EQ(uploads->count(), 1);
    EXPECT_EQ(uploads->item(0)->text(), QStringLiteral("Pie"));
}

TEST(UpdateTab, AddToDatabaseImportsEveryEntryOfATickedNameThenFetchesAgain)
{
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"10", "Soup", "A", "4", kDish, "English"},
                              {"11", "Soup", "B", "4", kDish, "English"},
                              {"12", "Stew", "C", "4", kDish, "English"}}));
    putPackage(server, "10", {{"Soup", "A"}});
    putPackage(server, "11", {{"Soup", "B"}, {"Soup Two", "B"}});
    putPackage(server, "12", {{"Stew", "C"}});
    Online o(server);
    o.click("TntBitBtn3");
    ASSERT_EQ(o.column(0), (QStringList{"Soup", "Soup", "Stew"}));
    // "Stew" is unticked, so only the two "Soup" items are added.
    o.list().topLevelItem(2)->setCheckState(0, Qt::Unchecked);

    QStringList captions;
    QObject::connect(&o.t.main(), &QWidget::windowTitleChanged,
                     [&](const QString &title) { captions.append(title); });
    o.click("BitBtn1");
    EXPECT_TRUE(o.t.messages.isEmpty()) << o.t.messages.join('\n').toStdString();
    EXPECT_EQ(captions, (QStringList{"Saffin - 0:3", "Saffin - 1:3", "Saffin - 2:3", "Saffin"}));
    // Both "Soup" items import both "Soup" entries.
    EXPECT_EQ(o.store().recordCount(), 6);
    EXPECT_EQ(o.store().line(0, FieldAuthor), "A");
    EXPECT_EQ(o.store().line(1, FieldAuthor), "B");
    EXPECT_EQ(o.store().line(2, FieldName), "Soup Two");
    EXPECT_EQ(o.store().line(5, FieldName), "Soup Two");
    // The bar is reset to 0 when the import ends.
    EXPECT_EQ(o.t.find<QProgressBar>("ProgressBar1")->value(), 0);
    // The fresh fetch no longer offers what is now in the store.
    EXPECT_EQ(o.catalogueRequests(), 2);
    EXPECT_EQ(o.column(0), QStringList{QStringLiteral("Stew")});
    EXPECT_EQ(o.tab().catalogueList().entryCount(), 3);
    EXPECT_EQ(o.t.main().windowTitle(), QStringLiteral("Saffin"));

    // The user agent switched with the first import and stayed for the later fetch.
    const QList<QJsonObject> requests = server.requests();
    // The first request, the catalogue fetch, uses this agent. The last request, a fetch after the
    // import, uses "Saffin", and the connect timeout is then 10000 ms.
    EXPECT_EQ(requests.first().value("agent").toString(),
              QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(requests.last().value("path").toString(), QStringLiteral("/Saffin/Rezepte.txt"));
    EXPECT_EQ(requests.last().value("agent").toString(), QStringLiteral("Saffin"));
    EXPECT_EQ(o.tab().httpClient().connectTimeoutMs(), 10000);
}

TEST(UpdateTab, FailingImportKeepsEarlierRecipesCleansUpAndReports)
{
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", "Apple", "A", "4", kDish, "English"},
                              {"2", "Broken", "A", "4", kDish, "English"},
                              {"3", "Cherry", "A", "4", kDish, "English"}}));
    // Package 2 is not on the server, so importing "Broken" fails after "Apple" is in.
    putPackage(server, "1", {{"Apple"}});
    putPackage(server, "3", {{"Cherry"}});
    Online o(server);
    // A short retry pause keeps the two failing tries for package 2 quick.
    o.tab().importer().setRetryPauseMs(20);
    o.click("TntBitBtn3");
    ASSERT_EQ(o.list().topLevelItemCount(), 3);
    o.click("BitBtn1");
    ASSERT_EQ(o.t.messages.size(), 1);
    EXPECT_TRUE(o.t.messages[0].contains(QStringLiteral("RezList2.dat"))) << o.t.messages[0].toStdString();
    // The import stops at the failure: "Cherry" is never added, though it is still offered after
    // the clean-up fetch.
    EXPECT_EQ(o.store().recordCount(), 1);
    EXPECT_EQ(o.t.main().windowTitle(), QStringLiteral("Saffin"));
    EXPECT_EQ(o.t.find<QProgressBar>("ProgressBar1")->value(), 0);
    EXPECT_EQ(o.catalogueRequests(), 2);
    EXPECT_EQ(o.column(0), (QStringList{"Broken", "Cherry"}));
}

TEST(UpdateTab, AddToDatabaseWithEmptyListOnlyCleansUp)
{
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", "Soup", "A", "4", kDish, "German"}}));
    Online o(server);
    // Nothing was fetched before, so the list is empty. The click only runs the clean-up, whose
    // fetch is the one request the server sees.
    o.click("BitBtn1");
    EXPECT_TRUE(o.t.messages.isEmpty());
    EXPECT_EQ(server.paths(), QStringList{QStringLiteral("/Saffin/Rezepte.txt")});
    EXPECT_EQ(o.tab().catalogueList().entryCount(), 1);
}

TEST(UpdateTab, TheNameColumnTakesTheRoomTheAuthorLeaves)
{
    const QString longName = QStringLiteral("Fluffy Buttermilk Pancakes with Blueberries and Maple Syrup");
    ExchangeServer server;
    server.put(QStringLiteral("Saffin/Rezepte.txt"),
               catalogueText({{"1", longName.toUtf8(), "Ann", "4", kDish, "English"},
                              {"2", "Soup", "Bartholomew Longbottom", "4", kDish, "English"}}));
    Online o(server);
    // Showing the tab and running the event loop gives the list a real viewport width before the
    // column sizes are measured.
    o.t.main().pageControl()->setCurrentWidget(&o.tab());
    QApplication::processEvents();
    o.click("TntBitBtn3");
    QApplication::processEvents();
    QHeaderView &header = *o.list().header();
    const QFontMetrics metrics(o.list().font());
    EXPECT_GE(header.sectionSize(1), metrics.horizontalAdvance(QStringLiteral("Bartholomew Longbottom")));
    EXPECT_LT(header.sectionSize(1), header.sectionSize(0)) << "the author takes no more than it needs";
    // Together the two columns fill the viewport exactly, with the author column sized to its
    // longest text and the name column taking the rest.
    EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1), o.list().viewport()->width())
        << "no row left empty";
    EXPECT_GT(header.sectionSize(0), metrics.horizontalAdvance(longName)) << "the name is not cut";
}

TEST(UpdateTab, AFailedDownloadIsShownAsAFailure)
{
    ExchangeServer server;
    // Nothing is put on the server, so the catalogue fetch fails.
    Online o(server);
    o.click("TntBitBtn3");
    ASSERT_EQ(o.t.problems.size(), 1) << o.t.messages.join('\n').toStdString();
    // The failure goes out as exactly one problem, with no other messages.
    EXPECT_EQ(o.t.messages, o.t.problems) << "nothing else was told";
}
