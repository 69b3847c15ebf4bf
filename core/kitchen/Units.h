#pragma once

#include "core/common/Language.h"

#include <QLatin1StringView>
#include <QStringView>
#include <optional>

// Mass and volume convert within their family; each counted unit (pinch, can, clove...) only adds to
// itself.
enum class UnitFamily { Mass, Volume, Counted };

struct Unit {
    QLatin1StringView id; // "g", "tbsp", "clove"
    UnitFamily family;
    double inBase; // grams for mass, millilitres for volume, 1 for counted units
    bool metric;   // metric amounts show as decimals, the others as fractions
};

// One way of writing a unit. Abbreviations do not inflect; words have a plural form.
struct UnitSpelling {
    const Unit *unit;
    std::optional<Language> language; // none: the same in both languages ("g", "ml")
    QStringView singular;
    QStringView plural;
    bool abbreviation;          // may carry a full stop: "Pck.", "tsp."
    bool caseSensitive = false; // "t" is a teaspoon, "T" a tablespoon

    QStringView text(bool pluralForm) const { return pluralForm ? plural : singular; }
};

struct UnitMatch {
    const UnitSpelling *spelling;
    qsizetype end;
};

// The unit written at pos (a whole word, any letter case, an abbreviation with an optional full stop;
// "fl oz" and "fluid ounces" as one unit).
std::optional<UnitMatch> readUnit(QStringView text, qsizetype pos);

// A counted unit that ends a German compound word: "Knoblauchzehen", "Rosmarinzweige". The match's end
// is the word's end; the unit starts where its spelling's length says.
std::optional<UnitMatch> unitEndingCompound(QStringView word);

// A counted unit written after the item's name: "4 garlic cloves", "2 thyme sprigs".
bool isTrailingUnit(const UnitSpelling &spelling);

const Unit &unitById(QLatin1StringView id);

// How a unit is written when a conversion brings it in: its first spelling, "kg" or "l".
const UnitSpelling &standardSpelling(const Unit &unit);

// How a unit is written in a language's text: its first spelling in that language or in both ("EL",
// "Tasse", "g"), else its standard one.
const UnitSpelling &spellingIn(const Unit &unit, Language language);

// Amounts in these two units can be added.
bool addable(const Unit *a, const Unit *b);
