// What a new user meets: the welcome of an empty collection, the starter recipes, "All recipes",
// the saved recipe kept in sight, and search results that say what they are.
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/RecipeWords.h"
#include "core/kitchen/ShoppingListMerge.h"
#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"
#include "tests/support/BrowseFixture.h"
#include "tests/support/ColourSchemes.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/browse/SearchWindow.h"
#include "ui/browse/WelcomePanel.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <optional>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives a record's field as raw bytes, so the checks below compare it against byte literals such
// as "English".
QByteArray recordLine(const RecipeStore &store, int record, int field)
{
    return store.line(record, field).toByteArray();
}

// Picks the language by the text shown in TntComboBox7. The assert fails when no entry has that
// text, and it ends only this helper.
void chooseLanguage(TestProgram &t, const char *language)
{
    auto *languages = t.find<QComboBox>(QStringLiteral("TntComboBox7"));
    const int index = languages->findText(QLatin1String(language));
    ASSERT_GE(index, 0) << language;
    choose(languages, index);
}

QString statusMessage(TestProgram &t, const char *statusBarName)
{
    return t.find<QStatusBar>(QLatin1String(statusBarName))->currentMessage();
}

// True when the named WelcomePanel is visible. Tests use "WelcomePanel1" on page 0 and
// "WelcomePanel2" on page 1.
bool welcomeShown(TestProgram &t, const char *panel)
{
    return t.find<WelcomePanel>(QLatin1String(panel))->isVisible();
}

// A deliberate amount-less line: seasoning "to taste", as the recipes write it in either language.
bool isToTaste(const QString &line)
{
    return line.endsWith(QLatin1String(" to taste")) || line.endsWith(QLatin1String(" nach Geschmack"));
}

} // namespace

TEST(FirstHour, AFreshFolderWelcomesAndOneClickAddsStarterRecipesFoundInEveryDimension)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    // With no store files at all, the program must open on page 0 with both welcome panels
    // showing.
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 0) << "an empty collection starts on \"Rezepte\"";
    EXPECT_TRUE(welcomeShown(t, "WelcomePanel1"));
    showPage(t, 1);
    EXPECT_TRUE(welcomeShown(t, "WelcomePanel2"));
    showPage(t, 0);

    // One click must raise no message and add at least 36 records. The welcome must go, and the
    // status must name the exact count, for example "36 recipes added".
    clickButton(t, "AddStarterRecipesButton1");
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    const RecipeStore &store = t.program().context().store;
    ASSERT_GE(store.recordCount(), 36);
    EXPECT_FALSE(welcomeShown(t, "WelcomePanel1")) << "the welcome goes with the first recipe";
    EXPECT_EQ(statusMessage(t, "StatusBar1"), QStringLiteral("%1 recipes added").arg(store.recordCount()));

    // Half English, half German, every one an own recipe; together they fill every dimension.
    QMap<QByteArray, QSet<QByteArray>> byDimension;
    // Every record must be own. English records are counted, and the names are grouped by their
    // dimension field, so 36 records need 18 English.
    int english = 0;
    QStringList all;
    for (int r = 0; r < store.recordCount(); ++r) {
        const QByteArray name = recordLine(store, r, FieldName);
        EXPECT_TRUE(store.isOwn(r)) << name.constData();
        english += recordLine(store, r, FieldLanguage) == "English";
        byDimension[recordLine(store, r, FieldDimension)].insert(name);
        all.append(QString::fromUtf8(name));
    }
    EXPECT_EQ(english * 2, store.recordCount());
    auto *box = t.find<QComboBox>(QLatin1String(kCatalogue.box));
    ASSERT_EQ(box->count(), 7);
    EXPECT_EQ(box->itemText(6), QStringLiteral("All recipes"));
    // Box positions 0 to 5 list dimension position + 1; position 2, for example, lists records
    // filed under "3". Each must list exactly the names filed there, at least three of them, with
    // the value checklist visible.
    for (int position = 0; position < 6; ++position) {
        SCOPED_TRACE(position);
        const QSet<QByteArray> filed = byDimension.value(QByteArray::number(position + 1));
        EXPECT_GE(filed.size(), 3) << "every dimension has starter recipes";
        choose(box, position);
        QSet<QByteArray> shown;
        for (const QString &name : listed(t, kCatalogue.list))
            shown.insert(name.toUtf8());
        EXPECT_EQ(shown, filed);
        EXPECT_TRUE(t.find<QListWidget>(QLatin1String(kCatalogue.checkList))->isVisible());
    }
    // "All recipes": every one, in name order, the value list out of the way.
    choose(box, 6);
    const QStringList shownAll = listed(t, kCatalogue.list);
    EXPECT_EQ(shownAll.size(), all.size());
    EXPECT_EQ(QSet<QString>(shownAll.cbegin(), shownAll.cend()), QSet<QString>(all.cbegin(), all.cend()));
    EXPECT_FALSE(t.find<QListWidget>(QLatin1String(kCatalogue.checkList))->isVisible());
    // The count text for all of them reads, for example, "36 Recipes". The filter "soup" must then
    // narrow the list to a single starter.
    EXPECT_EQ(countText(t, kCatalogue.statusBar), QStringLiteral("%1 Recipes").arg(all.size()));
    t.find<QLineEdit>(QStringLiteral("FilterEdit1"))->setText(QStringLiteral("soup"));
    EXPECT_EQ(listed(t, kCatalogue.list), QStringList{QStringLiteral("Creamy Leek and Potato Soup")});
    auto *own = t.find<QComboBox>(QLatin1String(kOwn.box));
    // The own box has 8 entries. Entry 7 lists every record, and entry 6 stays empty because no
    // favourites file was written.
    ASSERT_EQ(own->count(), 8) << "six dimensions, the favourites, all recipes";
    choose(own, 7);
    EXPECT_EQ(listed(t, kOwn.list).size(), all.size());
    choose(own, 6);
    EXPECT_TRUE(listed(t, kOwn.list).isEmpty()) << "the favourites entry is still the favourites";

    // Deleted like any recipe, the last one brings the welcome back.
    choose(box, 6);
    t.find<QLineEdit>(QStringLiteral("FilterEdit1"))->clear();
    auto &catalogue = *t.find<CatalogueTab>(QStringLiteral("TntTabSheet1"));
    // Clicks the delete button until the catalogue lists nothing. The store must then be empty and
    // the first welcome back.
    while (!catalogue.listedNames().isEmpty())
        clickButton(t, kCatalogue.deleteButton);
    EXPECT_EQ(store.recordCount(), 0);
    EXPECT_TRUE(welcomeShown(t, "WelcomePanel1"));
}

