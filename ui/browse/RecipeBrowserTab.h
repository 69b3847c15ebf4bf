#pragma once

#include "core/common/Language.h"
#include "core/food/MeasureSystem.h"
#include "ui/common/RecipeDisplay.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

struct AppContext;
class HtmlView;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QListWidget;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class RecipeScaling;
class QShortcut;
class SortedNameModel;
class QStackedLayout;
class WelcomePanel;
enum class ThemeIcon;

// Object names of one recipe tab's controls.
struct RecipeBrowserNames {
    const char *tab, *leftPanel, *dimensionBox, *toggle, *checkList, *list, *popup, *view, *statusBar;
    const char *quickFilter;
    const char *suffix; // ends the names of the controls added beside the original ones
};

// Object names of the tool buttons, popup entries and scale box both recipe tabs have.
struct RecipeTabControls {
    const char *favourites, *shoppingList, *calendar, *authorRecipes, *search, *print, *deleteButton;
    const char *undoDelete, *exportButton, *scaleBox;
    const char *favouritesEntry, *shoppingListEntry, *calendarEntry, *printEntry, *editEntry;
};

// Where the user was on a recipe tab, to come back to at the next start.
struct RecipeTabPlace {
    int dimension = -1;   // position of the dimension box
    QByteArray ticks;     // '1' or '0' for each value of the check list
    QByteArray recipe;    // the selected name, UTF-8; empty with none
    bool reading = false; // the reading view is on
    MeasureSystem measures = MeasureSystem::AsWritten;
    bool operator==(const RecipeTabPlace &) const = default;
};

// The names a tab lists, as given and, where the filter worked it out already, in cookbook order.
struct FilteredNames {
    QList<QByteArray> given;
    std::optional<QList<QByteArray>> sorted;
};

// What both recipe tabs share: dimension box, value check list with its toggle, the sorted recipe
// list with its popup menu, the tool bar above the HTML view and the status bar with the count.
// The request signals fire from a tool button and from its popup entry alike; MainWindow connects
// them to the part of the program that does the work.
class RecipeBrowserTab : public QWidget {
    Q_OBJECT
public:
    ~RecipeBrowserTab() override;

    std::optional<QByteArray> selectedName() const; // the selected entry, UTF-8
    const QList<QByteArray> &listedNames() const;   // every entry of the list, in its order
    HtmlView *view() const;

    // The whole list, names in cookbook order (as a search gives them); no selection, the count follows.
    void setNames(const QList<QByteArray> &names);
    // The filter's names again after the store changed; the selected name stays selected, the count
    // follows, and the page shows the recipe as it is now stored.
    void refreshList();

    RecipeTabPlace place() const;
    // Chooses the dimension and ticks, filters, and selects and shows the recipe when it is listed;
    // a dimension outside the box changes nothing.
    void goTo(const RecipeTabPlace &place);

    // The recipe's ingredients for the shopping list: scaled when this tab shows it scaled.
    QByteArray ingredientsForList(QByteArrayView name) const;
    void setKitchenLanguage(Language language); // of the scale box and the line naming the factor

    void applyDimension(); // refill the value list for the box position, tick all, filter

    // The last entry of the dimension box: every recipe of the tab, the value list hidden.
    void addAllRecipesEntry(const QString &label);
    // A search's hits in place of the list, the first one shown and the status bar saying so;
    // Esc, or choosing a dimension, brings the category list back as it was.
    void showSearchHits(const QList<QByteArray> &names, const QString &query);
    void leaveSearchHits();
    // After Save: the recipe selected and shown, on "All recipes" when no ticked value lists it.
    void showSaved(const QByteArray &name);
    void showStatus(const QString &text); // for a while in the status bar
    WelcomePanel *welcomePanel() const { return m_welcome; }
    QComboBox *dimensionBox() const { return m_dimensionBox; }
    QWidget *leftPanel() const { return m_leftPanel; } // its width is remembered
    // The controls the program's keys press or name in their tool tips.
    QToolButton *searchButton() const { return m_searchButton; }
    QToolButton *printButton() const { return m_printButton; }
    QToolButton *deleteButton() const { return m_deleteButton; }
    QToolButton *exportButton() const { return m_exportButton; }
    QAction *printEntry() const { return m_printEntry; }
    void undoDelete(); // the last deleted recipe back, listed and shown

Q_SIGNALS:
    void addToFavouritesRequested();
    void addToShoppingListRequested(); // the selected recipe's ingredients
    void addToCalendarRequested();
    void authorRecipesRequested(); // more recipes of the shown recipe's author
    void searchRequested();        // bring up the search window
    void printRequested();
    void editRequested();   // load the selected recipe into the editor
    void exportRequested(); // the list's recipes or the selected one
    void recipeRestored();  // a deleted recipe came back: both lists must be refreshed

protected:
    void changeEvent(QEvent *event) override; // a new palette: the reading view takes its colours
    // The page may have gone stale while the tab was hidden (another view blanks it, a save changes
    // the recipe, a language changes its headings): coming in front, it shows the selection anew.
    void showEvent(QShowEvent *event) override;

