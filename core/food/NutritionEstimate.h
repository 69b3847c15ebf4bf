#pragma once

#include "core/common/Language.h"

#include <QString>
#include <QStringList>
#include <optional>

// Nutrition computed from a recipe's ingredient lines: per serving when the number of servings is
// known, else for the whole recipe.
struct NutritionEstimate {
    double kcal = 0;
    double fat = 0; // grams, as the rest
    double saturatedFat = 0;
    double carbohydrate = 0;
    double sugar = 0;
    double fibre = 0;
    double protein = 0;
    double salt = 0;                // sodium as salt
    std::optional<double> servings; // what the figures are divided by; none: per recipe
    // The share of the ingredients' weight that was counted, 0 to 1; the weight of a line whose food
    // is unknown is guessed from its mass or volume where it has one.
    double countedShare = 0;
    QStringList notCounted; // the lines with an amount that add nothing: unknown food or weight
};

// Oil for frying and fat for greasing the tin stay out: little of it is eaten.
NutritionEstimate estimateNutrition(const QString &ingredients, std::optional<double> servings,
                                    Language fallback);

// How the description of figures written out as computed starts, so that reading them back takes no
// estimate for a page's own figures.
QString computedNutritionMark();
