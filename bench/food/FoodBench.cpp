/*
 * Benchmarks the food code: loading the shipped food table and building its matcher, converting
 * the measures of a mixed German and English recipe in both directions, and estimating that
 * recipe's nutrition. BM_FirstTableLoad times the first call to FoodMatcher::shipped() exactly
 * once. The other benchmarks that rely on it call it once before their timed loop, so a first-use
 * load is not counted in their figures. BM_TableLoad repeats the load by hand from the resource
 * file, for a figure that does not depend on that first call.
 */
#include "core/food/FoodMatcher.h"
#include "core/food/MeasureConversion.h"
#include "core/food/NutritionEstimate.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// A recipe of thirty lines as pages and households write them: both languages, fractions, umlauts,
// brackets, ranges, a heading, steps with oven temperatures.
const QString recipe = QStringLiteral("Für den Teig:\n"
                                      "2 ¼ cups all-purpose flour, sifted\n"
                                      "1 cup (2 sticks) unsalted butter, softened\n"
                                      "¾ cup packed light brown sugar\n"
                                      "2 large eggs, at room temperature\n"
                                      "1 Tbsp. pure vanilla extract\n"
                                      "½ tsp fine sea salt\n"
                                      "1 (14-ounce) can sweetened condensed milk\n"
                                      "2 cups semi-sweet chocolate chips\n"
                                      "1 cup chopped walnuts (optional)\n"
                                      "250 g Weizenmehl (Type 405)\n"
                                      "3 Knoblauchzehen, fein gehackt\n"
                                      "2 Zwiebeln, gewürfelt\n"
                                      "500 g Hähnchenbrustfilet\n"
                                      "200 ml Schlagsahne\n"
                                      "1 Würfel frische Hefe\n"
                                      "2 EL Olivenöl\n"
                                      "1 Bund glatte Petersilie\n"
                                      "1,5 kg Kartoffeln, mehligkochend\n"
                                      "100 g brauner Zucker\n"
                                      "1 Dose (400 g) gehackte Tomaten\n"
                                      "Salz und Pfeffer aus der Mühle\n"
                                      "1–2 TL Paprikapulver, edelsüß\n"
                                      "2 lb ground beef\n"
                                      "1 quart chicken stock\n"
                                      "3 Tbsp crème fraîche\n"
                                      "Preheat the oven to 350°F (gas mark 4).\n"
                                      "Den Backofen auf 180 °C vorheizen.\n"
                                      "1 Prise Muskatnuss\n"
                                      "4 oz Gruyère, grated\n");

// The first use as the user meets it: the table read from the program and its index of names built.
void BM_FirstTableLoad(benchmark::State &state)
{
    // With Iterations(1) this body runs once, so the figure is that one first call and not an
    // average of later ones.
    for (auto _ : state)
        benchmark::DoNotOptimize(&FoodMatcher::shipped());
}
BENCHMARK(BM_FirstTableLoad)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same work again and again, for a steadier figure.
void BM_TableLoad(benchmark::State &state)
{
    for (auto _ : state) {
        // The same resource the shipped table comes from, read whole and decoded as UTF-8 on every
        // pass, so file reading counts as well as parsing.
        QFile file(QStringLiteral(":/food/foods.tsv"));
        file.open(QIODevice::ReadOnly);
        const FoodTable table = FoodTable::read(QString::fromUtf8(file.readAll()));
        // The matcher is rebuilt from the fresh table each pass; DoNotOptimize on its address
        // keeps the construction from being optimised away.
        const FoodMatcher matcher(table);
        benchmark::DoNotOptimize(&matcher);
    }
}
BENCHMARK(BM_TableLoad)->Unit(benchmark::kMillisecond);

void BM_ConvertRecipeToMetric(benchmark::State &state)
{
    // Called once outside the timed loop, so any table load on first use is not part of the
    // conversion figure.
    FoodMatcher::shipped();
    for (auto _ : state)
        benchmark::DoNotOptimize(convertText(recipe, MeasureSystem::Metric, Language::English));
}
BENCHMARK(BM_ConvertRecipeToMetric)->Unit(benchmark::kMillisecond);

void BM_ConvertRecipeToUs(benchmark::State &state)
{
    // Same text converted the other way and with the other language, so both target systems and
    // both languages get a figure of their own.
    FoodMatcher::shipped();
    for (auto _ : state)
        benchmark::DoNotOptimize(convertText(recipe, MeasureSystem::Us, Language::German));
}
BENCHMARK(BM_ConvertRecipeToUs)->Unit(benchmark::kMillisecond);

// Estimates nutrition for the whole thirty-line text, headings and oven steps included, after the
// same warm-up call as the conversions.
void BM_RecipeNutrition(benchmark::State &state)
{
    FoodMatcher::shipped();
    for (auto _ : state)
        benchmark::DoNotOptimize(estimateNutrition(recipe, 6, Language::English));
}
BENCHMARK(BM_RecipeNutrition)->Unit(benchmark::kMillisecond);

} // namespace
