/*
 * Installs the keyboard layer over the main window, the search window and the side windows once
 * their controls exist, since it looks them up and walks their widget trees. Window-wide shortcuts
 * either switch pages or click the matching tool-bar or editor button, and a disabled button
 * ignores its key. Esc is bound on each secondary window itself. KeyInToolTip event filters make
 * tool tips name those keys without changing the text the controls store. The remaining steps make
 * Tab leave multi-line fields and follow reading order, give tool buttons a visible focus frame,
 * and install the mnemonics.
 */
#include "ui/main/DeskKeys.h"

#include "ui/about/AboutTab.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/browse/SearchWindow.h"
#include "ui/editor/EditorTab.h"
#include "ui/main/FocusFrameStyle.h"
#include "ui/main/MainWindow.h"
#include "ui/main/Mnemonics.h"
#include "ui/online/UpdateTab.h"
#include "ui/online/UploadTab.h"
#include "ui/planner/ShoppingListTab.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <functional>

namespace {

// Page indices of the two recipe browsers; they must match the order in which the main window adds
// its pages.
constexpr int kCatalogueTab = 0;
constexpr int kOwnTab = 1;

void onKey(QWidget &window, const QKeySequence &key, std::function<void()> action)
{
    auto *shortcut = new QShortcut(key, &window);
    // Qt::WindowShortcut fires the key wherever the focus is inside the window, and the window
    // owns the shortcut.
    shortcut->setContext(Qt::WindowShortcut);
    // The window is the context object, so the connection ends when the window is destroyed.
    QObject::connect(shortcut, &QShortcut::activated, &window, std::move(action));
}

void click(QAbstractButton *button)
{
    // A key acts like a click, so a button that is disabled in the current state is not triggered.
    if (button->isEnabled())
        button->click();
}

// The button of the recipe tab in front: "Rezepte" or "Eigene Rezepte".
void clickOnRecipeTab(MainWindow &main, QToolButton *(RecipeBrowserTab::*button)() const)
{
    // On any page other than the two recipe browsers the key does nothing.
    const int tab = main.pageControl()->currentIndex();
    if (tab == kCatalogueTab)
        click((main.catalogueTab()->*button)());
    else if (tab == kOwnTab)
        click((main.ownRecipesTab()->*button)());
}

void showEditor(MainWindow &main)
{
    main.pageControl()->setCurrentWidget(main.editorTab());
}

// Adds the key to a control's tool tip as it is shown, in the interface language, so the tool tip
// the control holds stays what the language file says.
class KeyInToolTip : public QObject {
public:
    // Parented to the control, so the filter is deleted with it; keyAt maps a hover position to
    // the key to show there.
    KeyInToolTip(QWidget *control, const MainWindow &main, std::function<QKeySequence(QPoint)> keyAt)
        : QObject(control), m_main(main), m_keyAt(std::move(keyAt))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returning false lets every other event through unchanged.
        if (event->type() != QEvent::ToolTip)
            return false;
        auto *control = static_cast<QWidget *>(watched);
        const auto *help = static_cast<QHelpEvent *>(event);
        // Passing the position lets one filter give different keys for different parts of a
        // control, as the tab bar needs for its tabs.
        const QKeySequence key = m_keyAt(help->pos());
        if (key.isEmpty())
            return false;
        QString keyText = key.toString(QKeySequence::NativeText);
        // Native key text uses English names; with German chosen they become Strg+ and Entf, so
        // Ctrl+Del reads Strg+Entf.
        if (m_main.aboutTab()->languageBox()->currentText() == QLatin1String("German"))
            keyText.replace(QLatin1String("Ctrl+"), QLatin1String("Strg+"))
                .replace(QLatin1String("Del"), QLatin1String("Entf"));
        const QString hint = control->toolTip();
        // The key is added in brackets after the stored tool tip; a control without a tool tip
        // shows only the key.
        QToolTip::showText(
            help->globalPos(),
            hint.isEmpty() ? keyText : hint + QStringLiteral(" (") + keyText + QLatin1Char(')'), control);
        // Returning true stops Qt from showing the control's plain tool tip over this one.
        return true;
    }

private:
    const MainWindow &m_main;
    std::function<QKeySequence(QPoint)> m_keyAt;
};

void showKeyOn(const MainWindow &main, QWidget *control, const QKeySequence &key)
{
    // The filter is owned by its control; the key is captured by value, so the lambda needs
    // nothing else to live on.
    new KeyInToolTip(control, main, [key](QPoint) { return key; });
}