TEST(FirstHour, StarterRecipesReadRightForTheScalerAndTheShoppingList)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    clickButton(t, "AddStarterRecipesButton1");
    const RecipeStore &store = t.program().context().store;
    ASSERT_GT(store.recordCount(), 0);
    int sectioned = 0;
    for (int r = 0; r < store.recordCount(); ++r) {
        const QByteArray name = recordLine(store, r, FieldName);
        SCOPED_TRACE(name.constData());
        // Any language field other than "German" is read as English.
        const Language language =
            recordLine(store, r, FieldLanguage) == "German" ? Language::German : Language::English;
        const QString ingredients = QString::fromUtf8(*store.readIngredients(name));
        const QString preparation = QString::fromUtf8(store.preparationOf(r));
        // Preparation is split on CRLF, and at least one line must read as servings or yield and
        // one as a time.
        const QStringList steps = preparation.split(QStringLiteral("\r\n"));
        EXPECT_TRUE(std::any_of(steps.cbegin(), steps.cend(), [](const QString &line) {
            return servingsOf(line);
        })) << "a servings or yield line";
        EXPECT_TRUE(std::any_of(steps.cbegin(), steps.cend(), [](const QString &line) {
            return timeOf(line);
        })) << "the times";
        const QStringList lines = ingredients.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_GE(lines.size(), 4);
        int amounts = 0;
        for (const QString &line : lines) {
            const IngredientLine read = parseIngredientLine(line, language);
            // Text lines are allowed only as group headings ending in ':'. Every other line must
            // parse as an ingredient: with a quantity, scaling by 2 must change it, and without
            // one it must be a "to taste" line.
            if (read.kind == IngredientLine::Kind::Text) {
                EXPECT_TRUE(line.endsWith(QLatin1Char(':')))
                    << "only group headings are text: " << line.toStdString();
                continue;
            }
            EXPECT_EQ(read.kind, IngredientLine::Kind::Ingredient) << line.toStdString();
            if (read.quantity) {
                ++amounts;
                EXPECT_NE(scaledLine(read, 2), line) << line.toStdString();
            } else {
                EXPECT_TRUE(isToTaste(line))
                    << "an amount or a deliberate \"to taste\": " << line.toStdString();
            }
        }
        // Twice the recipe on the list merges into one line an item (and unit), with twice the amount.
        const QString twice = ingredients + QStringLiteral("\r\n") + ingredients;
        // Merges two copies of the ingredients with the language's wording.
        const QString merged = mergeShoppingList(twice, mergeWording(language), language);
        // Counts ingredient lines, splitting on LF or CRLF so that the merged text and the stored
        // text are measured alike.
        const auto ingredientLines = [language](const QString &text) {
            QStringList found;
            for (const QString &line :
                 text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts))
                if (parseIngredientLine(line, language).kind == IngredientLine::Kind::Ingredient)
                    found.append(line);
            return found;
        };
        // Merging must never add ingredient lines. The last line, doubled, must appear in the
        // merged text unless it has no quantity.
        EXPECT_LE(ingredientLines(merged).size(), ingredientLines(ingredients).size())
            << merged.toStdString();
        EXPECT_TRUE(merged.contains(scaledLine(parseIngredientLine(lines.last(), language), 2)) ||
                    !parseIngredientLine(lines.last(), language).quantity)
            << merged.toStdString();
        EXPECT_GE(amounts, 2);
        // Counts recipes whose preparation has a "Filling:" or "Teig:" heading on a line of its
        // own. At least two are needed over all the starters.
        sectioned += preparation.contains(QLatin1String("\r\nFilling:\r\n")) ||
                     preparation.contains(QLatin1String("\r\nTeig:\r\n"));
    }
    EXPECT_GE(sectioned, 2) << "steps under their section headings";
}

