#pragma once

#include <QString>

#include <optional>

// The lines an import writes before the steps: yield and times, in German for a recipe declared
// German, in English for any other.

enum class RecipeTime { Preparation, Cooking, Total };

// True for "de", "de-AT", "de_CH", ...
bool isGermanCode(const QString &languageCode);

// "Serves 4" / "Für 4 Personen" for a number of servings, else "Yield: 1 loaf" / "Menge: 1 Laib".
// Empty for an empty yield.
QString yieldLine(const QString &yield, const QString &languageCode);

// An ISO 8601 duration ("PT1H30M", "P1DT2H", "PT90M") in whole minutes, rounded, at least one
// for a duration above zero; nullopt when the text is not such a duration.
std::optional<int> isoDurationMinutes(const QString &text);

// "Preparation: 1 h 30 min" / "Zubereitung: 1 Std. 30 Min."; the time is an ISO 8601 duration or
// free text taken as it is. Empty for an empty or zero time.
QString timeLine(RecipeTime kind, const QString &time, const QString &languageCode);
