// The tool bar and popup of the recipe tabs: the same controls on both, each tab naming them.
#include "ui/browse/RecipeBrowserTab.h"

#include "ui/browse/BrowseTexts.h"
#include "ui/browse/ReadingColours.h"
#include "ui/browse/RecipeListView.h"
#include "ui/browse/RecipeScaling.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ThemeIcons.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Every tool button gets this fixed size, with a 24-pixel icon inside.
constexpr QSize kToolButtonSize(41, 31);
// How long the status bar shows the message about a recipe deleted with the Delete key.
constexpr int kDeletedMessageMs = 6000;

} // namespace

// Builds the tool bar left to right in call order: six request buttons, then delete, undo and
// export, then the reading view button, and last the scale box after a separator. The popup
// entries are added in between.
void RecipeBrowserTab::addControls(const RecipeTabControls &names, const std::function<void()> &deleteAction)
{
    // requests and looks are parallel arrays; index i of one belongs with index i of the other.
    const std::pair<const char *, void (RecipeBrowserTab::*)()> requests[] = {
        {names.favourites, &RecipeBrowserTab::addToFavouritesRequested},
        {names.shoppingList, &RecipeBrowserTab::addToShoppingListRequested},
        {names.calendar, &RecipeBrowserTab::addToCalendarRequested},
        {names.authorRecipes, &RecipeBrowserTab::authorRecipesRequested},
        {names.search, &RecipeBrowserTab::searchRequested},
        {names.print, &RecipeBrowserTab::printRequested}};
    const std::pair<ThemeIcon, const char *> looks[] = {
        {ThemeIcon::Favourite, "Favoriten"}, {ThemeIcon::ShoppingList, "Einkaufsliste"},
        {ThemeIcon::Calendar, "Kalender"},   {ThemeIcon::AuthorSearch, "Mehr Rezepte dieses Autors"},
        {ThemeIcon::Search, "Suchen"},       {ThemeIcon::Print, "Drucken"}};
    // The count of 6 must match both arrays. Indexes 4 and 5 are then taken as the search and
    // print buttons, so the order of the entries above matters.
    QToolButton *buttons[6];
    for (int i = 0; i < 6; ++i) {
        buttons[i] = addToolButton(requests[i].first, looks[i].first, looks[i].second);
        connect(buttons[i], &QToolButton::clicked, this, requests[i].second);
    }
    m_searchButton = buttons[4];
    m_printButton = buttons[5];
    m_deleteButton = addToolButton(names.deleteButton, ThemeIcon::Delete, "Löschen");
    connect(m_deleteButton, &QToolButton::clicked, this, reportingErrors(m_context.platform, deleteAction));
    // The Delete key in the list clicks this same button, so both paths run deleteAction with its
    // errors reported.
    addDeleteKey(m_deleteButton);
    addUndoDeleteButton(names.undoDelete);
    addExportButton(names.exportButton);

    const std::tuple<const char *, const char *, void (RecipeBrowserTab::*)()> entries[] = {
        {names.favouritesEntry, "Favoriten", &RecipeBrowserTab::addToFavouritesRequested},
        {names.shoppingListEntry, "Einkaufsliste", &RecipeBrowserTab::addToShoppingListRequested},
        {names.calendarEntry, "Kalender", &RecipeBrowserTab::addToCalendarRequested},
        {names.printEntry, "Drucken", &RecipeBrowserTab::printRequested},
        {names.editEntry, "In Editor laden", &RecipeBrowserTab::editRequested}};
    for (const auto &[name, caption, request] : entries) {
        QAction *entry = addPopupEntry(name, caption);
        connect(entry, &QAction::triggered, this, request);
        // The print entry is found by comparing the member pointer, so it is kept however the
        // entries are reordered.
        if (request == &RecipeBrowserTab::printRequested)
            m_printEntry = entry;
    }
    addReadingViewButton();
    addScaleBox(names.scaleBox);
}

// Buttons passed an empty hint get their tooltip afterwards, in the tab's language.
QToolButton *RecipeBrowserTab::addToolButton(const char *name, ThemeIcon icon, const char *hint)
{
    auto *button = new QToolButton(m_toolBar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(themeIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(QString::fromUtf8(hint));
    button->setAutoRaise(true);
    button->setFixedSize(kToolButtonSize);
    m_toolBar->addWidget(button);
    return button;
}

QAction *RecipeBrowserTab::addPopupEntry(const char *name, const char *caption)
{
    QAction *action = m_popup->addAction(QString::fromUtf8(caption));
    action->setObjectName(QLatin1String(name));
    return action;
}

void RecipeBrowserTab::addScaleBox(const char *name)
{
    m_toolBar->addSeparator();
    // The scaling object reads the selection through this lambda each time it needs it, so it
    // always sees the tab's current selection.
    m_scaling = std::make_unique<RecipeScaling>(
        m_context, *m_toolBar, name, m_showMode, [this] { return selectedName(); }, m_language);
}

void RecipeBrowserTab::addReadingViewButton()
{
    m_readingButton = addToolButton("ReadingViewButton", ThemeIcon::Reading, "");
    m_readingButton->setCheckable(true);
    m_readingButton->setToolTip(readingViewHint(m_language));
    // The colours are taken from the tab's palette whenever the display asks for them, not once at
    // setup.
    m_context.display.setReadingColours([this] { return readingColours(palette()); });
    connect(m_readingButton, &QToolButton::toggled, this, [this](bool on) {
        // The display is switched for this tab's show mode first; showing the selected recipe
        // again then makes the switch visible.
        m_context.display.setReadingView(m_showMode, on);
        runReportingErrors(m_context.platform, [this] { showSelected(); });
    });
}

void RecipeBrowserTab::addUndoDeleteButton(const char *name)
{
    m_undoButton = addToolButton(name, ThemeIcon::UndoDelete, "");
    m_undoButton->setToolTip(undoDeleteHint(m_language));
    auto run = reportingErrors(m_context.platform, this, &RecipeBrowserTab::undoDelete);
    connect(m_undoButton, &QToolButton::clicked, this, run);
    // The Undo key works only while focus is in this tab or one of its children. It runs the same
    // error-reporting undo as the button.
    auto *shortcut = new QShortcut(QKeySequence::Undo, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, run);
}

void RecipeBrowserTab::addExportButton(const char *name)
{
    m_exportButton = addToolButton(name, ThemeIcon::Export, "");
    m_exportButton->setToolTip(exportHint(m_language));
    connect(m_exportButton, &QToolButton::clicked, this, &RecipeBrowserTab::exportRequested);
}

void RecipeBrowserTab::addDeleteKey(QToolButton *deleteButton)
{
    // m_list must be a RecipeListView for this cast to hold.
    static_cast<RecipeListView *>(m_list)->onDeleteKey = [this, deleteButton] {
        // m_deletedName is cleared before the click, so the status message appears only when this
        // click left a name in it.
        m_deletedName.reset();
        deleteButton->click();
        if (m_deletedName)
            m_statusBar->showMessage(deletedStatusText(*m_deletedName, m_language), kDeletedMessageMs);
    };
}
