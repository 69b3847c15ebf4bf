/*
 * Checks RecipeSearch::SearchRecipes against a plain reference search. A text matches a record
 * when it occurs in the lower-cased author or name. Mode 1 adds the ingredients, mode 2 adds the
 * preparation too, and a dimension other than "0" keeps only records of that dimension. One test
 * pins the cases by hand. Another compares against referenceSearch through random additions and
 * deletions of records with mixed cases, scripts and broken byte sequences. The last checks that a
 * text that cannot be read fails only a search that needs it. The search is built on the store and
 * must follow every change made through it.
 */
#include "core/store/RecipeSearch.h"
#include "tests/core/store/StoreFixture.h"

#include <QString>
#include <gtest/gtest.h>

#include <random>

namespace {

using Names = QList<QByteArray>;

// Every character on its own through its simple lower-case mapping.
QByteArray lower(QByteArrayView utf8)
{
    // The bytes are decoded with QString::fromUtf8, so invalid sequences become replacement
    // characters before lower-casing. Each code point is mapped alone: for example "ÄPFEL" gives
    // "äpfel".
    QString out;
    for (uint c : QString::fromUtf8(utf8).toUcs4()) {
        const char32_t lowered = c == 0x130 ? U'i' : QChar::toLower(char32_t(c)); // QChar keeps U+0130
        out += QString::fromUcs4(&lowered, 1);
    }
    return out.toUtf8();
}

// The search done the plain way: every record, every text read and lower-cased afresh.
Names referenceSearch(const RecipeStore &store, QByteArrayView text, int mode, QByteArrayView dimension)
{
    Names names;
    for (int r = 0; !text.isEmpty() && r < store.recordCount(); ++r) {
        if (dimension != "0" && store.line(r, FieldDimension) != dimension)
            continue;
        bool match = lower(store.line(r, FieldAuthor)).contains(text) ||
                     lower(store.line(r, FieldName)).contains(text);
        // Texts are read only when the cheaper fields failed. Mode 0 never touches the data file.
        if (!match && mode >= 1)
            match = lower(store.ingredientsOf(r)).contains(text);
        if (!match && mode >= 2)
            match = lower(store.preparationOf(r)).contains(text);
        if (match)
            names.append(store.line(r, FieldName).toByteArray());
    }
    return names;
}

struct SearchStore : StoreFolder {
    std::unique_ptr<RecipeSearch> search;
    SearchStore()
    {
        RecipeStore &s = open();
        // The search is built before any recipe is added, so the four additions must reach it
        // through the store.
        search = std::make_unique<RecipeSearch>(s);
        auto add = [&](const char *name, const char *author, const char *dimension, const char *ingredients,
                       const char *preparation) {
            NewRecipe r = sampleRecipe(name, author);
            r.dimension = dimension;
            r.ingredients = ingredients;
            r.preparation = preparation;
            s.addRecipe(r);
        };
        // Two recipes named "Soup" with dimensions "0" and "4", and two of dimension "3", so the
        // dimension filter has something to tell apart.
        add("Apfelkuchen", "\xC3\x96lmann", "3", "Mehl\r\nZucker", "Backen");
        add("Soup", "Anna", "0", "Saffron threads", "Simmer gently");
        add("Bread", "Bernd", "3", "Flour", "Knead the DOUGH");
        add("Soup", "Clara", "4", "water", "boil");
    }
    Names find(const char *text, int mode, const char *dimension = "0")
    {
        return search->SearchRecipes(text, mode, dimension);
    }
};

} // namespace

