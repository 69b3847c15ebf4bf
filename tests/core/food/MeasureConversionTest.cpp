/*
 * Table-driven checks of convertLine and convertText. Each case gives an input line, the language
 * to read it in, the target measure system and the exact text expected back. expectConverted runs
 * a fixed-size table of any length and labels each failure with its input line. The tables cover
 * kitchen amounts, oven temperatures inside sentences and whole texts with mixed line endings.
 * Cases that choose AsWritten check that no conversion is made at all.
 */
#include "core/food/MeasureConversion.h"
#include "core/food/OvenTemperature.h"
#include "tests/core/kitchen/Printing.h"

#include <gtest/gtest.h>

namespace {

// The text fields are UTF-16 literals, so characters such as ⅛, ° and Ö reach QString::fromUtf16
// unchanged.
struct ConversionCase {
    const char16_t *line;
    Language fallback;
    MeasureSystem system;
    const char16_t *expected;
};

// Short aliases keep each table row on one line.
constexpr auto En = Language::English;
constexpr auto De = Language::German;
constexpr auto Metric = MeasureSystem::Metric;
constexpr auto Us = MeasureSystem::Us;

// Taking the array by reference lets the template deduce N, so every row of any table is run.
template <size_t N> void expectConverted(const ConversionCase (&cases)[N])
{
    for (const ConversionCase &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        // The whole output string must match, so spacing, rounding, fractions and the unit word
        // all count. For example, "250 ml milk" to US must read "1 cup milk".
        EXPECT_EQ(convertLine(line, c.system, c.fallback), QString::fromUtf16(c.expected))
            << line.toStdString();
    }
}

// The "mystery dust" rows show that a food the converter has no entry for still converts by volume
// (2 cups become 480 ml) but never becomes a weight.
TEST(MeasureConversion, KitchenCases)
{
    // How the expected numbers come out: a cup reads as 240 ml (1-2 cups of broth give 240-480 ml,
    // both ends converted), and a tablespoon as 15 ml (3 tablespoons give 45 ml). 2 lb is 907 g
    // and is written 900 g, and 1 lb 4 oz is 20 oz, 567 g, written 575 g. 500 g is 1.10 lb,
    // written 1⅛ lb, and 0.5 l over 240 ml is 2.08 cups, written 2⅛.
    const ConversionCase cases[] = {
        // Cups of dry goods weigh what a cup of them weighs; liquids stay volumes.
        {u"1 cup all-purpose flour", En, Metric, u"125 g all-purpose flour"},
        {u"1 cup sugar", En, Metric, u"200 g sugar"},
        {u"2 cups whole milk", En, Metric, u"480 ml whole milk"},
        {u"1 cup water", En, Metric, u"240 ml water"},
        {u"250 ml milk", En, Us, u"1 cup milk"}, // a UK or metric cup reads as one US cup
        {u"1 cup (125 g) flour", En, Metric, u"125 g flour"},
        // The words of the line choose among a food's cup weights: shredded, chopped, panko.
        {u"1 cup shredded carrots", En, Metric, u"110 g shredded carrots"},
        {u"1 cup chopped carrots", En, Metric, u"130 g chopped carrots"},
        {u"1 cup panko breadcrumbs", En, Metric, u"55 g panko breadcrumbs"},
        {u"1 cup dry breadcrumbs", En, Metric, u"110 g dry breadcrumbs"},
        {u"1 cup cooked rice", En, Metric, u"160 g cooked rice"},
        {u"1 cup rice", En, Metric, u"185 g rice"},
        {u"225g/8oz self-raising flour", En, Us, u"8oz self-raising flour"},
        // Sticks of butter, pounds and ounces, with kitchen rounding.
        {u"1 stick unsalted butter", En, Metric, u"115 g unsalted butter"},
        {u"2 sticks butter, softened", En, Metric, u"225 g butter, softened"},
        {u"2 lb potatoes", En, Metric, u"900 g potatoes"},
        {u"8 oz cream cheese", En, Metric, u"225 g cream cheese"},
        {u"3 pounds russet potatoes", En, Metric, u"1.35 kg russet potatoes"},
        {u"1-2 cups chicken broth", En, Metric, u"240-480 ml chicken broth"},
        // Spoons stay spoons below 30 ml unless the food is weighed; spices stay spoons.
        {u"1 tablespoon olive oil", En, Metric, u"1 tablespoon olive oil"},
        {u"3 tablespoons olive oil", En, Metric, u"45 ml olive oil"},
        {u"2 tablespoons butter", En, Metric, u"28 g butter"},
        {u"1/2 teaspoon ground cinnamon", En, Metric, u"1/2 teaspoon ground cinnamon"},
        {u"1 EL Mehl", De, Metric, u"8 g Mehl"},
        {u"1 EL Öl", De, Metric, u"1 EL Öl"},
        {u"1 TL Backpulver", De, Metric, u"4 g Backpulver"},
        {u"1 heaping tablespoon cocoa powder", En, Metric, u"5.5 g cocoa powder"},
        // US: weights of dry goods and liquids in cups and spoons, the rest in ounces and pounds.
        {u"200 g Zucker", De, Us, u"1 Tasse Zucker"},
        {u"500 g Mehl", De, Us, u"4 Tassen Mehl"},
        {u"15 g Butter", De, Us, u"1 EL Butter"},
        {u"500 g Rinderhack", De, Us, u"1⅛ lb Rinderhack"},
        {u"200 g Feta", De, Us, u"7 oz Feta"},
        {u"0,5 l Gemüsebrühe", De, Us, u"2⅛ Tassen Gemüsebrühe"},
        {u"10 ml Vanilleextrakt", De, Us, u"2 TL Vanilleextrakt"},
        {u"5 mg saffron threads", En, Us, u"5 mg saffron threads"},
        // Nothing to convert: counted things, lines in the chosen measures already, text.
        {u"3 large eggs", En, Metric, u"3 large eggs"},
        {u"1 (14-ounce) can coconut milk", En, Metric, u"1 (14-ounce) can coconut milk"},
        {u"1 Dose (400 g) Tomaten", De, Us, u"1 Dose (400 g) Tomaten"},
        {u"500 g Mehl", De, Metric, u"500 g Mehl"},
        {u"2 cups flour", En, Us, u"2 cups flour"},
        {u"Für den Teig:", De, Metric, u"Für den Teig:"},
        {u"salt to taste", En, Metric, u"salt to taste"},
        {u"2 cups mystery dust", En, Metric, u"480 ml mystery dust"},
        {u"1 tablespoon mystery dust", En, Metric, u"1 tablespoon mystery dust"},
        {u"2 tablespoons mystery dust", En, Metric, u"30 ml mystery dust"},
        {u"1 cup sugar", En, MeasureSystem::AsWritten, u"1 cup sugar"},
        // An amount in two units of one kind is one amount.
        {u"1 pound 2 ounces plain flour", En, Metric, u"500 g plain flour"},
        {u"1 lb 4 oz ground beef", En, Metric, u"575 g ground beef"},
        {u"2 cups plus 2 tablespoons all-purpose flour", En, Metric, u"275 g all-purpose flour"},
        {u"1 Tasse und 2 EL Mehl", De, Metric, u"140 g Mehl"},
        {u"1 cup plus 2 tablespoons milk", En, Metric, u"270 ml milk"},
        {u"1 kg 200 g Kartoffeln", De, Us, u"2⅝ lb Kartoffeln"},
        {u"1 lb 4 oz ground beef", En, MeasureSystem::AsWritten, u"1 lb 4 oz ground beef"},
    };
    expectConverted(cases);
}

// Temperatures are found inside sentences. 350 °F is 176.7 °C and reads 180, 375 °F reads 190, 425
// °F reads 220 and 165 °F reads 75. Gas mark 4 gives 180 °C or 350 °F. A line already in Celsius
// with fan and gas alternatives stays as written for metric. A sentence with no temperature passes
// through unchanged, even with a cup in it.
TEST(MeasureConversion, OvenTemperaturesFollowTheChoice)
{
    const ConversionCase cases[] = {
        {u"Preheat the oven to 350°F.", En, Metric, u"Preheat the oven to 180 °C."},
        {u"Bake at 375 degrees F for 25 minutes", En, Metric, u"Bake at 190 °C for 25 minutes"},
        {u"Heat the oven to 425F", En, Metric, u"Heat the oven to 220 °C"},
        {u"Den Ofen auf 180 °C vorheizen.", De, Us, u"Den Ofen auf 350 °F vorheizen."},
        {u"Bei 200 Grad Umluft backen", De, Us, u"Bei 400 °F Umluft backen"},
        {u"Heat oven to gas mark 4.", En, Metric, u"Heat oven to 180 °C."},
        {u"Heat oven to gas mark 4.", En, Us, u"Heat oven to 350 °F."},
        {u"Im Ofen bei Gasstufe 6 garen", De, Metric, u"Im Ofen bei 200 °C garen"},
        {u"Cook until it reads 165°F inside", En, Metric, u"Cook until it reads 75 °C inside"},
        {u"Heat the oven to 180C/160C fan/gas 4.", En, Metric, u"Heat the oven to 180C/160C fan/gas 4."},
        {u"Preheat the oven to 350°F.", En, Us, u"Preheat the oven to 350°F."},
        {u"Preheat the oven to 350°F.", En, MeasureSystem::AsWritten, u"Preheat the oven to 350°F."},
        {u"Mix 2 eggs with 1 cup of sugar for 3 minutes.", En, Metric,
         u"Mix 2 eggs with 1 cup of sugar for 3 minutes."},
    };
    expectConverted(cases);
}

TEST(MeasureConversion, TextKeepsItsLineBreaks)
{
    // The text mixes \r\n, an empty \r\n line, \n and a lone \r. Each line converts on its own,
    // and every separator must come back where it was.
    const QString text = QStringLiteral("1 cup sugar\r\n\r\n2 lb potatoes\nBake at 350°F\r1 egg");
    EXPECT_EQ(convertText(text, Metric, En),
              QStringLiteral("200 g sugar\r\n\r\n900 g potatoes\nBake at 180 °C\r1 egg"));
    // AsWritten must return the text identical, separators included.
    EXPECT_EQ(convertText(text, MeasureSystem::AsWritten, En), text);
}

} // namespace
