#pragma once

#include <QProxyStyle>

// Paints a control's caption with its mnemonic underlined while the control's text stays the language
// file's: the '&' goes only into the copy of the text that is painted.
class MnemonicStyle : public QProxyStyle {
public:
    // The one instance the controls share; it lives as long as the application.
    static MnemonicStyle *shared();

    // Gives the control the mnemonic at that position of its caption, or none with -1.
    static void mark(QWidget &control, const QString &caption, int position);
    // The caption as it is painted, with '&' before its mnemonic; empty without one.
    static QString paintedCaption(const QWidget &control);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette, bool enabled,
                      const QString &text, QPalette::ColorRole textRole = QPalette::NoRole) const override;

private:
    explicit MnemonicStyle(QStyle *base); // takes it over
};
