#pragma once

#include "core/common/Language.h"
#include "core/export/IndentedJson.h"

#include <optional>

struct RecipeParts;

// The nutrition computed from a recipe's ingredient lines (computedNutritionOf) as a schema.org
// NutritionInformation: per serving when the parts name servings, else for the whole recipe
// ("servingSize": "1 recipe"). Its description starts with computedNutritionMark() and says the
// share counted.
std::optional<JsonMembers> computedNutrition(const RecipeParts &parts, Language language);
