#pragma once

#include "core/food/MeasureSystem.h"

#include <QString>

// The oven temperatures of a line of method in the chosen measures: "350°F", "350 degrees F" and "gas
// mark 4" read "180 °C" in metric, "180 °C" and "180 Grad" read "350 °F" in US. The usual oven steps
// are kept as cooks know them; other temperatures are converted and rounded to 5 degrees. A line that
// already names a temperature in the chosen scale stays as written ("180°C/350°F/gas 4").
QString convertTemperatures(const QString &line, MeasureSystem system);

// Whether a temperature is written at position: "180C" is no amount of cups.
bool temperatureAt(const QString &line, qsizetype position);
