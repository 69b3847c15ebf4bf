/*
 * Checks that WordIndex, built from a RecipeStore and its Rezepte.dat, names exactly the recipes
 * RecipeSearch::matchingLines names, for a fixed table of household queries, for random pieces of
 * random texts, and when a record points past the text file. The plain search's answer is the
 * expectation each time, through plainSearch, and records are turned into names by namesOf so both
 * sides compare as lists of names. CollectionSnapshot::search is checked to give one record per
 * name in the program's order, and served pages to follow every add, replace and delete the store
 * makes.
 */
#include "core/common/Error.h"
#include "core/serve/ServedCollection.h"
#include "core/serve/WordIndex.h"
#include "core/store/RecipeSearch.h"
#include "core/store/SearchLowering.h"
#include "tests/core/serve/ServeFixture.h"
#include "tests/core/store/StoreFixture.h"

#include <QUrl>

#include <random>

namespace {

using Names = QList<QByteArray>;

// A household's collection: German, French and Danish texts over several lines, with tabs and
// brackets, one name twice.
struct HouseholdKitchen : StoreFolder {
    HouseholdKitchen()
    {
        // Seven recipes, Käsespätzle twice with different texts, so duplicate names and several
        // scripts and letter cases are covered.
        RecipeStore &s = open();
        auto add = [&](const char *name, const char *author, const char *ingredients,
                       const char *preparation) {
            NewRecipe r = sampleRecipe(name, author);
            r.ingredients = ingredients;
            r.preparation = preparation;
            s.addRecipe(r);
        };
        add("Käsespätzle", "Jörg Müller", "500 g Mehl\r\n5 Eier\r\n200 g Bergkäse, gerieben\r\n2 Zwiebeln",
            "Mehl und Eier zu einem Teig schlagen.\r\n\r\nDen Teig in kochendes Wasser schaben. Die Zwiebeln "
            "in Butter braun rösten.");
        add("Crème brûlée", "Élodie Lefèvre", "500 ml Crème fraîche\r\n6 Eigelb\r\n100 g Zucker",
            "Die Crème erhitzen, über das Eigelb gießen und im Ofen bei 150 °C stocken lassen.\r\nMit "
            "Zucker bestreuen und abflämmen.");
        add("Weißwurst-Frühstück", "Sepp Großhuber", "4 Weißwürste\r\n2 Brezn\r\nSüßer Senf",
            "Die Würste in heißem, nicht kochendem Wasser ziehen lassen.");
        add("Smørrebrød", "Ødegård", "Roggenbrot\r\nRäucherlachs\r\nDILL",
            "Brot mit Butter bestreichen, Lachs und Dill darauf legen.");
        add("Straßburger Zwiebelkuchen", "Anne-Cécile", "1 kg Zwiebeln\r\n200 g Speck\r\n(optional) Kümmel",
            "Zwiebeln in Butter dünsten.\tSpeck dazu; im OFEN backen.");
        add("Käsespätzle", "Zweite Oma", "Spätzle\r\nKäse", "Wie bei Oma: İstanbul-Art, ohne Zwiebeln.");
        add("Tomato soup", "Ann", "1 kg ripe tomatoes\r\n1 onion", "Chop the onion.\r\nSimmer. Blend.");
    }
};

// As a household types them: words, parts of words, several words, any letter case, none found.
const char *const kQueries[] = {
    "Käse",
    "KÄSE",
    "ÄSE",
    "spätz",
    "bergkäse, ger",
    "Crème",
    "CRÈME FRAÎCHE",
    "brûl",
    "élodie",
    "straße",
    "STRASSE",
    "Großhuber",
    "WEISSW",
    "weißw",
    "süßer senf",
    "ødegård",
    "ØDEGÅRD",
    "İstanbul",
    "istanbul-art",
    "Zwiebeln in Butter",
    "in butter braun",
    "n in b",
    "schlagen.\r\n\r\nDen",
    "(optional) kümmel",
    "dünsten.\tspeck",
    "150 °C",
    "°",
    "OFEN backen",
    "e",
    "n",
    "dill",
    "Tomato soup",
    "soup chop",
    "butter zwiebeln",
    "senf süßer",
    "-",
    "a-c",
    "1",
    "g b",
    "zzz",
    "quarkkuchen",
    "zwiebeln  in butter",
    "teig schlagen. den",
    "in",
    "mit butter bestreichen, lachs und dill darauf",
    "Mehl und Eier zu einem Teig schlagen.\r\n\r\nDen Teig in kochendes Wasser",
    "ohne zwiebeln.",
    "eigelb\r\n100 g zucker",
    "Speck\r\n(optional)",
    "g\r\n(",
};

// Texts the pages never ask for, trimmed as they are: spaces at their ends.
const char *const kUntrimmed[] = {" butter", "butter ", " ", "\r\n", "zwiebeln\r\n", " in "};

// The name field of each record, in the order given, so order differences show.
Names namesOf(const RecipeStore &store, const std::vector<int> &records)
{
    Names names;
    for (const int r : records)
        names.append(store.line(r, FieldName).toByteArray());
    return names;
}

// The names the program's own search returns, always with the same further arguments, taken as the
// expected answer.
Names plainSearch(RecipeSearch &search, QByteArrayView lowered)
{
    Names names;
    for (const QByteArrayView name : search.matchingLines(lowered, 2, "0"))
        names.append(name.toByteArray());
    return names;
}

QByteArray loweredQuery(const char *query)
{
    // Trimmed then lowered, as the pages treat what is typed.
    return searchLoweredText(QString::fromUtf8(query).trimmed());
}

} // namespace

