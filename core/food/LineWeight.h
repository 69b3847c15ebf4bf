#pragma once

#include <optional>

struct Food;
struct IngredientLine;

// The weight in grams of `amount` of a line's measure: a mass as it is, a volume by the food's weight
// per cup, spoon or millilitre, a count by the size written with it ("1 (14-ounce) can", "2 x 400 g
// Dosen") or the food's weight per piece, clove, stick, slice... Nothing when neither tells it.
std::optional<double> gramsFor(const IngredientLine &line, double amount, const Food *food);

// The line's amount in grams, a range by its middle.
std::optional<double> lineGrams(const IngredientLine &line, const Food *food);
