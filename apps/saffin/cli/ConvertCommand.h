#pragma once

#include "core/common/Language.h"
#include "core/food/MeasureSystem.h"

#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;
class QTextStream;

// "saffin convert --to metric|us [--language en|de]".
struct ConvertRequest {
    MeasureSystem system = MeasureSystem::Metric;
    Language language = Language::English; // of the lines that do not show their own
};

// Nothing, with the problem set, for a wrong command line.
std::optional<ConvertRequest> parseConvert(const QStringList &arguments, QString &problem);

// Reads lines of ingredients or method (UTF-8) from in and writes each converted to out, one line out
// per line in and in the same order; a line with nothing to convert goes out as it came in.
int runConvert(const ConvertRequest &request, QIODevice &in, QTextStream &out);
