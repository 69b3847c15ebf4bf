/*
 * Tests the category helpers. BitsOverlap compares two category bit strings. FilterRecipes takes a
 * dimension text and a bit string, where "-1" accepts anything for either, plus an own-only flag,
 * and returns the names of matching recipes in the order they were added, repeats included.
 * CategoryLabel turns a dimension and a value into a line of a loaded LanguageTexts file.
 */
#include "core/store/Categories.h"
#include "core/common/LanguageTexts.h"
#include "core/store/CategoryFilter.h"
#include "tests/core/store/StoreFixture.h"

#include <gtest/gtest.h>

// The table shows that only positions where both strings hold '1' count, so other characters are
// ignored ("x1y" and "11a" meet at position 1). Positions are counted from the start over the
// shorter length, so "0001" and "001" do not meet. Empty strings never overlap.
TEST(BitsOverlap, Table)
{
    struct Case {
        const char *a, *b;
        bool overlap;
    } cases[] = {
        {"0110", "0010", true},  {"0110", "1001", false}, {"", "", false},        {"", "1", false},
        {"1", "1000000", true},  {"1000000", "1", true},  {"0001", "001", false}, {"x1y", "11a", true},
        {"2222", "2222", false}, {"0000", "0000", false}, {"1111", "1111", true}, {"0", "1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BitsOverlap(c.a, c.b), c.overlap) << c.a << " / " << c.b;
}

namespace {

// Two recipes share the name "d4-own", to show that repeated names are kept. The order of the adds
// is the order the results come back.
struct FilterStore : StoreFolder {
    FilterStore()
    {
        RecipeStore &s = open();
        auto add = [&](const char *name, const char *dimension, const char *bits, bool own) {
            NewRecipe r = sampleRecipe(name);
            r.dimension = dimension;
            r.categories = bits;
            r.own = own;
            s.addRecipe(r);
        };
        add("d4-own", "4", "100000000000000000000", true);
        add("d2", "2", "11111111", false);
        add("d4-zero", "4", "000000000000000000000", true);
        add("d4", "4", "000000000000000000001", false);
        add("d4-own", "4", "010000000000000000000", true);
        add("d0", "0", "111111", true);
    }
    QList<QByteArray> filter(const char *dimension, const char *bits, bool own = false)
    {
        return FilterRecipes(*store, dimension, bits, own);
    }
};

using Names = QList<QByteArray>;

} // namespace

TEST(FilterRecipes, OnlyTheOwnDimensionAndOverlappingBits)
{
    FilterStore f;
    // 21 ones, as long as the dimension-4 bit strings here.
    const QByteArray all4(21, '1');
    // "d4-zero" has no '1' and is left out, and "d2" is left out because its dimension text
    // differs.
    EXPECT_EQ(f.filter("4", all4), (Names{"d4-own", "d4", "d4-own"}));
    EXPECT_EQ(f.filter("2", all4), (Names{"d2"})); // the 21 bits overlap the 8 of dimension 2
    // "1" reaches only position 0, which only the first "d4-own" sets; "01" at the next line
    // reaches only the second one.
    EXPECT_EQ(f.filter("4", "1"), (Names{"d4-own"}));
    EXPECT_EQ(f.filter("4", "01"), (Names{"d4-own"}));
    EXPECT_EQ(f.filter("4", QByteArray(21, '0')), Names{});
    EXPECT_EQ(f.filter("04", all4), Names{}); // exact text, not the number
    // Bits "-1" accept every bit string, even the all-zero one of "d4-zero".
    EXPECT_EQ(f.filter("4", "-1"), (Names{"d4-own", "d4-zero", "d4", "d4-own"}));
    // Any dimension, but the bits must still overlap: "d4-zero" drops out, while "d0" with
    // "111111" stays.
    EXPECT_EQ(f.filter("-1", all4), (Names{"d4-own", "d2", "d4", "d4-own", "d0"}));
}

TEST(FilterRecipes, AnyAnyListsEverythingAndOwnOnlyKeepsDuplicates)
{
    FilterStore f;
    EXPECT_EQ(f.filter("-1", "-1"), (Names{"d4-own", "d2", "d4-zero", "d4", "d4-own", "d0"}));
    EXPECT_EQ(f.filter("-1", "-1", true), (Names{"d4-own", "d4-zero", "d4-own", "d0"}));
    EXPECT_EQ(f.filter("4", QByteArray(21, '1'), true), (Names{"d4-own", "d4-own"}));
    // Deleting by a name that two recipes share removes only one of them.
    f.store->deleteRecipe("d4-own");
    EXPECT_EQ(f.filter("-1", "-1", true), (Names{"d4-zero", "d4-own", "d0"}));
}

TEST(FilterRecipes, EmptyStore)
{
    StoreFolder f;
    EXPECT_EQ(FilterRecipes(f.open(), "-1", "-1", false), Names{});
}

TEST(CategoryLabel, IndicesFollowTheValueCounts)
{
    TempDataDir dir(false);
    QByteArray file;
    for (int i = 0; i < LanguageTexts::kCount; ++i)
        file += "t" + QByteArray::number(i) + (i == 52 ? " \xC3\xA4" : "") + "\r\n";
    dir.write("Test.txt", "\xEF\xBB\xBF" + file);
    LanguageTexts texts;
    texts.load(dir.file("Test.txt"));

    int index = 52;
    for (int d = 1; d <= 6; ++d) {
        EXPECT_EQ(CategoryLabel(texts, d, -1), "t" + QByteArray::number(46 + d - 1));
        for (int v = 1; v <= CategoryValueCounts[d - 1]; ++v, ++index)
            if (index != 52) {
                EXPECT_EQ(CategoryLabel(texts, d, v), "t" + QByteArray::number(index)) << d << "/" << v;
            }
    }
    EXPECT_EQ(index, 119); // 67 values, 52 to 118
    EXPECT_EQ(CategoryLabel(texts, 1, 1), "t52 \xC3\xA4");
    EXPECT_EQ(CategoryLabel(texts, 6, 23), "t118");

    // Dimensions outside 1 to 6, value 0, values past a dimension's count, and -2 all give an
    // empty label; only -1 stands for the dimension itself.
    for (auto [d, v] : {std::pair{0, 1}, {7, 1}, {-1, -1}, {1, 0}, {1, 7}, {6, 24}, {2, -2}, {5, 4}})
        EXPECT_EQ(CategoryLabel(texts, d, v), QByteArray()) << d << "/" << v;
}

TEST(FilterRecipes, DimensionTextsOfOtherLengths)
{
    StoreFolder f;
    RecipeStore &s = f.open();
    // Dimension texts are compared whole: "" matches only "", and "1" does not match "12".
    for (const char *dimension : {"", "12", "1", "-1"}) {
        NewRecipe r = sampleRecipe(QByteArray("dim ") + dimension);
        r.dimension = dimension;
        r.categories = "1";
        r.own = QByteArrayView(dimension) == "12";
        s.addRecipe(r);
    }
    EXPECT_EQ(FilterRecipes(s, "", "-1", false), Names{"dim "});
    EXPECT_EQ(FilterRecipes(s, "12", "1", false), Names{"dim 12"});
    EXPECT_EQ(FilterRecipes(s, "1", "1", false), Names{"dim 1"});
    EXPECT_EQ(FilterRecipes(s, "-1", "-1", true), Names{"dim 12"});
}

TEST(FilterRecipes, BitStringsLongerThanThirtyTwo)
{
    StoreFolder f;
    RecipeStore &s = f.open();
    NewRecipe r = sampleRecipe("long");
    // 35 zeros and then a '1', at position 35.
    r.categories = QByteArray(35, '0') + "1";
    s.addRecipe(r);
    r = sampleRecipe("short");
    r.categories = "0000000000000000000000000000000001"; // 34 characters, '1' at 33
    s.addRecipe(r);
    // 21 ones stop before positions 33 and 35, so neither recipe matches. 40 ones cover both.
    EXPECT_EQ(FilterRecipes(s, "4", QByteArray(21, '1'), false), Names{});
    EXPECT_EQ(FilterRecipes(s, "4", QByteArray(40, '1'), false), (Names{"long", "short"}));
    EXPECT_EQ(FilterRecipes(s, "4", QByteArray(35, '0') + "1", false), Names{"long"});
    EXPECT_EQ(FilterRecipes(s, "4", QByteArray(33, '0') + "1", false), Names{"short"});
    // A '1' at position 31 falls where both recipes hold '0'.
    EXPECT_EQ(FilterRecipes(s, "4", QByteArray(31, '0') + "1", false), Names{});
}