// Saved with values of any dimension, the recipe is in sight on "Eigene Rezepte" at once.
TEST(FirstHour, ASavedRecipeIsSelectedAndShownWhateverItsDimension)
{
    TempDataDir dir;
    writeStore(dir, {{.name = "Alt", .dimension = "1", .own = true}});
    TestProgram t(dir.path());
    auto *ownBox = t.find<QComboBox>(QLatin1String(kOwn.box));
    for (int dimension = 0; dimension < 6; ++dimension) {
        SCOPED_TRACE(dimension);
        choose(ownBox, 0); // "Course", every value ticked
        showPage(t, 3);
        // Each pass saves a new name, "Neu 0" to "Neu 5", in the next dimension, with item 1 of
        // TntCheckListBox3 ticked and "2 eggs" as ingredients.
        const QString name = QStringLiteral("Neu %1").arg(dimension);
        t.find<QLineEdit>(QStringLiteral("TntEdit1"))->setText(name);
        choose(t.find<QComboBox>(QStringLiteral("TntComboBox2")), dimension);
        t.find<QListWidget>(QStringLiteral("TntCheckListBox3"))->item(1)->setCheckState(Qt::Checked);
        t.find<QPlainTextEdit>(QStringLiteral("TntMemo1"))->setPlainText(QStringLiteral("2 eggs"));
        clickButton(t, "TntBitBtn1");
        ASSERT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
        // After saving, page 1 is current, the new name is selected and shown, and the status
        // reads, for example, Saved "Neu 0".
        EXPECT_EQ(t.main().pageControl()->currentIndex(), 1);
        EXPECT_EQ(selectedEntry(t, kOwn.list), name);
        EXPECT_EQ(shownName(dir), name.toUtf8());
        EXPECT_EQ(statusMessage(t, kOwn.statusBar), QStringLiteral("Saved \"%1\"").arg(name));
        // The box was reset to entry 0 first. Only dimension 0 is listed there, so every other
        // dimension must switch the box to entry 7.
        EXPECT_EQ(ownBox->currentIndex(), dimension == 0 ? 0 : 7) << "\"All recipes\" only when needed";
    }
    // After switching to German, the save message and entry 7 of the box are German.
    chooseLanguage(t, "German");
    showPage(t, 3);
    t.find<QLineEdit>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("Käsebrot"));
    clickButton(t, "TntBitBtn1");
    EXPECT_EQ(statusMessage(t, kOwn.statusBar), QStringLiteral("„Käsebrot“ gespeichert"));
    EXPECT_EQ(ownBox->itemText(7), QStringLiteral("Alle Rezepte"));
}

