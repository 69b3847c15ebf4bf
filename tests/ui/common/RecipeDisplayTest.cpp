/*
 * Tests RecipeDisplay::ShowRecipe against recording views. Each call first blanks the catalogue
 * view and writes Rezept.htm from the stored recipe and the current font. It then puts the
 * recipe's picture into temp.jpg, or removes that file for a recipe without one. Finally it sends
 * the view that belongs to the mode to the page and returns the recipe's dimension. The fixture
 * stores a plain recipe of dimension 3 and one with a handed-over picture, and reads the font
 * through a lambda so a test can change it between calls.
 */
#include "ui/common/RecipeDisplay.h"
#include "tests/core/store/StoreFixture.h"
#include "tests/support/RecordingHtmlView.h"

#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The fixed start of every page, up to where the font family is written.
const QByteArray kHead =
    "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>"
    "<body bgcolor=\"#FFFFFF\" style=\"FONT-FAMILY: ";

} // namespace

namespace {

struct DisplayFixture : StoreFolder {
    LanguageTexts texts;
    QWidget parent;
    // Three recording views under one parent, each with its own object name, so each mode's
    // navigations can be told apart.
    RecordingHtmlView catalogue{&parent, "EmbeddedWB1"}, own{&parent, "EmbeddedWB3"},
        folder{&parent, "EmbeddedWB4"};
    std::unique_ptr<RecipeDisplay> display;
    // Read anew at every call through the lambda given to setFontSource, so assigning it changes
    // the next page.
    RecipePageFont font{"Verdana", "2"};

    DisplayFixture()
    {
        texts = numberedTexts(dir);
        RecipeStore &s = open();
        NewRecipe plain = sampleRecipe("Plain", "Anna");
        plain.dimension = "3";
        s.addRecipe(plain);
        // temp2.jpg holds the 300 bytes the pictured recipe takes with HandOverFile. ShowRecipe is
        // later expected to put the same bytes into temp.jpg.
        dir.write("temp2.jpg", QByteArray(300, 'J'));
        NewRecipe pictured = sampleRecipe("Pictured", "\xC3\x96lmann");
        pictured.picture = PictureFrom::HandOverFile;
        s.addRecipe(pictured);
        display = std::make_unique<RecipeDisplay>(s, texts);
        display->setViews(&catalogue, &own, &folder);
        display->setFontSource([this] { return font; });
    }
    QString page() const { return dir.file("Rezept.htm"); }
};

} // namespace

TEST(ShowRecipe, EachModeShowsInItsViewAfterBlankingTheCatalogue)
{
    DisplayFixture f;
    EXPECT_EQ(f.display->ShowRecipe("Pictured", RecipeDisplay::CatalogueView), 4);
    // The blank page comes before the recipe page, in the same view.
    EXPECT_EQ(f.catalogue.navigations, (QStringList{"about:blank", f.page()}));
    EXPECT_EQ(f.dir.read("temp.jpg"), QByteArray(300, 'J'));
    EXPECT_EQ(f.display->shownAuthor(), "\xC3\x96lmann");
    EXPECT_EQ(f.display->shownOwnAuthor(), "");
    const NewRecipe r = sampleRecipe("Pictured");
    EXPECT_EQ(f.dir.read("Rezept.htm"), RenderRecipePage("Pictured", "\xC3\x96lmann", r.preparation, true,
                                                         r.ingredients, f.font, f.texts));

    // Changed between calls, so the next page must show the new family and size.
    f.font = {"Courier", "6"};
    EXPECT_EQ(f.display->ShowRecipe("Plain", RecipeDisplay::OwnView), 3);
    EXPECT_EQ(f.catalogue.navigations.last(), "about:blank");
    EXPECT_EQ(f.own.navigations, QStringList{f.page()});
    // The recipe without a picture removes the temp.jpg left by the earlier call.
    EXPECT_FALSE(f.dir.exists("temp.jpg"));
    EXPECT_EQ(f.display->shownAuthor(), "\xC3\x96lmann");
    EXPECT_EQ(f.display->shownOwnAuthor(), "Anna");
    const QByteArray page = f.dir.read("Rezept.htm");
    EXPECT_TRUE(page.startsWith(kHead + "Courier\">\r\n"));
    EXPECT_TRUE(page.contains("\r\n<font size=\"6\">\r\n"));
    EXPECT_FALSE(page.contains("temp.jpg"));

    EXPECT_EQ(f.display->ShowRecipe("Pictured", RecipeDisplay::FolderView), 4);
    // Four navigations: two from the first call and one blank page from each call after it.
    EXPECT_EQ(f.catalogue.navigations.size(), 4);
    EXPECT_EQ(f.folder.navigations, QStringList{f.page()});
    EXPECT_EQ(f.display->shownAuthor(), "\xC3\x96lmann");
    EXPECT_EQ(f.display->shownOwnAuthor(), "Anna");
    EXPECT_TRUE(f.dir.exists("temp.jpg"));

    EXPECT_EQ(f.display->ShowRecipe("Plain", 7), 3); // no view of its own: only the blank page
    EXPECT_EQ(f.catalogue.navigations.last(), "about:blank");
    // Still two in all: the own and folder views each got one earlier, and this call adds none.
    EXPECT_EQ(f.own.navigations.size() + f.folder.navigations.size(), 2);
}

TEST(ShowRecipe, AMissingNameDoesNothing)
{
    DisplayFixture f;
    f.dir.write("temp.jpg", "kept");
    // The store holds "Plain"; this lowercase name finds nothing.
    EXPECT_FALSE(f.display->ShowRecipe("plain", RecipeDisplay::CatalogueView));
    EXPECT_TRUE(f.catalogue.navigations.isEmpty());
    EXPECT_EQ(f.dir.read("temp.jpg"), "kept");
    EXPECT_FALSE(f.dir.exists("Rezept.htm"));
    EXPECT_EQ(f.display->shownAuthor(), "");
}

TEST(ShowRecipe, APageThatCannotBeWrittenStillGivesTheDimension)
{
    DisplayFixture f;
    QDir().mkdir(f.page()); // a folder in the page's place
    EXPECT_EQ(f.display->ShowRecipe("Plain", RecipeDisplay::OwnView), 3);
    // The catalogue is still blanked, and the dimension still comes back, though no view is sent
    // to the unwritten page.
    EXPECT_EQ(f.catalogue.navigations, QStringList{"about:blank"});
    EXPECT_TRUE(f.own.navigations.isEmpty());
    EXPECT_EQ(f.display->shownOwnAuthor(), "Anna");
}
