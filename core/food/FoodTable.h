#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <optional>
#include <utility>
#include <vector>

// How a kitchen measures a food: dry goods and fats by volume in US recipes and by weight in metric
// ones, liquids by volume in both, everything else by weight or by the piece.
enum class FoodMeasure { Dry, Liquid, Weighed };

enum class Nutrient { Kcal, Fat, SaturatedFat, Carbohydrate, Sugar, Fibre, Protein, SodiumMg, Count };
using Nutrients = std::array<double, size_t(Nutrient::Count)>;

struct Food {
    QString number; // the food's number in the USDA survey it was taken from
    FoodMeasure measure = FoodMeasure::Weighed;
    QStringList english; // the first name is the one shown
    QStringList german;
    std::vector<std::pair<QString, double>> gramsPerUnit; // by unit id: "cup", "tbsp", "piece", "clove"
    Nutrients per100g{};                                  // a value the survey does not know is 0

    std::optional<double> gramsPer(QLatin1StringView unitId) const;
    // Grams in a millilitre, from the cup or the spoons; nothing when no volume of it was weighed.
    std::optional<double> gramsPerMillilitre() const;
};

// The foods a cook uses with their weights and nutrients, in the order the matcher prefers them.
class FoodTable {
public:
    // The tab-separated table the derivation script writes; lines starting with '#' are comments.
    static FoodTable read(QStringView text);
    // The table built into the program, read on first use.
    static const FoodTable &shipped();

    const std::vector<Food> &foods() const { return m_foods; }

private:
    std::vector<Food> m_foods;
};
