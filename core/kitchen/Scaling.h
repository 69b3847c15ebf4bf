#pragma once

#include "core/common/Language.h"
#include "core/kitchen/Quantity.h"

#include <QList>
#include <QString>
#include <optional>

// The ingredients text for factor times the recipe: quantities and ranges multiplied, the servings
// line too; every other line and every line break as written. Factor 1 gives the text itself.
QString scaleIngredients(const QString &text, double factor, Language fallback);

// Only the servings line of a text scaled (for a text that is not a list of ingredients).
QString scaleServings(const QString &text, double factor, Language fallback);

// The number of the first servings line ("Serves 4", "Für 4 Personen"), when the text has one.
std::optional<Quantity> findServings(const QString &text, Language fallback);

// The numbers of servings offered for a recipe that serves `own`: a row of usual counts and its own.
QList<double> offeredServings(double own);

// A factor as the user types it: "2", "1,5", "1½", "3/4". Nothing for text that is no positive number.
std::optional<double> parseFactor(QStringView text);

// A factor written for the user: "½", "1½", "2" as fractions, others as decimals ("1,2").
QString formatFactor(double factor, Language language);
