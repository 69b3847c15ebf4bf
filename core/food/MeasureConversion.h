#pragma once

#include "core/common/Language.h"
#include "core/food/MeasureSystem.h"

#include <QString>

class FoodMatcher;
struct IngredientLine;

// An ingredient line in the chosen measures. Metric: ounces and pounds in grams; cups, spoons, pints
// and quarts in grams for a food of known weight that is not a liquid, else in millilitres, except a
// spoon under 30 ml that stays a spoon; a stick of butter in grams. US: grams of a dry food or a
// liquid in cups or spoons, of anything else in ounces and pounds; millilitres in cups or spoons.
// Amounts are rounded as a kitchen weighs (907.185 g reads "900 g"). A line with nothing to convert,
// or already in the chosen measures, is returned as written.
QString convertIngredient(const IngredientLine &line, MeasureSystem system, const FoodMatcher &matcher);

// A line of ingredients or method: its amount and its oven temperatures converted.
QString convertLine(const QString &line, MeasureSystem system, Language fallback);

// Every line of a text, the line breaks as written.
QString convertText(const QString &text, MeasureSystem system, Language fallback);
