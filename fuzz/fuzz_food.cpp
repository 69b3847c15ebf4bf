#include "core/common/TextLines.h"
#include "core/food/MeasureConversion.h"
#include "core/food/NutritionEstimate.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

// Lines to convert come from imported recipes and standard input: any text converts line by line into
// as many lines, and its nutrition is a finite, non-negative sum.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto lineCount = [](const QString &t) {
        qsizetype count = 0;
        forEachLine(t, [&](QStringView, QStringView) { ++count; });
        return count;
    };
    for (Language language : {Language::German, Language::English}) {
        if (convertText(text, MeasureSystem::AsWritten, language) != text)
            std::abort();
        for (MeasureSystem system : {MeasureSystem::Metric, MeasureSystem::Us}) {
            forEachLine(text, [&](QStringView line, QStringView) {
                if (convertLine(line.toString(), system, language).contains(u'\n'))
                    std::abort();
            });
            if (lineCount(convertText(text, system, language)) != lineCount(text))
                std::abort();
        }
        const NutritionEstimate estimate = estimateNutrition(text, 2, language);
        if (!(estimate.kcal >= 0 && estimate.kcal < 1e12) ||
            !(estimate.countedShare >= 0 && estimate.countedShare <= 1))
            std::abort();
    }
    return 0;
}
