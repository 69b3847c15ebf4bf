/*
 * Underlines a control's mnemonic without changing the control's own text. mark stores the caption
 * with '&' inserted as a dynamic property and switches the control to the shared proxy style.
 * drawControl (button, check box, radio and tool button labels) and drawItemText (labels) then
 * paint that marked copy in place of the text they were given. They do so only when that text
 * equals the stored caption with its '&' removed. The shared style wraps a FocusFrameStyle made
 * from the current application style's name.
 */
#include "ui/main/MnemonicStyle.h"

#include "ui/main/FocusFrameStyle.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace {

constexpr char kMarkedCaption[] = "mnemonicCaption";

// The caption with its '&' when the text painted is still the caption the mnemonic was chosen for.
QString markedCaption(const QWidget *widget, const QString &text)
{
    const QString marked = widget ? MnemonicStyle::paintedCaption(*widget) : QString();
    // Example: stored "Sa&ve" becomes "Save" and matches a painted "Save". If the text differs,
    // for instance because it was elided or the caption changed since marking, the mark is ignored
    // and the plain text is painted.
    return !marked.isEmpty() && QString(marked).remove(QLatin1Char('&')) == text ? marked : QString();
}

} // namespace

MnemonicStyle::MnemonicStyle(QStyle *base) : QProxyStyle(base) {}

MnemonicStyle *MnemonicStyle::shared()
{
    // QPointer turns null if the style is ever deleted, so the next call builds a fresh one
    // instead of returning a dangling pointer.
    static QPointer<MnemonicStyle> style;
    if (!style) {
        // Over the focus frames, so a tool button with a mnemonic keeps its frame.
        style = new MnemonicStyle(new FocusFrameStyle(QApplication::style()->name()));
        // Owned by the application object, not by any control, so it outlives every control that
        // uses it.
        style->setParent(qApp);
    }
    return style;
}

void MnemonicStyle::mark(QWidget &control, const QString &caption, int position)
{
    // Example: caption "Save" with position 2 stores "Sa&ve"; position -1 stores an empty string,
    // which markedCaption treats as no mnemonic.
    control.setProperty(kMarkedCaption, position < 0 ? QString() : QString(caption).insert(position, u'&'));
    // Only switches style when needed, since each setStyle call re-polishes the widget.
    if (control.style() != shared())
        control.setStyle(shared());
    // Repaints so that a new or removed underline shows at once.
    control.update();
}

QString MnemonicStyle::paintedCaption(const QWidget &control)
{
    return control.property(kMarkedCaption).toString();
}

void MnemonicStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    if (element == CE_PushButtonLabel || element == CE_CheckBoxLabel || element == CE_RadioButtonLabel) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option))
            if (const QString marked = markedCaption(widget, button->text); !marked.isEmpty()) {
                // A copy, so the option passed in by the caller is left untouched.
                QStyleOptionButton copy(*button);
                copy.text = marked;
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
    } else if (element == CE_ToolButtonLabel) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option))
            if (const QString marked = markedCaption(widget, button->text); !marked.isEmpty()) {
                QStyleOptionToolButton copy(*button);
                copy.text = marked;
                QProxyStyle::drawControl(element, &copy, painter, widget);
                return;
            }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void MnemonicStyle::drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                                 bool enabled, const QString &text, QPalette::ColorRole textRole) const
{
    // A label paints its plain text here; the painter's device is the label itself.
    const auto *label = dynamic_cast<const QLabel *>(painter->device());
    // The dynamic_cast gives null when the device is not a QLabel, and markedCaption then returns
    // empty, so other painting passes through unchanged.
    if (const QString marked = markedCaption(label, text); !marked.isEmpty()) {
        flags |= Qt::TextShowMnemonic;
        // When the platform shows underlines only while Alt is held, the '&' is still consumed
        // rather than painted literally.
        if (!styleHint(SH_UnderlineShortcut, nullptr, label))
            flags |= Qt::TextHideMnemonic;
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, marked, textRole);
        return;
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
}
