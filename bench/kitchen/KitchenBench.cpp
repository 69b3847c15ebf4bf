/*
 * Benchmarks ingredient-line parsing and shopping-list merging on generated lines. Lines come from
 * two template tables, one of common shapes and one of rarer ones, and line() fills each template
 * with numbers that vary with the index. lines() and mixedLines() build flat lists for parseAll,
 * while shoppingList() groups lines into recipe blocks as the merge input. The first parse
 * benchmark runs once so it includes first-use setup; the others repeat for steady figures.
 */
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/ShoppingListMerge.h"

#include <QStringList>
#include <array>
#include <benchmark/benchmark.h>

namespace {

// Lines as real recipes write them, German and English; %1 and %2 become varying numbers.
constexpr std::array<const char16_t *, 24> patterns{u"%1 g Weizenmehl (Type 405)",
                                                    u"%1 EL Öl",
                                                    u"%2 Zwiebeln, fein gewürfelt",
                                                    u"1 Prise Salz",
                                                    u"%1 ml Schlagsahne",
                                                    u"%2 Knoblauchzehen, gehackt",
                                                    u"1½ TL gemahlener Kümmel",
                                                    u"Pfeffer aus der Mühle",
                                                    u"%2 Eier (Größe M)",
                                                    u"%2-%1 Kartoffeln, mehligkochend",
                                                    u"1 Bund glatte Petersilie",
                                                    u"Für die Füllung:",
                                                    u"%1 cups all-purpose flour",
                                                    u"1 1/2 tsp. baking soda",
                                                    u"%2 large eggs, beaten",
                                                    u"salt to taste",
                                                    u"%1 tbsp unsalted butter, softened",
                                                    u"¾ cup brown sugar",
                                                    u"%2 cloves garlic, minced",
                                                    u"1 can (14 oz) diced tomatoes",
                                                    u"0,5 l Gemüsebrühe",
                                                    u"2 Pck. Vanillezucker",
                                                    u"½ Würfel frische Hefe",
                                                    u"Zutaten für 4 Personen"};

// The other shapes real lines take: units after the item, inner sizes, number words, vague amounts,
// amounts after the item, units without an amount, headings; non-ASCII in most of them.
constexpr std::array<const char16_t *, 32> shapes{u"%2 garlic cloves, minced",
                                                  u"%2 Knoblauchzehen, gepresst",
                                                  u"1 (14-ounce) can coconut milk",
                                                  u"%2 x 400g cans chopped tomatoes",
                                                  u"1 cup (5½ ounces/155 grams) chocolate chips",
                                                  u"1 Dose (400 g) Tomaten, gestückelt",
                                                  u"One 8-ounce package cream cheese",
                                                  u"Two ¼-pound zucchinis",
                                                  u"Scant ½ cup packed light brown sugar",
                                                  u"eine Prise Muskatnuss",
                                                  u"zwei bis drei Zwiebeln",
                                                  u"Salt, 1 teaspoon",
                                                  u"Heavy cream, 1½ cups",
                                                  u"Vegetable oil for deep frying, about 2 cups",
                                                  u"pinch of ground cinnamon",
                                                  u"Msp. Muskat",
                                                  u"Salz und Pfeffer n. B.",
                                                  u"etwas Öl zum Braten",
                                                  u"%2–%1 g Crème fraîche",
                                                  u"1,5 kg Kartoffeln, mehligkochend",
                                                  u"¾ c packed light brown sugar",
                                                  u"2 Tbsp. fresh lemon juice",
                                                  u"1 EL (gestr.) Zucker",
                                                  u"%2 fresh thyme sprigs",
                                                  u"1 Pck. Backpulver",
                                                  u"10g/½oz tarragon",
                                                  u"1 heaping tablespoon cocoa powder",
                                                  u"2 Stangen Lauch, in Ringen",
                                                  u"Für den Mürbeteig:",
                                                  u"Den Backofen auf 180 °C vorheizen.",
                                                  u"3 fl oz dark rum",
                                                  u"½ Bund glatte Petersilie, gehackt"};

// Picks template i mod N and fills %1 with 50 + (i*37) mod 450 (50 to 499) and %2 with 1 + i mod 5
// (1 to 5). For i = 9, "%2-%1 Kartoffeln" becomes "5-383 Kartoffeln", since 9*37 = 333. i must not
// be negative, or the index would be negative.
template <size_t N> QString line(const std::array<const char16_t *, N> &from, int i)
{
    return QString::fromUtf16(from[i % from.size()])
        .replace(QStringLiteral("%1"), QString::number(50 + (i * 37) % 450))
        .replace(QStringLiteral("%2"), QString::number(1 + i % 5));
}

// Only the usual shapes; used for the plain lists and the plain merge.
QString line(int i)
{
    return line(patterns, i);
}

QStringList lines(int count)
{
    QStringList result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(line(i));
    return result;
}

// Half the lines of the usual shapes, half of the others, interleaved.
QString mixedLine(int i)
{
    // Odd i take shapes and even i take patterns, both at index i/2. For i = 5 that is shapes[2],
    // "1 (14-ounce) can coconut milk", and its numbers come from 2, not 5.
    return i % 2 ? line(shapes, i / 2) : line(patterns, i / 2);
}

QStringList mixedLines(int count)
{
    QStringList result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(mixedLine(i));
    return result;
}

// A list of appended blocks as the recipe tabs write them: separator, name, ingredients, empty lines.
template <typename LineOf> QString shoppingList(int lineCount, LineOf lineOf)
{
    // Counts lines, not characters: the header is 4 lines, up to 12 ingredients, then 3 empty
    // lines. For 2,000 lines, 105 full blocks of 19 make 1,995; a last block adds 4 + 1 + 3, so
    // the list ends at 2,003 counted lines.
    QString list;
    int written = 0;
    for (int recipe = 0; written < lineCount; ++recipe) {
        list += QStringLiteral("--------\r\n\r\nRezept Nr. %1 mit Gemüse\r\n\r\n").arg(recipe);
        written += 4;
        for (int i = 0; i < 12 && written < lineCount; ++i, ++written)
            list += lineOf(recipe * 7 + i * 5) + QStringLiteral("\r\n");
        list += QStringLiteral("\r\n\r\n\r\n");
        written += 3;
    }
    return list;
}

// Every line is parsed as German, the English ones included.
void parseAll(const QStringList &input)
{
    for (const QString &text : input)
        benchmark::DoNotOptimize(parseIngredientLine(text, Language::German));
}

// The first run includes building the unit tables.
void BM_Parse100000LinesFirstTime(benchmark::State &state)
{
    // The input is built before timing, so only parsing is measured.
    const QStringList input = lines(100000);
    for (auto _ : state)
        parseAll(input);
}
BENCHMARK(BM_Parse100000LinesFirstTime)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_Parse100000Lines(benchmark::State &state)
{
    const QStringList input = lines(100000);
    for (auto _ : state)
        parseAll(input);
}
BENCHMARK(BM_Parse100000Lines)->Unit(benchmark::kMillisecond);

void BM_Merge2000LineList(benchmark::State &state)
{
    // A lambda is needed because line names both a template and a function, and an overloaded name
    // cannot be deduced as LineOf; mixedLine below is not overloaded and is passed directly.
    const QString list = shoppingList(2000, [](int i) { return line(i); });
    // The merge wording is made once, outside the timed loop.
    const MergeWording wording = mergeWording(Language::German);
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeShoppingList(list, wording, Language::German));
}
BENCHMARK(BM_Merge2000LineList)->Unit(benchmark::kMillisecond);

void BM_Parse100000MixedShapeLines(benchmark::State &state)
{
    const QStringList input = mixedLines(100000);
    for (auto _ : state)
        parseAll(input);
}
BENCHMARK(BM_Parse100000MixedShapeLines)->Unit(benchmark::kMillisecond);

void BM_Merge2000MixedShapeLineList(benchmark::State &state)
{
    const QString list = shoppingList(2000, mixedLine);
    const MergeWording wording = mergeWording(Language::German);
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeShoppingList(list, wording, Language::German));
}
BENCHMARK(BM_Merge2000MixedShapeLineList)->Unit(benchmark::kMillisecond);

} // namespace
