#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// The lines an import writes before the steps (yield, times, nutrition) and after them (the source),
// in German for a recipe declared German, in English for any other; and the export's way back from
// those lines to the values.

enum class RecipeTime { Preparation, Cooking, Total };

// The BCP 47 code of a language file's name ("German" -> "de"); the name itself when it names no
// language the toolkit knows, so that a reader that matches names still finds it.
QString languageCode(const QString &languageName);

// True for "de", "de-AT", "de_CH", ...
bool isGermanCode(const QString &languageCode);

// "Serves 4" / "Für 4 Personen" for a number of servings, else "Yield: 1 loaf" / "Menge: 1 Laib".
// The yield is plain text; empty for an empty yield.
QString yieldLine(const QString &yield, const QString &languageCode);

// An ISO 8601 duration ("PT1H30M", "P1DT2H", "PT90M") in whole minutes, rounded, at least one
// for a duration above zero; nullopt when the text is not such a duration.
std::optional<int> isoDurationMinutes(const QString &text);

// "Preparation: 1 h 30 min" / "Zubereitung: 1 Std. 30 Min."; the time is an ISO 8601 duration or
// plain text taken as it is. Empty for an empty or zero time.
QString timeLine(RecipeTime kind, const QString &time, const QString &languageCode);

// A nutrition fact under its schema.org name ("calories", "fatContent", ...) and its value as given.
using NutritionFact = std::pair<QString, QString>;

// "Per serving: 143 kcal, fat 12 g, carbohydrates 20 g" / "Pro Portion: 143 kcal, Fett 12 g, …" in the
// order of schema.org's list; unknown names and empty values left out. Empty without any fact.
QString nutritionLine(const QList<NutritionFact> &facts, const QString &languageCode);

// "Source: https://…" / "Quelle: https://…"; empty for an empty address.
QString sourceLine(const QString &address, const QString &languageCode);

// What a line written by the functions above says, in either language; nullopt or empty for any
// other line.
std::optional<QString> servingsOf(const QString &line); // "Serves 4" -> "4", "Yield: 1 loaf" -> "1 loaf"
std::optional<std::pair<RecipeTime, int>> timeOf(const QString &line); // minutes
QList<NutritionFact> nutritionOf(const QString &line);                 // values as "143 kcal", "12 g"
QString sourceOf(const QString &line);

// Minutes as an ISO 8601 duration: 90 -> "PT1H30M".
QString isoDuration(int minutes);
