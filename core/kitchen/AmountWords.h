#pragma once

#include "core/common/Language.h"
#include "core/kitchen/Quantity.h"

#include <QStringView>
#include <optional>

// Words around an amount, in both languages: numbers written as words, words that make an amount vague
// or qualify it, and the words that tell a line of method from an ingredient.

struct WordAmount {
    QuantityMatch match;
    Language language;
};

// "two", "a", "eine", "half a", "eine halbe", "anderthalb", "one or two", "zwei bis 3".
std::optional<WordAmount> readNumberWord(QStringView text, qsizetype pos);

// Past words in front of an amount that leave it as it is: "about", "scant", "a generous",
// "lightly packed", "ca.", "knapp", "je", "~". Returns pos when there are none.
qsizetype afterLeadWords(QStringView text, qsizetype pos);

// Past words that stand for an amount nobody measures: "some", "a few", "etwas", "ein paar", "n. B.".
// Returns pos when there are none.
qsizetype afterVagueWords(QStringView text, qsizetype pos);

// Words of size between an amount and its unit: "1 heaping tablespoon", "2 large cans", "1 kleine
// Dose". How full a spoon is in German ("gestrichener TL") stays with the item.
bool isSizeWord(QStringView word);

// A number followed by one of these is a time or a temperature of the method: "2 Stunden", "180 Grad".
bool isTimeOrTemperatureWord(QStringView word);
