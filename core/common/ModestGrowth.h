#pragma once

#include <QtGlobal>

// Room for `more` elements at the end of a container that holds about the whole collection: grown
// by a thousandth instead of doubled, so that the first recipe saved in a session does not leave
// megabytes held idle. An append still costs a constant on average, and a large byte array grows
// in place (its pages are remapped, not copied).
template <typename Container> void reserveModestly(Container &container, qsizetype more)
{
    const auto size = qsizetype(container.size());
    if (qsizetype(container.capacity()) - size < more)
        container.reserve(size + more + size / 1024 + 16);
}