TEST(SearchRecipes, TheCasesThatMatter)
{
    SearchStore f;
    // An empty text finds nothing and does not make the search read and prepare its texts.
    EXPECT_EQ(f.find("", 2), Names{});
    EXPECT_FALSE(f.search->isPrepared());                    // an empty text needs no texts
    EXPECT_EQ(f.find("\xC3\xB6l", 0), Names{"Apfelkuchen"}); // "öl" finds "Ölmann"
    EXPECT_EQ(f.find("saffron", 0), Names{});
    EXPECT_EQ(f.find("saffron", 1), Names{"Soup"});
    EXPECT_EQ(f.find("saffron", 2), Names{"Soup"});
    EXPECT_EQ(f.find("dough", 0), Names{});
    EXPECT_EQ(f.find("dough", 1), Names{});
    EXPECT_EQ(f.find("dough", 2), Names{"Bread"});
    EXPECT_EQ(f.find("DOUGH", 2), Names{}); // the text comes lower-cased
    // Both "Soup" records match and come back in index order.
    EXPECT_EQ(f.find("soup", 0), (Names{"Soup", "Soup"}));
    EXPECT_EQ(f.find("soup", 0, "4"), Names{"Soup"});
    EXPECT_EQ(f.find("soup", 0, "0"), (Names{"Soup", "Soup"})); // "0" covers a record of dimension "0"
    EXPECT_EQ(f.find("e", 0, "3"), (Names{"Apfelkuchen", "Bread"}));
    EXPECT_EQ(f.find("e", 0, "5"), Names{});
    // The texts keep their CRLF breaks, so a needle holding a break still matches inside one text.
    EXPECT_EQ(f.find("mehl\r\nzucker", 1), Names{"Apfelkuchen"}); // within one text, breaks included
    EXPECT_EQ(f.find("zuckerbacken", 2), Names{});                // never across two texts
    EXPECT_EQ(f.find("annasoup", 2), Names{});
    // The explicit length keeps the zero byte, where a plain literal would end. The search must
    // not match it across the end of one text and the start of the next.
    EXPECT_EQ(f.search->SearchRecipes(QByteArray("s\0s", 3), 2, "0"),
              Names{}); // not across "threads", "Simmer"
    // The searches that needed texts have prepared the search.
    EXPECT_TRUE(f.search->isPrepared());

    // Changes reach a prepared search.
    f.store->deleteRecipe("Soup");
    EXPECT_EQ(f.find("soup", 0), Names{"Soup"});
    EXPECT_EQ(f.find("saffron", 2), Names{});
    NewRecipe r = sampleRecipe("Gr\xC3\x9C"
                               "NKOHL",
                               "Dora");
    // The preparation mixes capitals and lower case, so "äpfel" must be found after lower-casing.
    r.preparation = "\xC3\x84PFEL SCHÄLEN";
    f.store->addRecipe(r);
    EXPECT_EQ(f.find("gr\xC3\xBCnkohl", 0), Names{"Gr\xC3\x9C"
                                                  "NKOHL"});
    EXPECT_EQ(f.find("\xC3\xA4pfel", 2), Names{"Gr\xC3\x9C"
                                               "NKOHL"});
}

