#pragma once

#include <QStringView>
#include <optional>

// The measures a recipe is shown in: as its author wrote them, metric (grams, millilitres, °C) or US
// (cups, spoons, ounces, °F).
enum class MeasureSystem { AsWritten, Metric, Us };

// "metric", "us", "as-written", as the command line and the settings file write them.
std::optional<MeasureSystem> measureSystemNamed(QStringView name);
QStringView measureSystemName(MeasureSystem system);
