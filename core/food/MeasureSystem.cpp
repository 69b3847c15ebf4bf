/*
 * Both lookups walk one table of systems and their lowercase names, so a name written out by one
 * reads back as the same system through the other.
 */
#include "core/food/MeasureSystem.h"

#include <array>

namespace {

constexpr std::array<std::pair<MeasureSystem, QStringView>, 3> names{
    {{MeasureSystem::AsWritten, u"as-written"},
     {MeasureSystem::Metric, u"metric"},
     {MeasureSystem::Us, u"us"}}};

} // namespace

std::optional<MeasureSystem> measureSystemNamed(QStringView name)
{
    // Case is ignored, so "Metric" and "US" are read as well.
    for (const auto &[system, text] : names)
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return system;
    return std::nullopt;
}

QStringView measureSystemName(MeasureSystem system)
{
    for (const auto &[each, text] : names)
        if (each == system)
            return text;
    return names.front().second;
}
