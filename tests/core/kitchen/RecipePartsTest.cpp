/*
 * Tests how RecipeParts is written by preparationText and read back by readRecipeParts. It checks
 * round trips in English and German with each part left out in turn, and the exact written layout.
 * It also checks how typed texts are split into introduction, facts, steps, notes and source, and
 * how section headings, ingredient groups, ingredient notes and servings are read. The last test
 * checks that servings lines and ingredient notes are neither scaled nor merged as lines to buy.
 */
#include "core/kitchen/RecipeParts.h"
#include "core/kitchen/Scaling.h"
#include "core/kitchen/ShoppingListMerge.h"

#include <gtest/gtest.h>

namespace {

QString crLf(const char *text)
{
    // The tests write "\n" and compare against CRLF text.
    return QString::fromUtf8(text).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

RecipeParts sample()
{
    // Every part is filled, with two headed sections of two steps each, so a round trip exercises
    // all of them.
    RecipeParts parts;
    parts.introduction = {QStringLiteral("Aromatic, smoky, savoury pork with Chinese five-spice.")};
    parts.facts = {QStringLiteral("Serves 3"), QStringLiteral("Preparation: 5 min"),
                   QStringLiteral("Per serving: 419 kcal, fat 12 g")};
    parts.sections = {{QStringLiteral("Marinate the meat"),
                       {QStringLiteral("Mix the sauce."), QStringLiteral("Coat the pork.")}},
                      {QStringLiteral("Roast & brush"),
                       {QStringLiteral("Roast 30 minutes."), QStringLiteral("Brush and serve.")}}};
    parts.notes = {QStringLiteral("See note 1: use pork shoulder."), QStringLiteral("Keeps 3 days.")};
    parts.source = QStringLiteral("https://pork.example/char-siu");
    return parts;
}

TEST(RecipeParts, TheWrittenLayoutReadsBackInBothLanguages)
{
    // The languages are passed as the codes "en" and "de".
    for (const char *language : {"en", "de"}) {
        RecipeParts parts = sample();
        const QString text = preparationText(parts, QLatin1String(language));
        // The first argument is the ingredients text and the second the preparation text, so only
        // the preparation is read here.
        EXPECT_EQ(readRecipeParts(QString(), text), parts) << text.toStdString();
        // Every part may be missing.
        for (int leftOut = 0; leftOut < 5; ++leftOut) {
            RecipeParts fewer = sample();
            if (leftOut == 0)
                fewer.introduction.clear();
            if (leftOut == 1)
                fewer.facts.clear();
            // Case 2 keeps a single section without a heading, and case 4 drops the steps
            // altogether. Both must still read back as the same parts.
            if (leftOut == 2)
                fewer.sections = {{QString(), {QStringLiteral("Only step.")}}};
            if (leftOut == 3)
                fewer.notes.clear();
            if (leftOut == 4)
                fewer.sections.clear();
            const QString written = preparationText(fewer, QLatin1String(language));
            EXPECT_EQ(readRecipeParts(QString(), written), fewer) << written.toStdString();
        }
    }
}

TEST(RecipeParts, TheWrittenLayoutKeepsItsLabels)
{
    // The expected layout separates parts with a blank line and adds a colon to each section
    // heading. Notes go under "Notes:" and the source follows "Source: ". No line break ends the
    // text.
    EXPECT_EQ(preparationText(sample(), QStringLiteral("en")),
              crLf("Aromatic, smoky, savoury pork with Chinese five-spice.\n\nServes 3\nPreparation: 5 min\n"
                   "Per serving: 419 kcal, fat 12 g\n\nMarinate the meat:\nMix the sauce.\nCoat the pork.\n\n"
                   "Roast & brush:\nRoast 30 minutes.\nBrush and serve.\n\nNotes:\nSee note 1: use pork "
                   "shoulder.\nKeeps 3 days.\n\nSource: https://pork.example/char-siu"));
    RecipeParts introOnly;
    introOnly.introduction = {QStringLiteral("Ein Klassiker.")};
    introOnly.sections = {{QString(), {QStringLiteral("Alles mischen.")}}};
    // A lone section without a heading after an introduction is written under the label
    // "Zubereitung:" followed by a blank line.
    EXPECT_EQ(preparationText(introOnly, QStringLiteral("de")),
              crLf("Ein Klassiker.\n\nZubereitung:\n\nAlles mischen."));
}

// Texts typed by people and written by older versions and other programs.
TEST(RecipeParts, TypedTextsAreReadByGeneralRules)
{
    // A case that gives no source leaves it as an empty QString.
    struct Case {
        const char *preparation;
        QStringList introduction, facts, steps, notes;
        QString source;
    };
    const QList<Case> cases = {
        // one step a line
        {"Zwiebeln schneiden.\nIn Butter anbraten.\nWürzen.",
         {},
         {},
         {"Zwiebeln schneiden.", "In Butter anbraten.", "Würzen."},
         {},
         {}},
        // paragraphs wrapped over lines
        {"Preheat the oven and grease\na tin.\n\nMix everything.",
         {},
         {},
         {"Preheat the oven and grease\na tin.", "Mix everything."},
         {},
         {}},
        // an older import: description, facts and steps in one block, source last
        {"A quick soup.\nServes 2\nCooking: 20 min\nChop.\nSimmer.\nSource: https://soup.example/x",
         {"A quick soup."},
         {"Serves 2", "Cooking: 20 min"},
         {"Chop.", "Simmer."},
         {},
         "https://soup.example/x"},
        // typed facts and numbered steps, notes under a German heading
        {"Für 4 Personen\nZubereitungszeit: ca. 30 Min.\n\n1. Kartoffeln kochen.\n2. Pellen.\n\nTipp:\nMit "
         "Schnittlauch servieren.",
         {},
         {"Für 4 Personen", "Zubereitungszeit: ca. 30 Min."},
         {"Kartoffeln kochen.", "Pellen."},
         {"Mit Schnittlauch servieren."},
         {}},
        // the word for the steps after an introduction
        {"Mild and creamy.\n\nMethod:\nStir.\nServe.", {"Mild and creamy."}, {}, {"Stir.", "Serve."}, {}, {}},
        // a labelled tip among the steps, a step naming a time stays a step
        {"Knead the dough.\nBake 20 min.\nTip: brush with milk.",
         {},
         {},
         {"Knead the dough.", "Bake 20 min."},
         {"Tip: brush with milk."},
         {}},
    };
    // steps() is compared instead of sections, so headings play no part in these cases.
    for (const Case &c : cases) {
        const RecipeParts parts = readRecipeParts(QString(), crLf(c.preparation));
        EXPECT_EQ(parts.introduction, c.introduction) << c.preparation;
        EXPECT_EQ(parts.facts, c.facts) << c.preparation;
        EXPECT_EQ(parts.steps(), c.steps) << c.preparation;
        EXPECT_EQ(parts.notes, c.notes) << c.preparation;
        EXPECT_EQ(parts.source, c.source) << c.preparation;
    }
}

TEST(RecipeParts, SectionsHaveHeadingsAndTheirOwnSteps)
{
    // The lines ending in a colon become section headings, stored without the colon, and each
    // heading takes the steps that follow it.
    const RecipeParts parts = readRecipeParts(
        QString(), crLf("Für den Teig:\nMehl und Butter verkneten.\nKühl stellen.\nFür die Füllung:\nÄpfel "
                        "schälen."));
    // The assert stops the test before sections[1] is indexed when fewer sections were read.
    ASSERT_EQ(parts.sections.size(), 2);
    EXPECT_EQ(parts.sections[0].heading, QStringLiteral("Für den Teig"));
    EXPECT_EQ(parts.sections[0].steps.size(), 2);
    EXPECT_EQ(parts.sections[1].heading, QStringLiteral("Für die Füllung"));
    EXPECT_EQ(parts.sections[1].steps, QStringList{QStringLiteral("Äpfel schälen.")});
}

TEST(RecipeParts, IngredientsHaveGroupsNotesAndServings)
{
    // The ingredients text mixes German and English. Its servings line is read into the facts, and
    // the parenthesised line becomes a note of the first group instead of an ingredient. The lines
    // ending in a colon open new groups, with their headings stored without the colon.
    const RecipeParts parts = readRecipeParts(
        crLf("Für 8 Personen\n(Mengen für das 1¼-fache Rezept)\n500 g Mehl\n\nFor the marinade:\n2 tbsp soy "
             "sauce\nYou also need:\nsalt"),
        QString());
    EXPECT_EQ(parts.facts, QStringList{QStringLiteral("Für 8 Personen")});
    EXPECT_EQ(parts.servings(), 8);
    ASSERT_EQ(parts.ingredients.size(), 3);
    EXPECT_EQ(parts.ingredients[0].notes, QStringList{QStringLiteral("(Mengen für das 1¼-fache Rezept)")});
    EXPECT_EQ(parts.ingredients[0].lines, QStringList{QStringLiteral("500 g Mehl")});
    EXPECT_EQ(parts.ingredients[1].heading, QStringLiteral("For the marinade"));
    EXPECT_EQ(parts.ingredients[2].heading, QStringLiteral("You also need"));
    EXPECT_EQ(parts.ingredients[2].lines, QStringList{QStringLiteral("salt")});
}

TEST(RecipeParts, ServingsComeFromTheFactsFirst)
{
    struct Case {
        const char *ingredients, *preparation;
        std::optional<double> servings;
    };
    // A servings fact in the preparation wins over one in the ingredients: "Yield: 4 servings"
    // gives 4 despite "Serves 6". The ingredients are used when the preparation has none, as with
    // "Für 4 Personen". "Makes 12" also counts as servings, and a text with no servings gives
    // nullopt.
    const QList<Case> cases = {
        {"", "Serves 3\n\nCook.", 3},      {"Für 4 Personen\n1 Ei", "Braten.", 4},
        {"", "4 Portionen\n\nKochen.", 4}, {"", "Makes 12\n\nBake.", 12},
        {"1 egg", "Fry.", std::nullopt},   {"Serves 6", "Yield: 4 servings\n\nMix.", 4}};
    for (const Case &c : cases)
        EXPECT_EQ(readRecipeParts(crLf(c.ingredients), crLf(c.preparation)).servings(), c.servings)
            << c.preparation;
}

// A servings line or a note on the amounts is never a line to buy, and a note is never scaled.
TEST(RecipeParts, ServingsAndNotesAreNoIngredients)
{
    const QString ingredients = crLf("Für 8 Personen\n(Mengen für das 1¼-fache Rezept)\n500 g Mehl\n");
    // With factor 2, 8 Personen become 16 and 500 g become 1 kg. The note keeps its "1¼" as
    // written.
    EXPECT_EQ(scaleIngredients(ingredients, 2, Language::German),
              crLf("Für 16 Personen\n(Mengen für das 1¼-fache Rezept)\n1 kg Mehl\n"));
    const QString merged =
        mergeShoppingList(crLf("--------\n\nKuchen\n\n") + ingredients + crLf("200 g Mehl\n"),
                          MergeWording{QStringLiteral("From: %1"), QStringLiteral(", ")}, Language::German);
    EXPECT_EQ(merged, crLf("From: Kuchen\n\n700 g Mehl\n"));
}

} // namespace
