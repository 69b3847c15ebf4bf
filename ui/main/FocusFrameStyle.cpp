/*
 * Draws everything as the application's base style does and adds a rounded frame in the highlight
 * colour around a tool button that has keyboard focus. shared() creates one instance on first use
 * and parents it to the application. applyToToolButtons gives that instance to every tool button
 * under a window, except buttons that already had a style set.
 */
#include "ui/main/FocusFrameStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QToolButton>

FocusFrameStyle::FocusFrameStyle(const QString &baseStyleName) : QProxyStyle(baseStyleName) {}

FocusFrameStyle *FocusFrameStyle::shared()
{
    // QPointer becomes null if the style is deleted, so a later call builds a new one instead of
    // returning a dangling pointer.
    static QPointer<FocusFrameStyle> style;
    if (!style) {
        style = new FocusFrameStyle(QApplication::style()->name());
        // setStyle does not take ownership, so the application owns the shared style.
        style->setParent(qApp);
    }
    return style;
}

void FocusFrameStyle::applyToToolButtons(QWidget &window)
{
    for (QToolButton *button : window.findChildren<QToolButton *>())
        if (!button->testAttribute(Qt::WA_SetStyle))
            button->setStyle(shared());
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // As the focus frames of other controls, shown only while the keyboard moves the focus.
    if (control != CC_ToolButton || !(option->state & State_HasFocus) ||
        !(option->state & State_KeyboardFocusChange))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(option->palette.color(QPalette::Highlight), 2));
    painter->setBrush(Qt::NoBrush);
    // Inset by one pixel so the 2-pixel pen stays inside the button's rect.
    painter->drawRoundedRect(QRectF(option->rect).adjusted(1, 1, -1, -1), 3, 3);
    painter->restore();
}
