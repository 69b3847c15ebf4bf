/*
 * Adds up the caption's text width, the icon plus its gap, the style's button margin and twice the
 * style's frame width.
 */
#include "ui/common/CaptionWidth.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

int captionWidth(const QPushButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    const QStyle *style = button.style();
    // TextShowMnemonic measures an '&' marker as the mnemonic it stands for, not as a character.
    int width = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    if (!button.icon().isNull())
        width += button.iconSize().width() + 4; // the gap Qt leaves between picture and caption
    return width + style->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) +
           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
}