TEST(SearchRecipes, AgreesWithThePlainSearchThroughAdditionsAndDeletions)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    RecipeSearch search(store);
    // A fixed seed makes every run build the same store and take the same steps.
    std::mt19937 random(7);
    const char *const words[] = {"Onion",
                                 "g\xC3\xA2teau",
                                 "\xC3\x84PFEL",
                                 "Stra\xC3\x9F"
                                 "e",
                                 "\xC4\xB0stanbul",
                                 "\xCE\xA3\xCE\x9F\xCE\xA6\xCE\x99\xCE\x91",
                                 "salt",
                                 "SALT",
                                 "x\xFFy",
                                 "\xC3",
                                 "\xE2\x82",
                                 "\x80\x80",
                                 "\xC3\xC3\xA4",
                                 "\xF0\x9F\x8D\x8E",
                                 "\xCE\xA3 ",
                                 "Milk",
                                 "\r\n",
                                 " "};
    // Names and authors are single lines; the texts may hold breaks (the last two words).
    auto text = [&](int count, bool breaks = true) {
        QByteArray t;
        for (int i = 0; i < count; ++i)
            t += words[random() % (std::size(words) - (breaks ? 0 : 2))];
        return t;
    };
    // Words are joined without separators. A count of zero gives an empty text, and dimensions run
    // from "0" to "6".
    auto addSome = [&](int n) {
        for (int i = 0; i < n; ++i) {
            NewRecipe r = sampleRecipe(text(2, false), text(1, false));
            r.dimension = QByteArray::number(int(random() % 7));
            r.ingredients = text(int(random() % 6));
            r.preparation = text(int(random() % 12));
            store.addRecipe(r);
        }
    };
    // Needles are passed as they are. Some hold capitals or breaks, some only match where two
    // words meet, and some are longer than any word.
    const QByteArray needles[] = {"onion",
                                  "\xC3\xA4pfel",
                                  "salt",
                                  "i\xCC\x87stanbul",
                                  "istanbul",
                                  "\xCF\x83\xCE\xBF",
                                  "stra\xC3\x9F"
                                  "e",
                                  "milk\r\n",
                                  "t s",
                                  "x\xEF\xBF\xBDy",
                                  "o",
                                  "\r",
                                  "zzz",
                                  "lt",
                                  "ssalt",
                                  "onionsalt",
                                  "saltsaltsaltsaltsalt",
                                  "milkonion",
                                  "\xC3\xA4pfel\xC3\xA4pfel",
                                  "\xEF\xBF\xBD",
                                  "\xEF\xBF\xBD\xEF\xBF\xBD",
                                  "\xCF\x82"};
    // Covers every needle in all three modes with and without a filter. ASSERT_EQ returns from the
    // lambda only, so a mismatch ends this round of comparisons but not the test.
    auto compare = [&] {
        for (const QByteArray &needle : needles)
            for (int mode = 0; mode <= 2; ++mode)
                for (const char *dimension : {"0", "3", "6"})
                    ASSERT_EQ(search.SearchRecipes(needle, mode, dimension),
                              referenceSearch(store, needle, mode, dimension))
                        << needle.toStdString() << " mode " << mode << " dimension " << dimension;
    };
    addSome(150);
    compare();
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 10 && store.recordCount() > 0; ++i)
            store.deleteRecipe(store.line(int(random() % store.recordCount()), FieldName));
        addSome(int(random() % 15));
        compare();
    }
    // A fresh search on the changed store agrees too.
    RecipeSearch fresh(store);
    for (const QByteArray &needle : needles)
        EXPECT_EQ(fresh.SearchRecipes(needle, 2, "0"), search.SearchRecipes(needle, 2, "0"));
}

TEST(SearchRecipes, AnUnreadableTextFailsTheSearchThatNeedsIt)
{
    StoreFolder f;
    const NewRecipe good = sampleRecipe("Good", "Anna"), bad = sampleRecipe("Broken", "Bernd");
    // The second record's texts start at offset 1000, past the end of the data file written below.
    QByteArray index =
        recordBytes(good, 0, -1) + recordBytes(bad, 1000, -1); // the second points past the end
    f.dir.write("RezList.dat", index);
    f.dir.write("Rezepte.dat", good.preparation + good.ingredients);
    RecipeStore &store = f.open();
    RecipeSearch search(store);
    // The author matches, so the record's texts are never read and no error is raised.
    EXPECT_EQ(search.SearchRecipes("bernd", 2, "0"), Names{"Broken"}); // found by its author: no text read
    EXPECT_EQ(search.SearchRecipes("flour", 0, "0"), Names{});
    // The dimension filter comes before any text is read.
    EXPECT_EQ(search.SearchRecipes("flour", 1, "3"), Names{}); // another dimension: not read
    try {
        // Mode 1 with no filter has to read the broken record's ingredients, which must fail with
        // an Error naming it.
        search.SearchRecipes("flour", 1, "0");
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("Broken")));
    }
    // The plain search fails the same way, so the error comes from the store's read.
    EXPECT_THROW(referenceSearch(store, "flour", 1, "0"), Error);
}