TEST(WordIndex, FindsWhatTheProgramsSearchFinds)
{
    HouseholdKitchen kitchen;
    RecipeStore &store = *kitchen.store;
    RecipeSearch plain(store);
    const WordIndex index(store, kitchen.dir.file(QStringLiteral("Rezepte.dat")));
    int found = 0;
    for (const char *query : kQueries) {
        // Both searches get the same lowered bytes, so only the searching differs.
        const QByteArray lowered = loweredQuery(query);
        const Names expected = plainSearch(plain, lowered);
        EXPECT_EQ(namesOf(store, index.matching(lowered)), expected) << query;
        found += expected.isEmpty() ? 0 : 1;
    }
    // More than 35 of the 50 queries must find something, so matching empty answers can't pass the
    // test alone.
    EXPECT_GT(found, 35); // most of the table finds something
    // Passed without trimming or lowering; the two searches must still agree on spaces at the
    // ends.
    for (const char *text : kUntrimmed)
        EXPECT_EQ(namesOf(store, index.matching(text)), plainSearch(plain, text)) << text;
    // The second Käsespätzle's text lacks the phrase, so that name shows once.
    EXPECT_EQ(namesOf(store, index.matching(loweredQuery("Zwiebeln in Butter"))),
              (Names{"Käsespätzle", "Straßburger Zwiebelkuchen"}));
    EXPECT_EQ(namesOf(store, index.matching(loweredQuery("ØDEGÅRD"))), Names{"Smørrebrød"});
    EXPECT_TRUE(index.matching(loweredQuery("soup chop")).empty()); // name and text are apart
    // The index holds something once built.
    EXPECT_GT(index.heldBytes(), 0);
}

TEST(WordIndex, ServedSearchAnswersAsThePlainSearchInTheProgramsOrder)
{
    HouseholdKitchen kitchen;
    RecipeStore &store = *kitchen.store;
    RecipeSearch plain(store);
    CollectionSnapshot snapshot(kitchen.dir.path());
    for (const char *query : kQueries) {
        // The plain way: each name found stands for the first recipe of its name.
        Names expected;
        for (const QByteArray &name : plainSearch(plain, loweredQuery(query)))
            expected.append(store.line(*store.findFirst(name), FieldName).toByteArray());
        // The raw query is passed; the snapshot does its own trimming and lowering.
        const QList<int> served = snapshot.search(QString::fromUtf8(query));
        // inOrder puts the expected names in the program's order before comparing.
        EXPECT_EQ(namesOf(snapshot.store(), std::vector<int>(served.begin(), served.end())),
                  snapshot.inOrder(expected))
            << query;
        // Each record served is the first of its name, so the second Käsespätzle never shows on
        // its own.
        for (const int r : served)
            EXPECT_EQ(snapshot.store().findFirst(snapshot.store().line(r, FieldName)), r);
    }
}

// Texts of words, spaces of every kind, line breaks, bytes that are not UTF-8, and hundreds of
// words; the texts searched for are pieces of the lowered texts themselves, so most of them span
// several words and spaces.
TEST(WordIndex, FindsWhatTheProgramsSearchFindsForPiecesOfManyTexts)
{
    StoreFolder f;
    RecipeStore &store = f.open();
    // A fixed seed, so every run searches the same texts and pieces.
    std::mt19937 random(7);
    // Words with varied letter case, bytes that are not UTF-8, a lone lead byte and spaces and
    // breaks of several kinds.
    const QByteArray words[] = {"Zwiebel", "zwiebeln", "Öl",     "öl",   "ÄPFEL", "Straße",   "crème",
                                "BRÛLÉE",  "İstanbul", "x\xFFy", "\xC3", "1",     "½",        "(optional)",
                                "g,",      " ",        "  ",     "\t",   "\r\n",  "\r\n\r\n", " \r\n"};
    auto text = [&](int count) {
        QByteArray t;
        for (int i = 0; i < count; ++i)
            t += words[random() % std::size(words)];
        return t;
    };
    // Line breaks become spaces, since names and authors are one line.
    auto oneLine = [](QByteArray t) { // as names and authors are
        return t.replace('\r', ' ').replace('\n', ' ');
    };
    std::vector<QByteArray> lowered;
    for (int i = 0; i < 120; ++i) {
        NewRecipe r = sampleRecipe(oneLine("R" + QByteArray::number(i) + text(2)), oneLine(text(1)));
        // Words of their own take the word numbers past one byte.
        r.ingredients = text(int(random() % 8)) + " zutat" + QByteArray::number(i) + text(2);
        r.preparation = text(int(random() % 16)) + "\r\nschritt" + QByteArray::number(i % 40) + text(3);
        store.addRecipe(r);
        // Lowered as the index sees the texts, so the pieces cut from it are findable.
        lowered.push_back(searchLowered(r.ingredients + r.preparation));
    }
    RecipeSearch plain(store);
    const WordIndex index(store, f.dir.file(QStringLiteral("Rezepte.dat")));
    int found = 0;
    for (int i = 0; i < 400; ++i) {
        const QByteArray &source = lowered[random() % lowered.size()];
        // Skipped, because an empty text would make the modulo below divide by zero.
        if (source.isEmpty())
            continue;
        const qsizetype from = qsizetype(random() % quint64(source.size()));
        // 1 to 24 bytes from a random start; near the end mid returns fewer, e.g. start 47 of 50
        // bytes gives at most 3.
        const QByteArray needle = source.mid(from, qsizetype(1 + random() % 24));
        const Names expected = plainSearch(plain, needle);
        // ASSERT stops at the first mismatch rather than flooding the output with 400 failures.
        ASSERT_EQ(namesOf(store, index.matching(needle)), expected) << needle.toStdString();
        found += expected.isEmpty() ? 0 : 1;
    }
    // More than 300 of at most 400 pieces must find something.
    EXPECT_GT(found, 300);
}

