/*
 * Reads recipes from ingredient and preparation text, renders their facts line and checks that
 * expected HTML pieces occur in order and forbidden ones occur nowhere. The cases cover a computed
 * per-serving figure, the recipe's own nutrition line taking the place of any computed one, a
 * German per-recipe figure that names the line it could not count, and no facts at all when too
 * little of the weight is known.
 */
#include "core/common/InterfaceLanguage.h"
#include "core/pages/PartsHtml.h"

#include <gtest/gtest.h>

namespace {

struct FactsCase {
    const char *what;
    // The preparation carries the servings and nutrition lines such as "Serves 2" or "Per serving:
    // 610 kcal" that the facts line picks up.
    const char *ingredients, *preparation;
    Language language;
    QStringList expected; // pieces of the facts' HTML, in order
    // Pieces tested by plain containment anywhere in the HTML, in any order; an empty list checks
    // nothing.
    QStringList absent;
};

} // namespace

// The facts line's nutrition: the recipe's own where it gives one, else computed from the lines
// shown, per serving or per recipe, in the reader's words, the lines not counted named.
TEST(NutritionFacts, ComputedWhereTheRecipeGivesNone)
{
    const FactsCase cases[] = {
        {"per serving, every line counted",
         "250 g spaghetti\n2 tbsp olive oil\n100 g parmesan, grated\nsalt to taste",
         "Serves 2\n\nBoil the pasta.",
         Language::English,
         {"<p class=\"facts\"><span>Serves 2</span> · <span class=\"computed\">≈ ", " kcal per serving, fat ",
          " g, saturated fat ", ", salt ", " (computed from 100% of the ingredients)</span></p>"},
         {"not-counted"}},
        {"the page's own nutrition and no computed figure",
         "250 g spaghetti\n2 tbsp olive oil",
         "Serves 2\nPer serving: 610 kcal\n\nBoil the pasta.",
         Language::English,
         {"<span>Per serving: 610 kcal</span></p>"},
         {"computed", "≈"}},
        {"per recipe without servings, an unknown line named",
         "500 g Mehl\n2 Eier\n100 g Zauberpulver\nÖl zum Ausbacken",
         "Den Teig rühren.",
         Language::German,
         {"<p class=\"facts\"><span class=\"computed\">≈ ", " kcal für das ganze Rezept, Fett ",
          "(berechnet aus ", " % der Zutaten)</span></p>",
          "<p class=\"aside not-counted\">Nicht berechnet: 100 g Zauberpulver</p>"},
         {}},
        {"nothing when less than half the weight is known",
         "1 kg Zauberpulver\n100 g Mehl",
         "Rühren.",
         Language::German,
         {},
         {"facts", "computed"}},
    };
    for (const FactsCase &c : cases) {
        const RecipeParts parts =
            readRecipeParts(QString::fromUtf8(c.ingredients), QString::fromUtf8(c.preparation));
        // The words come from the same language as the reader, so German cases expect "für das
        // ganze Rezept" and "Nicht berechnet".
        const QString html = factsHtml(parts, c.language, nutritionWords(MessagesIn(c.language)));
        // Each search starts where the previous piece was found, which enforces the order; a
        // repeated piece may match at the same place.
        qsizetype at = 0;
        for (const QString &piece : c.expected) {
            const qsizetype found = html.indexOf(piece, at);
            EXPECT_GE(found, 0) << c.what << ": " << piece.toStdString() << "\nin " << html.toStdString();
            // std::max keeps the position when a piece is missing (found is -1), so one failure
            // does not restart the order check from the beginning.
            at = std::max(at, found);
        }
        for (const QString &piece : c.absent)
            EXPECT_FALSE(html.contains(piece)) << c.what << ": " << piece.toStdString();
    }
}