TEST(FirstHour, SearchResultsSayWhatTheyAreAndEscBringsTheCategoryBack)
{
    TempDataDir dir;
    // "zwiebel" occurs in the ingredients of Zwiebelkuchen and Gulasch only, as "Zwiebeln", so the
    // two hits show that the search ignores case.
    writeStore(dir, {{.name = "Zwiebelkuchen", .ingredients = "3 Zwiebeln"},
                     {.name = "Gulasch", .ingredients = "1 kg Rind\r\n2 Zwiebeln"},
                     {.name = "Apfelmus", .ingredients = "1 kg Äpfel"},
                     {.name = "Birnen", .ingredients = "4 Birnen"}});
    TestProgram t(dir.path());
    struct Case {
        const char *language, *label;
    } cases[] = {{"English", "2 hits for \"zwiebel\" – Esc shows the category again"},
                 {"German", "2 Treffer für „zwiebel“ – Esc zeigt wieder die Kategorie"}};
    SearchWindow &search = t.program().searchDialog();
    auto *values = t.find<QListWidget>(QLatin1String(kCatalogue.checkList));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        chooseLanguage(t, c.language);
        showPage(t, 0);
        values->item(0)->setCheckState(Qt::Unchecked); // a place of the user's own, not the default
        // Entry 2 is clicked, and the listing, the selection and the ticks are kept so they can be
        // compared after Esc.
        clickEntry(t, kCatalogue.list, 2);
        const QStringList category = listed(t, kCatalogue.list);
        const QString chosen = selectedEntry(t, kCatalogue.list);
        const QList<bool> marks = ticks(t, kCatalogue.checkList);
        ASSERT_EQ(category.size(), 4);

        search.findChild<QLineEdit *>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("zwiebel"));
        search.findChildren<QRadioButton *>().at(1)->setChecked(true); // in the ingredients
        search.search();
        // Hits are listed in name order, Gulasch before Zwiebelkuchen. The first is selected and
        // shown, the status names the count of 2, and the checklist is disabled.
        EXPECT_EQ(listed(t, kCatalogue.list),
                  (QStringList{QStringLiteral("Gulasch"), QStringLiteral("Zwiebelkuchen")}));
        EXPECT_EQ(selectedEntry(t, kCatalogue.list), QStringLiteral("Gulasch")) << "the first hit is shown";
        EXPECT_EQ(shownName(dir), "Gulasch");
        EXPECT_EQ(statusMessage(t, kCatalogue.statusBar), QString::fromUtf8(c.label));
        EXPECT_FALSE(values->isEnabled()) << "the ticks do not choose what is listed";

        // Esc on the list must restore the listing, the selection and the ticks exactly, enable
        // the checklist again and clear the status.
        QTest::keyClick(t.find<QListView>(QLatin1String(kCatalogue.list)), Qt::Key_Escape);
        EXPECT_EQ(listed(t, kCatalogue.list), category);
        EXPECT_EQ(selectedEntry(t, kCatalogue.list), chosen);
        EXPECT_EQ(ticks(t, kCatalogue.checkList), marks);
        EXPECT_TRUE(values->isEnabled());
        EXPECT_TRUE(statusMessage(t, kCatalogue.statusBar).isEmpty());

        // Choosing a dimension leaves the hits too.
        search.search();
        // Index 3 must replace the hits with a category of 4 entries and an empty status.
        choose(t.find<QComboBox>(QLatin1String(kCatalogue.box)), 3);
        EXPECT_EQ(listed(t, kCatalogue.list).size(), 4);
        EXPECT_TRUE(statusMessage(t, kCatalogue.statusBar).isEmpty());
    }
}