    RecipeBrowserTab(AppContext &context, QWidget *parent, const RecipeBrowserNames &names, int showMode);

    // The names the list shows for the chosen box position and ticked values; with `inOrder`, in
    // cookbook order too where the tab works it out as it filters.
    virtual FilteredNames filteredNames(bool inOrder) const = 0;
    // FilterRecipes with this tab's dimension and ticked values, worked out again only when the
    // store or the choice changed (a save refreshes both lists twice), sorted as they are taken when
    // `inOrder` asks for it.
    FilteredNames storeFilter(bool ownOnly, bool inOrder) const;

    // The tool bar and popup both tabs share, named by the tab; the delete button and the Delete key
    // run deleteAction.
    void addControls(const RecipeTabControls &names, const std::function<void()> &deleteAction);

    void filter(); // list, select the first entry, count, show
    void toggleAll();
    void showSelected();
    // As one step of a longer chain: a recipe that cannot be shown blanks the page and is told once.
    void showSelectedWithinChain();
    void deleteSelectedRecipe(); // into the recycle bin and off the list; nothing without a selection
    // From the list only; the page then shows the entry now selected, or is blank.
    void removeSelectedEntry();
    void selectEntry(QByteArrayView name); // the first entry of that name, if listed

    int dimensionPosition() const;
    bool onAllRecipes() const; // the box's "All recipes" entry is chosen
    QByteArray categoryBitString() const;

    AppContext &m_context;
    QComboBox *m_dimensionBox;

private:
    QToolButton *addToolButton(const char *name, ThemeIcon icon, const char *hint);
    QAction *addPopupEntry(const char *name, const char *caption);
    void addScaleBox(const char *name); // last on the tool bar
    void addReadingViewButton();        // "ReadingViewButton", off
    // The undo button and Ctrl+Z anywhere on the tab run undoDelete(), reporting its errors.
    void addUndoDeleteButton(const char *name);
    void addExportButton(const char *name);
    // The Delete key on the list does what the button does, and the status bar tells of a recipe gone.
    void addDeleteKey(QToolButton *deleteButton);

    int selectedRow() const;
    void selectRow(int row);
    void fillValueList();        // every value of the box position, ticked
    void quickFilterChange();    // narrow the list; the selection stays while it is listed
    void showCount();            // what the list holds, in the status bar's first panel
    void showSelectedOrBlank();  // the selected recipe as stored now; a blank page without a selection
    void endSearchHits();        // the list is the category's again
    void showWelcomeWhenEmpty(); // the welcome in place of the page while the collection is empty

    const int m_showMode;
    QListWidget *m_checkList;
    QListView *m_list;
    QMenu *m_popup;
    SortedNameModel *m_model;
    struct StoreFilter {
        quint64 revision;
        QByteArray dimension, categories;
        bool ownOnly;
        FilteredNames names;
    };
    mutable std::optional<StoreFilter> m_lastFilter;
    QToolBar *m_toolBar;
    QStatusBar *m_statusBar;
    QLabel *m_countPanel;
    QLineEdit *m_quickFilter;
    std::unique_ptr<HtmlView> m_view;
    std::unique_ptr<RecipeScaling> m_scaling;
    QWidget *m_leftPanel = nullptr;
    QToolButton *m_searchButton = nullptr;
    QToolButton *m_printButton = nullptr;
    QToolButton *m_deleteButton = nullptr;
    QAction *m_printEntry = nullptr;
    QToolButton *m_undoButton = nullptr;
    QToolButton *m_exportButton = nullptr;
    QToolButton *m_readingButton = nullptr;
    std::optional<QByteArray> m_deletedName; // the recipe the last delete put into the recycle bin
    Language m_language = Language::English;
    QStackedLayout *m_pageStack;
    WelcomePanel *m_welcome;
    QWidget *m_valueToggle;
    std::optional<RecipeTabPlace> m_beforeSearch; // where the list was before it showed search hits
    QShortcut *m_leaveSearchKey;
};
