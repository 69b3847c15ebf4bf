#include "ui/browse/ReadingColours.h"

#include <QPalette>

namespace {

QByteArray hex(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toLatin1();
}

// Two thirds of the way from the base to the text: a quieter text that still reads.
QColor quieter(const QColor &text, const QColor &base)
{
    auto mix = [](int t, int b) { return b + (t - b) * 2 / 3; };
    return QColor(mix(text.red(), base.red()), mix(text.green(), base.green()),
                  mix(text.blue(), base.blue()));
}

} // namespace

ReadingColours readingColours(const QPalette &palette)
{
    const QColor base = palette.color(QPalette::Base);
    const bool dark = base.lightness() < 128;
    const QColor text = palette.color(QPalette::Text);
    return {hex(base), hex(text), hex(quieter(text, base)),
            dark ? QByteArray("#f0b35a") : QByteArray("#8a4b08")};
}
