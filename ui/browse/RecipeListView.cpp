/*
 * Handles keys for the recipe list and its quick filter field, and provides a delegate that keeps
 * the style's row width but sets every row to kRowHeight pixels.
 */
#include "ui/browse/RecipeListView.h"

#include <QKeyEvent>

void RecipeListView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && onDeleteKey) {
        onDeleteKey();
        return;
    }
    // The index is compared before and after the default handling, so a key that moves nothing (Up
    // on the first row, say) reports no choice.
    const QModelIndex before = currentIndex();
    QListView::keyPressEvent(event);
    if (currentIndex() != before && onKeyboardChoice)
        onKeyboardChoice();
}

void QuickFilterEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !text().isEmpty()) {
        clear();
        return;
    }
    if (event->key() == Qt::Key_Down) {
        m_list->setFocus(Qt::TabFocusReason);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QSize FixedRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), kRowHeight};
}
