/*
 * Turns a palette into hex colour bytes: its base, text and placeholder colours, plus a fourth
 * fixed colour picked by how dark the base is.
 */
#include "browse/ReadingView.h"

#include <QPalette>

namespace {

QByteArray hex(const QColor &colour) { return colour.name(QColor::HexRgb).toLatin1(); }

} // namespace

ReadingColours readingColours(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    // QColor lightness runs from 0 to 255, so a base of lightness 40 counts as dark and one of 200
    // as light.
    const bool dark = base.lightness() < 128;
    return {hex(base), hex(palette.color(QPalette::Text)), hex(palette.color(QPalette::PlaceholderText)),
            dark ? QByteArray("#f0b35a") : QByteArray("#8a4b08")};
}
