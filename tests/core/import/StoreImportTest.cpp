/*
 * Imports recipes into a RecipeStore kept in a fresh temporary folder for each test, through
 * importRecipes, prepareImport and freeRecipeName, and checks the records, pictures, categories
 * and languages that result. Recipes come from saved pages, from .mmf text or are built by hand.
 * Each import gets an ImportContext with the CategoryMatcher, the language to fall back on and an
 * optional picture fetcher. importRecipes returns an ImportOutcome of added names, warnings,
 * failures and whether it was cancelled. Its progress callback, called between recipes, is also
 * where a test changes the store during an import.
 */
#include "core/import/StoreImport.h"
#include "core/common/FileIO.h"
#include "core/import/HtmlPage.h"
#include "core/import/MealMaster.h"
#include "core/pictures/JpegCodec.h"
#include "tests/support/InterchangeSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class StoreImportTest : public ::testing::Test {
protected:
    // The index, the data file and the deleted names are all loaded before any test body touches
    // the store.
    StoreImportTest()
        : m_matcher(CategoryMatcher::fromFolder(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"))),
          m_store(m_dir.path() + QLatin1Char('/'))
    {
        m_store.loadIndex();
        m_store.openData();
        m_store.loadDeletedNames();
    }

    // Without a fetcher, pictures named only by an address are left out; German is used when a
    // recipe's own language cannot be told.
    ImportContext context(PictureFetcher fetch = {})
    {
        return ImportContext{m_matcher, QStringLiteral("German"), std::move(fetch)};
    }

    // Reads an HTML fixture with a 1 MiB limit and a blog base address; value(0) gives a default
    // recipe when the page yields none.
    ImportedRecipe fromPage(const QString &name)
    {
        const ImportBatch batch = readHtmlPage(
            fixture(name), 1 << 20, HtmlSource{name, {}, QUrl(QStringLiteral("https://blog.example/"))});
        return batch.recipes.value(0);
    }

    // Index of the first record with that name, or -1 when there is none, so a test can check for
    // a missing record with ASSERT_GE(r, 0).
    int record(const char *name) const { return m_store.findFirst(name).value_or(-1); }

    // Declared before m_store because members are built in declaration order and the store's
    // constructor reads this path; m_matcher is likewise built before m_store.
    QTemporaryDir m_dir;
    CategoryMatcher m_matcher;
    RecipeStore m_store;
};

TEST_F(StoreImportTest, NamesAreMadeFreeAndTextsJoinedWithCrLf)
{
    // With Weeknight Chili already stored, the two copies from the same page take the next free
    // names, (2) and (3).
    m_store.addRecipe(
        NewRecipe{"x", "y", "Weeknight Chili", "", "1", "111111", "English", PictureFrom::Nothing, false});
    const ImportOutcome outcome = importRecipes(
        m_store, {fromPage(QStringLiteral("types-list.html")), fromPage(QStringLiteral("types-list.html"))},
        context());
    EXPECT_EQ(outcome.added, (QList<QByteArray>{"Weeknight Chili (2)", "Weeknight Chili (3)"}));
    const int r = record("Weeknight Chili (2)");
    ASSERT_GE(r, 0);
    // Fields compare as raw bytes: the own flag is the text True, and the language is English,
    // taken from the page, although the context falls back to German.
    EXPECT_EQ(m_store.line(r, FieldAuthor), QByteArrayView("Sam Cook, Lee Baker"));
    EXPECT_EQ(m_store.line(r, FieldOwn), QByteArrayView("True"));
    EXPECT_EQ(m_store.line(r, FieldLanguage), QByteArrayView("English"));
    EXPECT_EQ(m_store.ingredientsOf(r),
              QByteArray("2 cans kidney beans\r\n1 lb ground beef\r\n1 tbsp chili powder"));
    // The preparation is the detail lines, a blank line, the steps, another blank line and the
    // source address, all joined with CR LF.
    EXPECT_EQ(m_store.preparationOf(r), QByteArray("Serves 6\r\nTotal: 1 h\r\n\r\nBrown the beef.\r\nAdd "
                                                   "beans & spices.\r\nSimmer for 30 minutes.\r\n\r\n"
                                                   "Source: https://blog.example/"));
    // Without a fetcher the picture is left out, and the user is told.
    EXPECT_EQ(m_store.line(r, FieldPictureOffset), QByteArrayView("-1"));
    EXPECT_EQ(outcome.warnings.size(), 2);
}

// Words to classify, with the dimension and the string of '0'/'1' flags expected back; the
// language is kept with each case but classify is given only the words.
struct CategoryCase {
    QStringList words;
    QString language;
    const char *dimension, *categories;
};

TEST_F(StoreImportTest, CategoryFromTheLabelsOfTheRecipesLanguageAndEnglish)
{
    // Case does not matter (italian, NACHSPEISE), German labels match for an English recipe, and
    // no words at all give dimension 1 with every flag set.
    const CategoryCase cases[] = {
        {{QStringLiteral("italian"), QStringLiteral("Mexican"), QStringLiteral("Soup")},
         QStringLiteral("English"),
         "4",
         "010000000001000000000"},
        {{QStringLiteral("Soup"), QStringLiteral("Italian")}, QStringLiteral("English"), "1", "010000"},
        {{QStringLiteral("NACHSPEISE"), QStringLiteral("Dessert")}, QStringLiteral("German"), "1", "000010"},
        // Every shipped language's labels count, whatever the recipe's language.
        {{QStringLiteral("Nachspeise")}, QStringLiteral("English"), "1", "000010"},
        {{QStringLiteral("Vegan"), QStringLiteral("Vegetarisch"), QStringLiteral("Brot")},
         QStringLiteral("German"),
         "6",
         "00000000000100000000110"},
        {{}, QStringLiteral("German"), "1", "111111"},
    };
    for (const CategoryCase &c : cases) {
        const CategoryMatcher::Category category = m_matcher.classify(c.words);
        EXPECT_EQ(category.dimension, QByteArray(c.dimension))
            << c.words.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(category.categories, QByteArray(c.categories))
            << c.words.join(QLatin1Char(',')).toStdString();
    }
}

TEST_F(StoreImportTest, LanguageFromTheDeclaredCodeElseTheInterfaces)
{
    // Region suffixes written with - or _ and a full language name resolve; fr, an empty code and
    // an unknown code give an empty name.
    const std::pair<const char *, const char *> cases[] = {
        {"de", "German"}, {"de-DE", "German"}, {"en_GB", "English"}, {"english", "English"}, {"fr", ""},
        {"", ""},         {"xx-YY", ""}};
    for (const auto &[code, name] : cases)
        EXPECT_EQ(m_matcher.languageFor(QString::fromLatin1(code)), QString::fromLatin1(name)) << code;
    ImportedRecipe recipe;
    recipe.name = QStringLiteral("Crêpes");
    recipe.language = QStringLiteral("fr");
    // fr finds no language, so the recipe takes the context's German.
    EXPECT_EQ(prepareImport(m_store, recipe, context()).recipe.language, QByteArray("German"));
}

TEST_F(StoreImportTest, PicturesKeptScaledFetchedOrLeftOut)
{
    // The small JPEG is expected back byte for byte; the large one, and the same bytes when
    // fetched, come back at 300x200, half on each side.
    const QByteArray small = jpegPicture(120, 90), large = jpegPicture(600, 400);
    // A 50x100 transparent PNG, which the check below expects stored as a JPEG of 150x300.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(50, 100, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        image.save(&buffer, "PNG");
    }
    QList<ImportedRecipe> recipes(5);
    const char *names[] = {"Small", "Large", "Png", "Fetched", "Unreachable"};
    for (int i = 0; i < 5; ++i)
        recipes[i].name = QString::fromLatin1(names[i]);
    recipes[0].pictureBytes = small;
    recipes[1].pictureBytes = large;
    recipes[2].pictureBytes = png;
    recipes[3].pictureAddress = QStringLiteral("https://img.example/ok.jpg");
    recipes[4].pictureAddress = QStringLiteral("https://img.example/gone.jpg");
    QStringList asked;
    const ImportOutcome outcome =
        importRecipes(m_store, recipes, context([&](const QString &address, const ImportedRecipe &) {
                          asked.append(address);
                          if (address.endsWith(QLatin1String("gone.jpg")))
                              throw Error(QStringLiteral("HTTP 404"));
                          return large;
                      }));
    EXPECT_EQ(outcome.added.size(), 5);
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(m_store.pictureOf(record("Small")).value(), small);
    for (const char *name : {"Large", "Fetched"})
        EXPECT_EQ(decodeJpeg(m_store.pictureOf(record(name)).value()).size(), QSize(300, 200)) << name;
    EXPECT_EQ(decodeJpeg(m_store.pictureOf(record("Png")).value()).size(), QSize(150, 300));
    // The failed fetch still adds the recipe, without a picture, and its error text becomes the
    // only warning.
    EXPECT_FALSE(m_store.pictureOf(record("Unreachable")).has_value());
    ASSERT_EQ(outcome.warnings.size(), 1);
    EXPECT_TRUE(outcome.warnings[0].contains(QStringLiteral("HTTP 404")));
}