// The keys of the tool-bar buttons, the editor's buttons and the tabs they bring up, in their tool tips;
// the popup menus name the print key beside their print entry.
void showKeys(MainWindow &main)
{
    const RecipeBrowserTab *catalogue = main.catalogueTab();
    const RecipeBrowserTab *own = main.ownRecipesTab();
    const EditorTab *editor = main.editorTab();
    // Each browser button is listed once per recipe tab, because each tab has its own button.
    const std::pair<QWidget *, QKeySequence> keys[] = {
        {catalogue->searchButton(), QKeySequence::Find},
        {own->searchButton(), QKeySequence::Find},
        {catalogue->printButton(), QKeySequence::Print},
        {own->printButton(), QKeySequence::Print},
        {catalogue->exportButton(), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {own->exportButton(), QKeySequence(Qt::CTRL | Qt::Key_E)},
        {catalogue->deleteButton(), QKeySequence(Qt::Key_Delete)},
        {own->deleteButton(), QKeySequence(Qt::Key_Delete)},
        {editor->saveButton(), QKeySequence::Save},
        {editor->importButton(), QKeySequence(Qt::CTRL | Qt::Key_I)},
    };
    for (const auto &[control, key] : keys)
        showKeyOn(main, control, key);
    QTabWidget *pages = main.pageControl();
    QWidget *about = main.aboutTab();
    // One filter serves the whole tab bar; tabAt gives -1 off any tab, widget(-1) gives null,
    // which matches neither page and yields no key.
    new KeyInToolTip(pages->tabBar(), main, [pages, editor, about](QPoint at) {
        const QWidget *page = pages->widget(pages->tabBar()->tabAt(at));
        return page == editor  ? QKeySequence(QKeySequence::New)
               : page == about ? QKeySequence(Qt::Key_F1)
                               : QKeySequence();
    });
    for (QAction *action : {catalogue->printEntry(), own->printEntry()}) {
        action->setShortcut(QKeySequence::Print);
        action->setShortcutContext(Qt::WidgetShortcut); // the main window's key prints; this only names it
        // Makes the key text appear in the popup even where the platform leaves shortcuts out of
        // context menus.
        action->setShortcutVisibleInContextMenu(true);
    }
}

// Where a tab's controls were made in another order than they are read, Tab follows the reading:
// the tool bar above a page's list or field comes first, the language box above the update buttons,
// the editor's fields before its picture tools.
void orderTabsAsRead(const MainWindow &main)
{
    const QList<QWidget *> chains[] = {main.shoppingListTab()->readingOrder(),
                                       main.editorTab()->readingOrder(), main.uploadTab()->readingOrder(),
                                       main.updateTab()->readingOrder()};
    for (const QList<QWidget *> &controls : chains) {
        QWidget *previous = nullptr;
        // A null entry links nothing and also resets previous, so the control after it starts a
        // new chain.
        for (QWidget *control : controls) {
            if (previous && control)
                QWidget::setTabOrder(previous, control);
            previous = control;
        }
    }
}

} // namespace

void installDeskKeys(MainWindow &main, SearchWindow &search, const QList<QWidget *> &sideWindows)
{
    // The query is focused and selected, so a new search can be typed straight over the last one.
    onKey(main, QKeySequence::Find, [&search] {
        search.bringUp();
        search.queryEdit()->setFocus(Qt::ShortcutFocusReason);
        search.queryEdit()->selectAll();
    });
    onKey(main, QKeySequence::New, [&main] {
        showEditor(main);
        main.editorTab()->nameEdit()->setFocus(Qt::ShortcutFocusReason);
    });
    onKey(main, QKeySequence::Save, [&main] {
        // Save works only while the editor is the page in front; elsewhere Ctrl+S does nothing.
        if (main.pageControl()->currentWidget() == main.editorTab())
            click(main.editorTab()->saveButton());
    });
    onKey(main, QKeySequence::Print, [&main] { clickOnRecipeTab(main, &RecipeBrowserTab::printButton); });
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_E),
          [&main] { clickOnRecipeTab(main, &RecipeBrowserTab::exportButton); });
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_I), [&main] {
        // Unlike Save, import first brings the editor to the front and then clicks its import
        // button.
        showEditor(main);
        click(main.editorTab()->importButton());
    });
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_Q), [&main] { main.close(); });
    // The tabs change from every control, also from those that take Page Up and Down themselves.
    QTabWidget *pages = main.pageControl();
    // Wraps around: from the last page, index count - 1, the next is 0.
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_PageDown),
          [pages] { pages->setCurrentIndex((pages->currentIndex() + 1) % pages->count()); });
    // Adding count before subtracting keeps the value non-negative; from page 0 of 10 it gives (0
    // + 10 - 1) % 10 = 9.
    onKey(main, QKeySequence(Qt::CTRL | Qt::Key_PageUp),
          [pages] { pages->setCurrentIndex((pages->currentIndex() + pages->count() - 1) % pages->count()); });
    onKey(main, QKeySequence(Qt::Key_F1), [&main] { main.pageControl()->setCurrentWidget(main.aboutTab()); });

    // Esc is bound on each secondary window itself, so it closes only the window it was pressed in
    // and never the main window.
    for (QWidget *window : QList<QWidget *>{&search} + sideWindows)
        onKey(*window, QKeySequence(Qt::Key_Escape), [window] { window->close(); });

    showKeys(main);

    // Without this, multi-line fields take Tab as a character and the focus cannot leave them by
    // keyboard.
    for (QPlainTextEdit *field : main.findChildren<QPlainTextEdit *>())
        field->setTabChangesFocus(true);
    for (QTextEdit *field : main.findChildren<QTextEdit *>())
        field->setTabChangesFocus(true);
    orderTabsAsRead(main);
    // The search and side windows get the focus frames as well, not only the main window's tabs.
    for (QWidget *window : QList<QWidget *>{&main, &search} + sideWindows)
        FocusFrameStyle::applyToToolButtons(*window);
    // Mnemonics cover the page control and the label fields of the editor and About tabs; the
    // language box is passed along with them.
    installMnemonics(*main.pageControl(), *main.aboutTab()->languageBox(),
                     main.editorTab()->labelFields() + main.aboutTab()->labelFields());
}