// Pictures of each of these, English and German, light and dark, for a person to look at:
// SAFFIN_SCREENSHOTS=<folder> writes them there; without it the test has nothing to do.
TEST(FirstHour, Screenshots)
{
    const QString folder = qEnvironmentVariable("SAFFIN_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "SAFFIN_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    // Four passes, one per language and light/dark. The optional holds the dark palette for the
    // whole pass and holds nothing for light.
    for (const char *language : {"English", "German"})
        for (const bool dark : {false, true}) {
            std::optional<ApplicationPalette> palette;
            if (dark)
                palette.emplace(darkPalette());
            const QString suffix =
                QStringLiteral("-%1-%2.png").arg(QLatin1String(language), dark ? "dark" : "light");
            // Processes pending events before grabbing, so the picture shows the latest state. It
            // saves to what + suffix, for example "welcome-German-dark.png".
            auto shoot = [&](TestProgram &t, const char *what) {
                QApplication::processEvents();
                ASSERT_TRUE(t.main().grab().save(folder + QLatin1Char('/') + QLatin1String(what) + suffix));
            };
            TempDataDir dir;
            // With serverRoot cleared there is no exchange, so pages 6 to 8 are shot in that
            // state.
            Platform platform = TestProgram::platformFor(dir.path());
            platform.serverRoot.clear();
            TestProgram t(platform);
            chooseLanguage(t, language);
            showPage(t, 0);
            shoot(t, "welcome");
            for (int page : {6, 7, 8}) {
                showPage(t, page);
                shoot(t, page == 6   ? "no-exchange-upload"
                         : page == 7 ? "no-exchange-update"
                                     : "no-exchange-community");
            }
            showPage(t, 0);
            clickButton(t, "AddStarterRecipesButton1");
            choose(t.find<QComboBox>(QLatin1String(kCatalogue.box)), 6);
            shoot(t, "starter-all-recipes");
            SearchWindow &search = t.program().searchDialog();
            search.findChild<QLineEdit *>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("zwiebel"));
            search.findChildren<QRadioButton *>().at(1)->setChecked(true);
            search.search();
            shoot(t, "search-hits");
            showPage(t, 3);
            t.find<QLineEdit>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("Linsensuppe"));
            choose(t.find<QComboBox>(QStringLiteral("TntComboBox2")), 2);
            t.find<QPlainTextEdit>(QStringLiteral("TntMemo1"))->setPlainText(QStringLiteral("250 g Linsen"));
            clickButton(t, "TntBitBtn1");
            shoot(t, "saved");
        }
}

// Every way in the welcome names leads there: the import dialog, the restore's file dialog, and a
// page or file dropped on the welcome goes into the editor as if dropped there.
TEST(FirstHour, TheWelcomesButtonsAndDropLeadWhereTheySay)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    QStringList dialogs;
    // Notes each dialog's object name and rejects the dialog, so nothing goes further.
    const auto record = [&dialogs](QDialog &dialog) {
        dialogs << dialog.objectName();
        return int(QDialog::Rejected);
    };
    // The exchange is asked from the welcome where one is set; this one does not answer.
    ASSERT_FALSE(t.find<QPushButton>(QStringLiteral("WelcomeExchangeButton1"))->isHidden());
    // The click must go to page 7, and the test waits up to 30 s for the message from the
    // exchange, which does not answer. Clearing the messages makes the later empty check cover
    // only the drop.
    clickButton(t, "WelcomeExchangeButton1");
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 7);
    EXPECT_TRUE(QTest::qWaitFor([&t] { return !t.messages.isEmpty(); }, 30000));
    t.messages.clear();
    showPage(t, 0);

    // A handler is set before each click. The import button goes to page 3 and runs ImportDialog,
    // and page 1's restore button runs RestoreFileDialog, in that order.
    t.onNextDialog(record);
    clickButton(t, "WelcomeImportButton1");
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 3);
    showPage(t, 1);
    t.onNextDialog(record);
    clickButton(t, "WelcomeRestoreButton2");
    EXPECT_EQ(dialogs, (QStringList{QStringLiteral("ImportDialog"), QStringLiteral("RestoreFileDialog")}));

    // Writes a schema.org Recipe as JSON-LD with a name, two ingredients and instructions.
    const QString file = dir.path() + QStringLiteral("/Linsen.json");
    QFile json(file);
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"@context": "https://schema.org", "@type": "Recipe", "name": "Linsen mit Spätzle",
                   "recipeIngredient": ["250 g Linsen", "1 Zwiebel"], "recipeInstructions": "Alles kochen."})");
    json.close();
    showPage(t, 0);
    auto *welcome = t.find<WelcomePanel>(QStringLiteral("WelcomePanel1"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    // The drag carrying a file URL must be accepted, and the drop follows it. The name field is
    // then awaited for up to 5 s, and the editor page must be current.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(welcome, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(welcome, &drop);
    auto *name = t.find<QLineEdit>(QStringLiteral("TntEdit1"));
    EXPECT_TRUE(QTest::qWaitFor([name] { return !name->text().isEmpty(); }, 5000));
    EXPECT_EQ(name->text(), QStringLiteral("Linsen mit Spätzle"));
    EXPECT_EQ(t.main().pageControl()->currentIndex(), 3);
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();

    // A second program without serverRoot must hide the exchange button.
    TempDataDir none;
    Platform withoutExchange = TestProgram::platformFor(none.path());
    withoutExchange.serverRoot.clear();
    TestProgram fresh(withoutExchange);
    EXPECT_TRUE(fresh.find<QPushButton>(QStringLiteral("WelcomeExchangeButton1"))->isHidden())
        << "no exchange, nothing to ask";
}