TEST_F(StoreImportTest, AFailureInTheMiddleKeepsTheOthersAndCancelStops)
{
    QList<ImportedRecipe> recipes(3);
    for (int i = 0; i < 3; ++i)
        recipes[i].name = QStringLiteral("Recipe %1").arg(i);
    recipes[1].pictureBytes = jpegPicture(10, 10);
    // "temp2.jpg" cannot be written when a folder has its name: only the recipe with a picture fails.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("temp2.jpg")));
    const qint64 before = QFileInfo(m_dir.filePath(QStringLiteral("Rezepte.dat"))).size();
    ImportOutcome outcome = importRecipes(m_store, recipes, context());
    // Recipe 1 fails, yet the recipes before and after it are still added, and the failure starts
    // with its name.
    EXPECT_EQ(outcome.added, (QList<QByteArray>{"Recipe 0", "Recipe 2"}));
    ASSERT_EQ(outcome.failures.size(), 1);
    EXPECT_TRUE(outcome.failures[0].startsWith(QStringLiteral("Recipe 1: ")));
    EXPECT_EQ(m_store.recordCount(), 2);
    EXPECT_EQ(QFileInfo(m_dir.filePath(QStringLiteral("Rezepte.dat"))).size(), before); // empty texts only

    // The callback returns false once one recipe is done, so only the first comes in, named Recipe
    // 0 (2) because Recipe 0 is already stored.
    outcome = importRecipes(m_store, recipes, context(), [](int done, int) { return done < 1; });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.added, QList<QByteArray>{"Recipe 0 (2)"});
}

