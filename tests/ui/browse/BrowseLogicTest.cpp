/*
 * Tests the sorted name model of the browse list and the browse texts. SortedNameModel takes names
 * as UTF-8 bytes and orders them through a NameCollation: letters compare without regard to case,
 * names equal under that rule keep their given order, and the order stays the same under the C,
 * German and British English default locales. refreshNames must reach the same list as setNames;
 * it resets the model only when names are inserted between others or fewer are given. The text
 * helpers give the recipe count, the value labels of each category position and the category bit
 * string.
 */
#include "core/common/LanguageTexts.h"
#include "core/store/Categories.h"
#include "core/store/NameCollation.h"
#include "ui/browse/BrowseTexts.h"
#include "ui/browse/SortedNameModel.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A fresh collation and model on each call, so earlier sorting cannot change the result.
QList<QByteArray> sorted(const QList<QByteArray> &names)
{
    NameCollation collation;
    SortedNameModel model(collation);
    model.setNames(names);
    return model.names();
}

// Runs with a default locale, restored afterwards.
struct LocaleScope {
    // previous is constructed before this body runs, so it holds the old default locale, which the
    // destructor puts back.
    explicit LocaleScope(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(previous); }
    QLocale previous;
};

} // namespace

TEST(SortedNameModel, FilesNamesAlphabeticallyIgnoringCaseAndKeepsDuplicatesInOrder)
{
    const QList<QByteArray> names = {"banana", "Birne", "Äpfel", "apfel", "Zwiebel", "Apfel", "öl", "apfel"};
    // The three names equal but for case keep their given order: apfel, Apfel, apfel. Äpfel
    // follows them, and öl sorts between Birne and Zwiebel.
    const QList<QByteArray> expected = {"apfel",  "Apfel", "apfel", "Äpfel",
                                        "banana", "Birne", "öl",    "Zwiebel"};
    for (const QLocale &locale : {QLocale(QLocale::C), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        SCOPED_TRACE(locale.name().toStdString());
        const LocaleScope scope(locale);
        EXPECT_EQ(sorted(names), expected);
    }
}

TEST(SortedNameModel, NamesMetLaterTakeTheirPlaceAmongThoseKnown)
{
    NameCollation collation;
    SortedNameModel model(collation);
    model.setNames({"Birne", "Dattel"});
    model.setNames({"Feige", "cidre", "Dattel", "apfel", "Birne", "Äpfel", "Eier"});
    EXPECT_EQ(model.names(),
              (QList<QByteArray>{"apfel", "Äpfel", "Birne", "cidre", "Dattel", "Eier", "Feige"}));
    model.setNames({"Eier", "Birne"});
    // Names left out of the new list are dropped.
    EXPECT_EQ(model.names(), (QList<QByteArray>{"Birne", "Eier"}));
}

// Each name slots in just before "b", halving the room there until the ranks must be spread out
// afresh, in the middle of sorting one list.
TEST(SortedNameModel, NamesCrowdingOnePlaceStayInOrderWhenTheRanksAreSpreadAfresh)
{
    // a, then a0 up to a followed by 70 zeros, then b.
    QList<QByteArray> expected = {"a"};
    for (int zeros = 1; zeros <= 70; ++zeros)
        expected.append("a" + QByteArray(zeros, '0'));
    expected.append("b");
    QList<QByteArray> given = expected;
    // Moving b to the front means each following name sorts after all earlier ones but just before
    // b.
    given.move(given.size() - 1, 0);
    EXPECT_EQ(sorted(given), expected);
}

// A refresh must end where setting the names afresh ends, whatever was shown and removed before.
TEST(SortedNameModel, ARefreshShowsWhatSettingTheNamesShows)
{
    struct Case {
        const char *what;
        QList<QByteArray> before;
        int removedRow; // -1: none
        QList<QByteArray> after;
        bool quiet; // shown without resetting the model
    };
    const QList<QByteArray> start = {"Birne", "apfel", "Käse", "Apfel", "Birne"};
    const Case cases[] = {
        {"the same names", start, -1, start, true},
        {"one added at the end", start, -1, start + QList<QByteArray>{"Brot"}, true},
        {"an equal name added", start, -1, start + QList<QByteArray>{"APFEL"}, true},
        {"the same bytes added", start, -1, start + QList<QByteArray>{"Birne"}, true},
        {"one added in between", start, -1, {"Birne", "Zimt", "apfel", "Käse", "Apfel", "Birne"}, false},
        {"one fewer", start, -1, {"Birne", "apfel", "Apfel", "Birne"}, false},
        {"a removed row, then one added", start, 3, {"Birne", "apfel", "Käse", "Apfel", "Äpfel"}, true},
        {"a removed duplicate, then one added", start, 2, {"apfel", "Käse", "Apfel", "Birne", "Eis"}, true},
        {"from nothing", {}, -1, {"Eis"}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NameCollation collation;
        SortedNameModel model(collation);
        model.setNames(c.before);
        // A row removed before the refresh must not change the result.
        if (c.removedRow >= 0)
            model.removeName(c.removedRow);
        int resets = 0;
        // Connected after setNames, so only resets made by the refresh are counted.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
        model.refreshNames(c.after);
        // The expected list comes from a fresh model given the names once.
        EXPECT_EQ(model.names(), sorted(c.after));
        // Adding names at the end, or after a removed row, stays quiet; inserting between names or
        // giving fewer names resets the model once.
        EXPECT_EQ(resets, c.quiet ? 0 : 1);
    }
}

TEST(SortedNameModel, RemovesRowsFindsNamesByBytesAndShowsThemDecoded)
{
    NameCollation collation;
    SortedNameModel model(collation);
    model.setNames({"Käse", "Brot", "Brot"});
    EXPECT_EQ(model.rowCount(), 3);
    // Rows sort Brot, Brot, Käse, and the data is the name decoded from UTF-8.
    EXPECT_EQ(model.data(model.index(2)).toString(), QString::fromUtf8("Käse"));
    EXPECT_EQ(model.rowOf("Brot"), 0);
    // rowOf matches exact bytes, so a difference in case finds nothing.
    EXPECT_EQ(model.rowOf("brot"), -1);
    model.removeName(0);
    // Row 7 is beyond the last row and leaves the names unchanged.
    model.removeName(7);
    EXPECT_EQ(model.names(), (QList<QByteArray>{"Brot", "Käse"}));
    model.setNames({});
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(BrowseTexts, CountsValueLabelsAndBitStrings)
{
    const LanguageTexts texts;
    // Default texts give the singular only for exactly 1.
    EXPECT_EQ(recipeCountText(0, texts), "0 Recipes");
    EXPECT_EQ(recipeCountText(1, texts), "1 Recipe");
    EXPECT_EQ(recipeCountText(12, texts), "12 Recipes");

    // Label counts for positions 0 to 6; position 6 has none, and positions out of range such as
    // -1 and 9 give an empty list.
    const int counts[] = {6, 8, 6, 21, 3, 23, 0};
    for (int position = 0; position < 7; ++position)
        EXPECT_EQ(valueLabelsAt(texts, position).size(), counts[position]) << position;
    EXPECT_TRUE(valueLabelsAt(texts, -1).isEmpty());
    EXPECT_TRUE(valueLabelsAt(texts, 9).isEmpty());
    EXPECT_EQ(valueLabelsAt(texts, 0).first(), "Starter");
    EXPECT_EQ(valueLabelsAt(texts, 5).last(), "Baby food");

    // One character per flag, '1' for true, in the given order; no flags give an empty string.
    EXPECT_EQ(CategoryBitString({true, false, false, true}), "1001");
    EXPECT_EQ(CategoryBitString({}), "");
}

TEST(BrowseTexts, CountTextIsWhatANarrowStatusBarCanShow)
{
    LanguageTexts texts;
    QTemporaryDir dir;
    QFile file(dir.filePath("Greek.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray lines = "\xEF\xBB\xBF"
                       "Save\r\n"
                       "Συνταγές\r\n";
    // The file's second line is a Greek word of eight letters.
    file.write(lines);
    file.close();
    texts.load(file.fileName());
    // The expected text shows that word as eight question marks, one per letter.
    EXPECT_EQ(recipeCountText(2, texts), "2 ????????");
}
