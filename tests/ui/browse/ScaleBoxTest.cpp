/*
 * Tests the scale box on the catalogue tab and on the own-recipe tab. The tests check the factors
 * the box offers and how a chosen or typed factor rewrites the quantities in the written
 * Rezept.htm page. They also check that showing another recipe puts the factor back to one, that
 * input which is no factor is ignored, and that the shopping list and print use the scaled lines.
 * The last test covers the serving entries added for a recipe with a servings line. Each test
 * starts a TestProgram on a fresh data directory and drives its widgets by object name, mostly
 * once per entry of kScaleTabs.
 */
#include "tests/support/BrowseFixture.h"
#include "ui/browse/RecipeBrowserTab.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pairs a tab's names with the object names of its scale box and its shopping-list button, so that
// one loop body covers both tabs.
struct ScaleTab {
    const TabNames *tab;
    const char *scaleBox;
    const char *shoppingButton;
};
const ScaleTab kScaleTabs[] = {{&kCatalogue, "ScaleBox1", "TntToolButton3"},
                               {&kOwn, "ScaleBox2", "TntToolButton9"}};

// Lines separated by CRLF: a servings line, a plain quantity, a mixed fraction, a range and a line
// with no number. The tests trace each of them through scaling; at factor 2 they become 8
// Personen, 1 kg (1000 g), 3 EL, 4-6 and an unchanged "Salz".
const QByteArray kGulasch =
    "Für 4 Personen\r\n500 g Rindfleisch\r\n1½ EL Paprikapulver\r\n2-3 Zwiebeln\r\nSalz";

// Dimension 2 lists "Brot" first, then "Gulasch", on both tabs.
void writeRecipes(const TempDataDir &dir)
{
    writeStore(
        dir,
        {
            {.name = "Gulasch",
             .dimension = "2",
             .own = true,
             .ingredients = kGulasch,
             .preparation = "Alles anbraten.",
             .language = "German"},
            {.name = "Brot", .dimension = "2", .own = true, .ingredients = "1 kg Mehl", .language = "German"},
        });
}

// Shows the recipe on the tab, as the user does by clicking it.
void showRecipe(TestProgram &t, const TabNames &tab, const QString &name)
{
    showPage(t, tab.pageIndex);
    // Entry 1 of the tab's box brings up the list that holds both recipes. The recipe is then
    // clicked by name, so its position in that list does not matter.
    choose(t.find<QComboBox>(tab.box), 1);
    clickEntry(t, tab.list, int(listed(t, tab.list).indexOf(name)));
}

void typeFactor(QComboBox *box, const QString &text)
{
    // Selecting everything first makes the typed text replace the current entry instead of being
    // appended to it. Return then commits the text.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), text);
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
}

QString page(const TempDataDir &dir)
{
    // The file is read again on each call, so the result reflects the most recent rewrite of the
    // page.
    return QString::fromUtf8(dir.read("Rezept.htm"));
}

} // namespace

TEST(ScaleBox, OffersTheUsualFactorsAndStartsAtOne)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    for (const ScaleTab &s : kScaleTabs) {
        auto *box = t.find<QComboBox>(s.scaleBox);
        ASSERT_NE(box, nullptr) << s.scaleBox;
        EXPECT_TRUE(box->isEditable());
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        // These indices are used below: 0 is "½", 1 is "1" and 3 is "2".
        EXPECT_EQ(items, QStringList({"½", "1", "1½", "2", "3", "4"}));
        EXPECT_EQ(box->currentText(), "1");
        EXPECT_FALSE(box->toolTip().isEmpty());
    }
}