// Many recipes of one title take the first free numbers in turn, as one import at a time would; a
// number freed half-way (a recipe deleted between two of them) is taken again first.
TEST_F(StoreImportTest, ManyRecipesOfOneTitleTakeTheFirstFreeNumbers)
{
    // These stored names take numbers 3 and 5 of Suppe and number 2 of Suppe (2), so both titles
    // must skip them.
    for (const char *name : {"Suppe", "Suppe (3)", "Suppe (5)", "Suppe (2) (2)"})
        m_store.addRecipe(NewRecipe{"", "", name, "", "1", "000000", "German", PictureFrom::Nothing, false});
    QList<ImportedRecipe> recipes(300);
    for (qsizetype i = 0; i < recipes.size(); ++i)
        recipes[i].name = i % 5 == 4 ? QStringLiteral("Suppe (2)") : QStringLiteral(" Suppe ");
    // When 150 recipes are done, Suppe (4) is deleted, freeing a number below every number still
    // unused.
    const ImportOutcome outcome = importRecipes(m_store, recipes, context(), [this](int done, int) {
        if (done == 150)
            m_store.deleteRecipe("Suppe (4)");
        return true;
    });
    ASSERT_EQ(outcome.added.size(), recipes.size());
    // "Suppe" gets 2, 4, 6, 7, ...; the deleted "Suppe (4)" comes back as the 151st name.
    QList<QByteArray> expected;
    // Rebuilds the expected names: next walks 2, 4, 6, 7, ..., skipping the stored 3 and 5;
    // nextOfTwo starts at 3 because Suppe (2) (2) exists; index 150 takes the freed 4 without
    // moving next. Indexes 0 to 4 give Suppe (2), (4), (6), (7) and Suppe (2) (3).
    int next = 2, nextOfTwo = 3;
    for (qsizetype i = 0; i < recipes.size(); ++i) {
        if (i == 150) {
            expected.append("Suppe (4)");
            continue;
        }
        if (i % 5 == 4) {
            expected.append("Suppe (2) (" + QByteArray::number(nextOfTwo++) + ')');
            continue;
        }
        while (next == 3 || next == 5)
            ++next;
        expected.append(next == 1 ? "Suppe" : "Suppe (" + QByteArray::number(next) + ')');
        ++next;
    }
    EXPECT_EQ(outcome.added, expected);
    // After the import, the first free number is the one next stopped at.
    EXPECT_EQ(freeRecipeName(m_store, QStringLiteral("Suppe")), "Suppe (" + QByteArray::number(next) + ')');
}

