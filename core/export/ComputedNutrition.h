#pragma once

#include "core/common/Language.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The nutrition computed from a recipe's ingredient lines as a schema.org NutritionInformation: per
// serving when the yield ("4", "12 cookies") or a servings line among the ingredients gives a number,
// else for the whole recipe ("servingSize": "1 recipe"). Nothing when less than half of the
// ingredients' weight could be counted: such a figure would mislead. Its description starts with
// computedNutritionMark() and says the share counted.
std::optional<QJsonObject> computedNutrition(const QString &ingredients, const QString &yield, Language language);
