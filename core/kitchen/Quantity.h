#pragma once

#include "core/common/Language.h"

#include <QString>
#include <QStringView>
#include <optional>

// An amount as written at the start of an ingredient line: one number or a range "2-3".
struct Quantity {
    double low = 0;
    double high = 0; // only for a range
    bool ranged = false;
    QString rangeSeparator; // as written ("-", " bis ", ...), so a rewritten range keeps its look

    Quantity scaled(double factor) const;
    // More than one of something: decides between "Zwiebel" and "Zwiebeln".
    bool plural() const { return ranged || low > 1; }
};

struct QuantityMatch {
    Quantity quantity;
    qsizetype end = 0; // index just after the quantity
    bool decimalComma = false;
};

// Reads a number, fraction, mixed number or range at pos; nothing when pos holds no number.
std::optional<QuantityMatch> readQuantity(QStringView text, qsizetype pos);

// Where the second number of a range starts when a first one ends at i ("-", " to ", " bis ", " or "),
// or -1.
qsizetype rangeContinuation(QStringView text, qsizetype i);

// A number of a metric unit: decimals with the language's mark, rounded to what a kitchen can weigh.
QString formatDecimal(double value, Language language);

// A number of spoons, cups or pieces: a whole number and a vulgar fraction ("1⅔", "½").
QString formatFraction(double value);
