#pragma once

#include "kitchen/Language.h"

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
    bool abbreviation; // may carry a full stop: "Pck.", "tsp."

    QStringView text(bool pluralForm) const { return pluralForm ? plural : singular; }
};

struct UnitMatch {
    const UnitSpelling *spelling;
    qsizetype end;
};

// The unit written at pos (a whole word, any letter case, an abbreviation with an optional full stop).
std::optional<UnitMatch> readUnit(QStringView text, qsizetype pos);

const Unit &unitById(QLatin1StringView id);

// How a unit is written when a conversion brings it in: its first spelling, "kg" or "l".
const UnitSpelling &standardSpelling(const Unit &unit);

// Amounts in these two units can be added.
bool addable(const Unit *a, const Unit *b);
