#pragma once

#include <QString>

// An ingredient line whose leading amount a site's database wrote as a decimal ("500.0 g Mehl",
// "0.50 l Milch", "1.0-2.0 Zehen"), as a cook writes it: no trailing zeros, and where a fraction
// remains the decimal mark of the recipe's language ("0,5 l Milch" in German). A comma language's
// thousands ("1.000 g") and every other line stay as they are.
QString tidyAmount(const QString &line, const QString &languageCode);
