#pragma once

#include "core/common/Language.h"
#include "core/kitchen/Quantity.h"
#include "core/kitchen/Units.h"

#include <QString>
#include <optional>

// One line of an ingredients text, read as quantity, unit and item. The line's own text is kept, so a
// rewritten line changes nothing but its amount.
struct IngredientLine {
    enum class Kind {
        Text,       // a heading, a separator, a sentence: never changed
        Ingredient, // "2 Zwiebeln, fein gehackt", "Salz"
        Servings,   // "Für 4 Personen", "Serves 4": the number scales with the recipe
    };
    Kind kind = Kind::Text;
    QString text;
    Language language = Language::English;
    bool languageKnown = false;       // shown by the line itself, not the fallback
    std::optional<Quantity> quantity; // none: "Salz", "salt to taste"; "1 pound 2 ounces" is 1⅛ pounds
    qsizetype quantityStart = 0;      // the text before it ("- ", "ca. ") stays in front
    qsizetype quantityEnd = 0;
    const UnitSpelling *unit = nullptr; // none: "2 Zwiebeln", or a unit this code does not know
    qsizetype unitStart = 0;
    qsizetype unitEnd =
        0; // where the text after quantity and unit starts, past "2 ounces" of "1 pound 2 ounces"
    qsizetype itemStart = 0;
    qsizetype itemEnd = 0; // before the amount when it follows the item: "Salt, 1 teaspoon"
    // A counted unit named with the item: "4 garlic cloves", "3 Knoblauchzehen" (only where no unit
    // follows the amount).
    const UnitSpelling *itemUnit = nullptr;
    qsizetype itemUnitStart = 0;
    qsizetype itemUnitEnd = 0;

    QStringView item() const { return QStringView(text).mid(itemStart, itemEnd - itemStart); }
    // The unit the amount counts: the one after it or the one named with the item.
    const UnitSpelling *measure() const { return unit ? unit : itemUnit; }
    // The item without the unit named with it: "garlic, minced" for "garlic cloves, minced", "Knoblauch".
    QString name() const;
};

// Reads one line (without its line break). The fallback language applies when neither the unit, the
// decimal mark nor the item's letters show which language the line is written in.
IngredientLine parseIngredientLine(const QString &line, Language fallback);

// An amount to write into a line: a quantity in a unit (or in none).
struct Amount {
    Quantity quantity;
    const UnitSpelling *unit = nullptr;
};

// A sum in base units shown in the best of the units it was written in, or the metric unit that suits
// it: 1000 g as 1 kg, 0.5 kg as 500 g, 25 ml of spoons as 1⅔ EL.
Amount showAmount(const Quantity &inBase, const std::vector<const UnitSpelling *> &writtenIn);

// The line with its quantity and unit replaced, everything else as written: decimals for metric units,
// fractions for the others, and a unit word that agrees in number ("1 Tasse" -> "2 Tassen").
QString withAmount(const IngredientLine &line, const Amount &amount);

// The line's amount in base units of its unit (grams, millilitres, count).
Quantity inBase(const IngredientLine &line);

// The line rewritten with its amount times factor, in the unit that suits the result.
QString scaledLine(const IngredientLine &line, double factor);
