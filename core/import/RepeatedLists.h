#pragma once

#include <QList>
#include <QStringList>

// What a list shows in its unit-system tabs (recipe cards with "US / Metric" switches hold the same
// list once in each system) or in a print version beside the screen's: the same list twice.

enum class Copies {
    Same,         // the second copy says the same lines (steps)
    InOtherUnits, // the second copy names the same items, its amounts may be in other units
};

// Keeps the first copy of a list shown twice, with its headings (line numbers into lines); a list
// not shown twice stays as it is. Group headings must repeat with the items, so that two groups
// of the same items ("Teig", "Streusel") are never taken for copies.
void dropSecondCopy(QStringList &lines, QList<int> &headings, Copies copies);
