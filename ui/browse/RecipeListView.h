#pragma once

#include <QLineEdit>
#include <QListView>
#include <QStyledItemDelegate>

#include <functional>

// The list of a recipe tab, whose entry, once chosen by mouse or keyboard, is shown; a choice made
// by the program itself is not reported, so a filter that selects its first entry shows it only once.
class RecipeListView : public QListView {
public:
    using QListView::QListView;
    std::function<void()> onKeyboardChoice;
    std::function<void()> onDeleteKey;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The quick filter's field above the list: Esc empties it, the down arrow goes on to the list.
class QuickFilterEdit : public QLineEdit {
public:
    QuickFilterEdit(QWidget *parent, QWidget *list) : QLineEdit(parent), m_list(list) {}

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *m_list;
};

// List and check list rows of the window's fixed height, whatever the style would like.
class FixedRowDelegate : public QStyledItemDelegate {
public:
    static constexpr int kRowHeight = 13;

    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
