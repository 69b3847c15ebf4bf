#pragma once

#include "core/common/Language.h"
#include "core/food/NutritionEstimate.h"
#include "core/kitchen/RecipeParts.h"

#include <QString>
#include <optional>

// The nutrition a view shows beside a recipe's facts when the recipe gives none of its own: computed
// from the ingredient lines as shown (scaled, converted), per serving when the parts name servings,
// else for the whole recipe. Nothing when the facts give their own nutrition, or when less than half
// of the ingredients' weight could be counted: such a figure would mislead.
std::optional<NutritionEstimate> computedNutritionOf(const RecipeParts &parts, Language language);

// Whether a fact of the recipe gives its own nutrition ("Per serving: 419 kcal, …").
bool hasOwnNutrition(const RecipeParts &parts);

// The words of the computed nutrition in the reader's language.
struct NutritionWords {
    QString perServing;   // "%1 kcal per serving"
    QString perRecipe;    // "%1 kcal per recipe"
    QString nutrients[7]; // fat, saturated fat, carbohydrate, sugar, fibre, protein, salt
    QString computedFrom; // "(computed from %1% of the ingredients)"
    QString notCounted;   // "Not counted: %1"
    QString locale;       // the figures' decimal mark: "en_GB", "de_DE"
};

// `messages` translates as QCoreApplication::translate does: MessagesIn for a reader's language, or
// the installed translation for the window's.
template <typename Messages> NutritionWords nutritionWords(const Messages &messages)
{
    return {messages.translate("RecipeParts", "%1 kcal per serving"),
            messages.translate("RecipeParts", "%1 kcal per recipe"),
            {messages.translate("RecipeParts", "fat"), messages.translate("RecipeParts", "saturated fat"),
             messages.translate("RecipeParts", "carbohydrate"), messages.translate("RecipeParts", "sugar"),
             messages.translate("RecipeParts", "fibre"), messages.translate("RecipeParts", "protein"),
             messages.translate("RecipeParts", "salt")},
            messages.translate("RecipeParts", "(computed from %1% of the ingredients)"),
            messages.translate("RecipeParts", "Not counted: %1"),
            //: the locale of the computed nutrition's figures
            messages.translate("RecipeParts", "en_GB")};
}

// The computed nutrition as one fact ("≈ 420 kcal per serving, fat 12 g, … (computed from 85% of the
// ingredients)") and the lines that were not counted, plain text.
struct NutritionTexts {
    QString fact;
    QString notCounted; // empty when every line was counted
};
NutritionTexts nutritionTexts(const NutritionEstimate &estimate, const NutritionWords &words);
