#pragma once

#include <QProxyStyle>

// Draws a tool button's keyboard focus as plainly as a push button's: a frame in the palette's
// highlight colour, which the flat tool buttons otherwise show only faintly.
class FocusFrameStyle : public QProxyStyle {
public:
    explicit FocusFrameStyle(const QString &baseStyleName);

    // The one instance the controls share; it lives as long as the application.
    static FocusFrameStyle *shared();

    // Every tool button inside the window that has no style of its own takes this one.
    static void applyToToolButtons(QWidget &window);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
};