TEST_F(StoreImportTest, MealMasterIntoTheStoreWithCategories)
{
    const ImportBatch batch =
        readMealMaster(fixture(QStringLiteral("mmmmm.mmf")), 1 << 20, QStringLiteral("mmmmm.mmf"));
    const ImportOutcome outcome = importRecipes(m_store, batch.recipes, context());
    ASSERT_EQ(outcome.added.size(), 2);
    const int pie = record("Grandma's Apple Pie");
    // The pie lands in dimension 1 with one flag set, and the spätzle below lands in the same
    // dimension with a different flag.
    EXPECT_EQ(m_store.line(pie, FieldDimension), QByteArrayView("1"));
    EXPECT_EQ(m_store.line(pie, FieldCategories), QByteArrayView("000010"));
    EXPECT_EQ(m_store.line(pie, FieldLanguage), QByteArrayView("English")); // told by its text
    const int spaetzle = record("Käsespätzle");
    EXPECT_EQ(m_store.line(spaetzle, FieldDimension), QByteArrayView("1"));
    EXPECT_EQ(m_store.line(spaetzle, FieldCategories), QByteArrayView("001000"));
}

// A German MealMaster recipe: its unit codes come in as units of its language, its "Categories:"
// line files it as a page's categories would, and its text tells its language.
TEST_F(StoreImportTest, AGermanMealMasterRecipeReadsAsGerman)
{
    const QByteArray file = "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\n"
                            "      Title: Schwäbischer Zwiebelkuchen\r\n"
                            " Categories: Deutsch\r\n"
                            "   Servings: 8\r\n\r\n"
                            "      1 kg Zwiebeln; in Ringe geschnitten\r\n"
                            "      2 tb Butter\r\n"
                            "      1 pn Salz\r\n"
                            "      1 c  Sahne\r\n\r\n"
                            "  Die Zwiebeln in der Butter glasig dünsten, mit Salz und Sahne mischen und "
                            "auf den Teig geben. Bei 200 Grad etwa 40 Minuten backen.\r\n"
                            "MMMMM\r\n";
    // The codes tb, pn and c become EL, Prise and Tasse, and the semicolon before a note becomes a
    // comma.
    const ImportBatch batch = readMealMaster(file, 1 << 20, QStringLiteral("zwiebelkuchen.mmf"));
    ASSERT_EQ(batch.recipes.size(), 1);
    EXPECT_EQ(
        batch.recipes[0].ingredients,
        (QStringList{QStringLiteral("1 kg Zwiebeln, in Ringe geschnitten"), QStringLiteral("2 EL Butter"),
                     QStringLiteral("1 Prise Salz"), QStringLiteral("1 Tasse Sahne")}));
    const ImportOutcome outcome =
        importRecipes(m_store, batch.recipes, ImportContext{m_matcher, QStringLiteral("English"), {}});
    ASSERT_EQ(outcome.added.size(), 1);
    const int cake = record("Schwäbischer Zwiebelkuchen");
    EXPECT_EQ(m_store.line(cake, FieldLanguage), QByteArrayView("German"));
    // The single category Deutsch gives dimension 4 with only its first flag set.
    EXPECT_EQ(m_store.line(cake, FieldDimension), QByteArrayView("4"));
    EXPECT_EQ(m_store.line(cake, FieldCategories), QByteArrayView("100000000000000000000"));
}

} // namespace