TEST(WordIndex, AnUnreadableTextFailsTheSearchAsTheProgramsSearchFails)
{
    StoreFolder f;
    const NewRecipe good = sampleRecipe("Good", "Anna"), bad = sampleRecipe("Broken", "Bernd");
    f.dir.write(QStringLiteral("RezList.dat"),
                recordBytes(good, 0, -1) + recordBytes(bad, 1000, -1)); // the second points past the end
    // The text file holds only the first recipe's text, so the second record's offset lies past
    // its end.
    f.dir.write(QStringLiteral("Rezepte.dat"), good.preparation + good.ingredients);
    RecipeStore &store = f.open();
    RecipeSearch plain(store);
    const WordIndex index(store, f.dir.file(QStringLiteral("Rezepte.dat")));
    // An author match needs no text, so the broken record is still found by it.
    EXPECT_EQ(namesOf(store, index.matching("bernd")), Names{"Broken"}); // by its author: no text read
    EXPECT_EQ(plainSearch(plain, "bernd"), Names{"Broken"});
    // Each query needs the texts; even "good", the first recipe's name, fails, and the index's
    // error names the broken recipe.
    for (const QByteArray &lowered : {QByteArray("flour"), QByteArray("good"), QByteArray("2 eggs")}) {
        EXPECT_THROW(plainSearch(plain, lowered), Error) << lowered.constData();
        try {
            index.matching(lowered);
            // Reached only when matching returned instead of throwing.
            ADD_FAILURE() << "no error for " << lowered.constData();
        } catch (const Error &e) {
            EXPECT_TRUE(e.text().contains(QStringLiteral("Broken")));
        }
    }
}

class ServedSearch : public ServeFixture {
protected:
    QByteArray found(const char *query)
    {
        // The query is percent-encoded into q, and the page body returned.
        return get("/?q=" + QUrl::toPercentEncoding(QString::fromUtf8(query))).body;
    }
};

// The window changes the collection between searches: each search answers from the collection as
// it is now, never from words gathered before the change.
TEST_F(ServedSearch, FollowsEveryChangeTheWindowMakes)
{
    EXPECT_TRUE(found("BERGKÄSE").contains(">Käsespätzle</a>"));
    EXPECT_TRUE(found("zwiebeln in butter").contains(">Käsespätzle</a>"));

    // Replacing Käsespätzle's texts must drop its old words, not only add the new ones.
    m_store->replaceRecipe(NewRecipe{"500 g Mehl\r\n5 Eier\r\n200 g Emmentaler", "Alles mischen.",
                                     "Käsespätzle", "Jörg", "1", "001000", "German", PictureFrom::Nothing,
                                     false});
    EXPECT_TRUE(found("BERGKÄSE").contains("No recipe found."));
    EXPECT_TRUE(found("zwiebeln in butter").contains("No recipe found."));
    EXPECT_TRUE(found("emmentaler").contains(">Käsespätzle</a>"));

    // A new recipe's words are found at the next search.
    addRecipe(NewRecipe{"1 Stück Bergkäse\r\n1 Laib Brot", "Den Käse in Scheiben schneiden.", "Brotzeit",
                        "Sepp", "1", "001000", "German", PictureFrom::Nothing, false});
    EXPECT_TRUE(found("bergkäse").contains(">Brotzeit</a>"));
    EXPECT_TRUE(found("SCHEIBEN schneiden").contains(">Brotzeit</a>"));

    // After deleting, neither its ingredient nor its step words find it.
    m_store->deleteRecipe("Brotzeit");
    EXPECT_TRUE(found("bergkäse").contains("No recipe found."));
    EXPECT_TRUE(found("scheiben").contains("No recipe found."));
}
