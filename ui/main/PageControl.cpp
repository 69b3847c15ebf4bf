#include "ui/main/PageControl.h"

#include <QPaintEvent>
#include <QStyleOptionTab>
#include <QStylePainter>

#include <algorithm>
#include <climits>

namespace {

constexpr int kSidePadding = 6; // keeps neighbouring captions apart
constexpr int kPadding = 3;     // above the picture and below the caption
constexpr int kGap = 1;         // between picture and caption

} // namespace

PageTabBar::PageTabBar(QWidget *parent) : QTabBar(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideRight);
    setIconSize(QSize(24, 24));
    setDrawBase(false);
}

void PageTabBar::remeasure()
{
    setElideMode(elideMode()); // the bar's own way to lay its tabs out again
}

int PageTabBar::naturalWidth(int index) const
{
    return std::max(fontMetrics().horizontalAdvance(tabText(index)), iconSize().width()) + 2 * kSidePadding;
}

// The widest a tab may be so that all tabs fit the room: narrower tabs keep their width, the
// widest share what is left.
int PageTabBar::widthLimit() const
{
    const int room = parentWidget() ? parentWidget()->width() : width();
    QList<int> widths;
    for (int i = 0; i < count(); ++i)
        widths << naturalWidth(i);
    std::sort(widths.begin(), widths.end());
    int used = 0;
    for (int i = 0; i < widths.size(); ++i) {
        const int rest = int(widths.size()) - i;
        if (used + widths.at(i) * rest > room)
            return std::max(iconSize().width() + 2 * kSidePadding, (room - used) / rest);
        used += widths.at(i);
    }
    return INT_MAX;
}

QSize PageTabBar::tabSizeHint(int index) const
{
    // Also called with the elided text, when the bar asks for the smallest size of a tab.
    return {std::min(naturalWidth(index), widthLimit()),
            kPadding + iconSize().height() + kGap + fontMetrics().height() + kPadding};
}

void PageTabBar::paintEvent(QPaintEvent *event)
{
    QStylePainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        if (!option.rect.intersects(event->rect()))
            continue;
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const bool enabled = option.state & QStyle::State_Enabled;
        const QPixmap picture =
            tabIcon(i).pixmap(iconSize(), devicePixelRatio(), enabled ? QIcon::Normal : QIcon::Disabled);
        const QRect pictureRect(option.rect.left(), option.rect.top() + kPadding, option.rect.width(),
                                iconSize().height());
        painter.drawItemPixmap(pictureRect, Qt::AlignCenter, picture);
        const QRect caption(option.rect.left() + kSidePadding, pictureRect.bottom() + 1 + kGap,
                            option.rect.width() - 2 * kSidePadding, metrics.height());
        // Measured as the tab's size was, so a caption given its whole width is never elided.
        QString text = tabText(i);
        if (metrics.horizontalAdvance(text) > caption.width())
            text = metrics.elidedText(text, elideMode(), caption.width(), Qt::TextShowMnemonic);
        painter.drawItemText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), enabled, text,
                             QPalette::WindowText);
    }
}

PageControl::PageControl(QWidget *parent) : QTabWidget(parent), m_tabBar(new PageTabBar(this))
{
    setTabBar(m_tabBar);
}

void PageControl::resizeEvent(QResizeEvent *event)
{
    m_tabBar->remeasure();
    QTabWidget::resizeEvent(event);
}