TEST(ScaleBox, ScalesThePageAndFactorOneGivesTheSamePageAgain)
{
    TempDataDir dir;
    writeRecipes(dir);
    TestProgram t(dir.path());
    for (const ScaleTab &s : kScaleTabs) {
        SCOPED_TRACE(s.scaleBox);
        showRecipe(t, *s.tab, "Gulasch");
        // The page as written at factor 1 is kept here, to compare byte for byte once the factor
        // is set back to 1.
        const QByteArray asWritten = dir.read("Rezept.htm");
        ASSERT_TRUE(asWritten.contains("500 g Rindfleisch"));
        auto *box = t.find<QComboBox>(s.scaleBox);

        choose(box, 3); // 2
        EXPECT_TRUE(page(dir).contains("Quantities for 2 times the recipe")) << page(dir).toStdString();
        for (const char *line : {"Für 8 Personen<br>", "1 kg Rindfleisch<br>", "3 EL Paprikapulver<br>",
                                 "4-6 Zwiebeln<br>", "Salz<br>"})
            EXPECT_TRUE(page(dir).contains(QString::fromUtf8(line))) << line;
        // Scaling rewrites the same file in place, so the view still points at Rezept.htm.
        EXPECT_EQ(t.view(s.tab->view)->current(), dir.file("Rezept.htm"));

        // A decimal comma is accepted. At 1.5, 4 gives 6, 500 g gives 750 g, 1½ gives 2¼ and the
        // range 2-3 gives 3-4½.
        typeFactor(box, "1,5");
        for (const char *line :
             {"Für 6 Personen<br>", "750 g Rindfleisch<br>", "2¼ EL Paprikapulver<br>", "3-4½ Zwiebeln<br>"})
            EXPECT_TRUE(page(dir).contains(QString::fromUtf8(line))) << line;

        choose(box, 1);
        EXPECT_EQ(dir.read("Rezept.htm"), asWritten);
    }
    // Nothing was reported on either tab.
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(ScaleBox, AnotherRecipeBringsTheFactorBackToOne)
{
    TempDataDir dir;
    writeRecipes(dir);
    TestProgram t(dir.path());
    for (const ScaleTab &s : kScaleTabs) {
        SCOPED_TRACE(s.scaleBox);
        showRecipe(t, *s.tab, "Gulasch");
        auto *box = t.find<QComboBox>(s.scaleBox);
        choose(box, 0); // ½
        EXPECT_TRUE(page(dir).contains("250 g Rindfleisch"));

        // Showing Brot resets the factor to 1. Going back to Gulasch then shows the stored
        // quantities and no "Quantities" heading.
        clickEntry(t, s.tab->list, int(listed(t, s.tab->list).indexOf("Brot")));
        EXPECT_EQ(box->currentText(), "1");
        EXPECT_TRUE(page(dir).contains("1 kg Mehl<br>"));
        clickEntry(t, s.tab->list, int(listed(t, s.tab->list).indexOf("Gulasch")));
        EXPECT_TRUE(page(dir).contains("500 g Rindfleisch<br>"));
        EXPECT_FALSE(page(dir).contains("Quantities"));
    }
}

TEST(ScaleBox, WhatIsNoFactorLeavesTheFactorInForce)
{
    TempDataDir dir;
    writeRecipes(dir);
    TestProgram t(dir.path());
    showRecipe(t, kCatalogue, "Gulasch");
    auto *box = t.find<QComboBox>("ScaleBox1");
    typeFactor(box, "3");
    const QByteArray scaled = dir.read("Rezept.htm");
    // Factor 3 turns 500 g into 1500 g, which is written as "1,5 kg" with a decimal comma.
    EXPECT_TRUE(scaled.contains("1,5 kg Rindfleisch"));
    // "drei" is not a number, "0" is a zero factor and "2-3" is a range. Each is rejected: the box
    // returns to "3" and the page is not rewritten.
    for (const QString &typed : {QStringLiteral("drei"), QStringLiteral("0"), QStringLiteral("2-3")}) {
        typeFactor(box, typed);
        EXPECT_EQ(box->currentText(), "3") << typed.toStdString();
        EXPECT_EQ(dir.read("Rezept.htm"), scaled) << typed.toStdString();
    }
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(ScaleBox, ShoppingListAndPrintTakeTheScaledIngredients)
{
    TempDataDir dir;
    writeRecipes(dir);
    TestProgram t(dir.path());
    auto *memo = t.find<QPlainTextEdit>("TntMemo3");
    for (const ScaleTab &s : kScaleTabs) {
        SCOPED_TRACE(s.scaleBox);
        memo->clear();
        showRecipe(t, *s.tab, "Gulasch");
        clickButton(t, s.shoppingButton); // factor 1: the stored lines as they are
        EXPECT_EQ(memo->toPlainText(),
                  "--------\n\nGulasch\n\n" + QString::fromUtf8(kGulasch).replace("\r\n", "\n") + "\n\n\n\n");

        memo->clear();
        choose(t.find<QComboBox>(s.scaleBox), 3);
        clickButton(t, s.shoppingButton);
        EXPECT_EQ(memo->toPlainText(),
                  QStringLiteral("--------\n\nGulasch\n\nFür 8 Personen\n1 kg Rindfleisch\n"
                                 "3 EL Paprikapulver\n4-6 Zwiebeln\nSalz\n\n\n\n"));

        // Printing adds one preview and leaves both the factor 2 and the scaled page in place.
        const int previews = t.view(s.tab->view)->previews;
        clickButton(t, s.tab->printButton);
        EXPECT_EQ(t.view(s.tab->view)->previews, previews + 1);
        EXPECT_TRUE(page(dir).contains("1 kg Rindfleisch<br>"));
        EXPECT_EQ(t.find<QComboBox>(s.scaleBox)->currentText(), "2");
    }
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST(ScaleBox, OffersServingsForARecipeWithAServingsLineAndWorksOutTheFactor)
{
    // Runs once per language, with the label text and the wording of the serving entries expected
    // for that language.
    for (const auto &[language, label, six, one, own] :
         {std::tuple{"German", "Menge:", "6 Personen", "1 Person", "4 Personen"},
          std::tuple{"English", "Amount:", "6 servings", "1 serving", "4 servings"}}) {
        SCOPED_TRACE(language);
        TempDataDir dir;
        writeRecipes(dir);
        // Lang.ini is written before the program is built, so the language is in force from
        // start-up.
        dir.write("Lang.ini", QByteArray(language) + "\r\n");
        TestProgram t(dir.path());
        for (const ScaleTab &s : kScaleTabs) {
            SCOPED_TRACE(s.scaleBox);
            EXPECT_EQ(t.find<QLabel>(QLatin1String(s.scaleBox) + "Label")->text(), QString::fromUtf8(label));
            auto *box = t.find<QComboBox>(s.scaleBox);
            showRecipe(t, *s.tab, "Gulasch");
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items.append(box->itemText(i));
            EXPECT_EQ(items.mid(0, 6), QStringList({"½", "1", "1½", "2", "3", "4"}))
                << "the factors stay first";
            // The serving entries follow the six factors, starting with one serving at index 6.
            EXPECT_EQ(items.value(6), QString::fromUtf8(one));
            const int sixAt = int(items.indexOf(QString::fromUtf8(six)));
            ASSERT_GT(sixAt, 6);
            // A recipe with a servings line opens at its own count, 4, which is factor 1, so the
            // page is unscaled.
            EXPECT_EQ(box->currentText(), QString::fromUtf8(own)) << "the recipe's own servings first";
            EXPECT_TRUE(page(dir).contains("500 g Rindfleisch<br>"));

            // Six servings for a recipe written for 4 gives factor 1.5, so 500 g becomes 750 g.
            choose(box, sixAt); // 6 for 4: one and a half times
            EXPECT_TRUE(page(dir).contains("Für 6 Personen<br>")) << page(dir).toStdString();
            EXPECT_TRUE(page(dir).contains("750 g Rindfleisch<br>"));
            // "2 people" is taken as two servings in both language runs. Two for four gives ½, so
            // 500 g becomes 250 g.
            typeFactor(box, "2 people");
            EXPECT_TRUE(page(dir).contains("250 g Rindfleisch<br>"));

            clickEntry(t, s.tab->list, int(listed(t, s.tab->list).indexOf("Brot")));
            // Brot has no servings line, so the box holds the six factors only.
            EXPECT_EQ(box->count(), 6) << "no servings line: the factors only";
            EXPECT_EQ(box->currentText(), "1");
            typeFactor(box, "6 Personen");
            EXPECT_EQ(box->currentText(), "1") << "servings mean nothing without a servings line";
            EXPECT_TRUE(page(dir).contains("1 kg Mehl<br>"));
            showRecipe(t, *s.tab, "Gulasch");
            EXPECT_EQ(box->currentText(), QString::fromUtf8(own)) << "shown again: its own servings again";
        }
        EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
    }
}
