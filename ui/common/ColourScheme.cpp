/*
 * Compares the lightness of the palette's Base and Text colours.
 */
#include "ui/common/ColourScheme.h"

#include <QPalette>

bool isDarkScheme(const QPalette &palette)
{
    return palette.color(QPalette::Base).lightness() < palette.color(QPalette::Text).lightness();
}
