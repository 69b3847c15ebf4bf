#pragma once

#include "core/common/Language.h"
#include "core/planner/ShoppingListFile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QWidget>

#include <functional>

struct AppContext;
class QPlainTextEdit;
class QToolButton;

// The "Einkaufsliste" tab: the shopping list, one free text kept in "EList.dat" at every change.
class ShoppingListTab : public QWidget {
    Q_OBJECT
public:
    explicit ShoppingListTab(AppContext &context, QWidget *parent = nullptr);

    void loadList(); // "EList.dat" into the field, without writing it back

    // Appends the recipe's ingredients (none when the store has no such recipe) under its name.
    void appendRecipe(QByteArrayView name);
    void AppendToShoppingList(QByteArrayView name, QByteArrayView ingredients);

    // Changes the list as shown, text and all, by `edit` (of the text with '\n' between lines): only the
    // part that differs is replaced, so the cursor and what is typed elsewhere stay. Writes the file once.
    void applyListEdit(const std::function<QString(const QString &text)> &edit);

    void saveList();
    void printList();
    void mergeList(); // the list as one block with equal items summed; one step of the field's undo

    void setKitchenLanguage(Language language); // of the merge button's hint and the merged list's words
    // The controls in the order they are read, for Tab to follow; a control not made yet is null.
    QList<QWidget *> readingOrder() const;

Q_SIGNALS:
    void printRequested(QString path); // "Print.html" is written and wants the print window

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppContext &m_context;
    QToolButton *m_printButton;
    QToolButton *m_mergeButton;
    QPlainTextEdit *m_listEdit;
    Language m_language = Language::English;
    bool m_writeHeld = false; // set while the field is changed from code
    ShoppingListFile m_file;
};
