#include "kitchen/IngredientLine.h"
#include "kitchen/KitchenWords.h"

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

QString line(int i)
{
    return QString::fromUtf16(patterns[i % patterns.size()])
        .replace(QStringLiteral("%1"), QString::number(50 + (i * 37) % 450))
        .replace(QStringLiteral("%2"), QString::number(1 + i % 5));
}

QStringList lines(int count)
{
    QStringList result;
    result.reserve(count);
    for (int i = 0; i < count; ++i)
        result.append(line(i));
    return result;
}

// A list of appended blocks as the recipe tabs write them: separator, name, ingredients, empty lines.
QString shoppingList(int lineCount)
{
    QString list;
    int written = 0;
    for (int recipe = 0; written < lineCount; ++recipe) {
        list += QStringLiteral("--------\r\n\r\nRezept Nr. %1 mit Gemüse\r\n\r\n").arg(recipe);
        written += 4;
        for (int i = 0; i < 12 && written < lineCount; ++i, ++written)
            list += line(recipe * 7 + i * 5) + QStringLiteral("\r\n");
        list += QStringLiteral("\r\n\r\n\r\n");
        written += 3;
    }
    return list;
}

void parseAll(const QStringList &input)
{
    for (const QString &text : input)
        benchmark::DoNotOptimize(parseIngredientLine(text, Language::German));
}

// The first run includes building the unit tables.
void BM_Parse100000LinesFirstTime(benchmark::State &state)
{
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
    const QString list = shoppingList(2000);
    const MergeWording wording = kitchenWords(Language::German).merge;
    for (auto _ : state)
        benchmark::DoNotOptimize(mergeShoppingList(list, wording, Language::German));
}
BENCHMARK(BM_Merge2000LineList)->Unit(benchmark::kMillisecond);

} // namespace
