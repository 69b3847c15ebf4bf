/*
 * Builds and runs what both recipe tabs share: a left column with the dimension box, the ticked
 * value list and the quick-filtered name list, and a right side with a tool bar over a stack
 * holding either the HTML page or the welcome panel. User actions reach filter() through
 * reportingErrors handlers. filter() asks the subclass's filteredNames for the list, fills the
 * model, selects the first row, updates the count and shows that recipe. storeFilter caches its
 * store query by store revision, dimension, ticks and own-only flag. Search hits take the list's
 * place for a while, m_beforeSearch holds the place to return to, and every filter run ends the
 * search state.
 */
#include "ui/browse/RecipeBrowserTab.h"

#include "core/pages/ReadingPage.h"
#include "core/store/Categories.h"
#include "core/store/CategoryFilter.h"
#include "core/store/NameCollation.h"
#include "core/store/RecipeStore.h"
#include "ui/browse/BrowseTexts.h"
#include "ui/browse/ReadingColours.h"
#include "ui/browse/RecipeListView.h"
#include "ui/browse/RecipeScaling.h"
#include "ui/browse/SortedNameModel.h"
#include "ui/browse/WelcomePanel.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/HtmlView.h"
#include "ui/common/Platform.h"
#include "ui/common/RecipeDisplay.h"
#include "ui/common/ThemeIcons.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pixel sizes for the starting splitter parts and for the fixed toggle and status bar panels.
constexpr int kLeftPanelWidth = 185;
constexpr int kFilterAreaHeight = 160;
constexpr int kToggleHeight = 17;
constexpr int kStatusBarHeight = 19;
constexpr int kCountPanelWidth = 200;
constexpr int kSecondPanelWidth = 50;
// How long showStatus messages stay, in milliseconds.
constexpr int kStatusMessageMs = 6000;
// Marks the dimension box's "All recipes" entry, whatever its position.
const QString kAllRecipesEntry = QStringLiteral("all");

// A splitter with a one-pixel handle whose parts cannot be dragged down to nothing.
QSplitter *thinSplitter(Qt::Orientation orientation, QWidget *parent)
{
    auto *splitter = new QSplitter(orientation, parent);
    splitter->setHandleWidth(1);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

// A vertical layout with no margins and no spacing, installed on the given widget.
QVBoxLayout *bareColumn(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

// Builds every widget, lays them out and connects the user signals; the constructor runs no
// filter, so applyDimension, goTo or another caller must fill the list.
RecipeBrowserTab::RecipeBrowserTab(AppContext &context, QWidget *parent, const RecipeBrowserNames &names,
                                   int showMode)
    : QWidget(parent), m_context(context), m_showMode(showMode)
{
    setObjectName(QLatin1String(names.tab));

    auto *sides = thinSplitter(Qt::Horizontal, this);
    auto *leftPanel = new QWidget(sides);
    leftPanel->setObjectName(QLatin1String(names.leftPanel));
    m_leftPanel = leftPanel;
    auto *right = new QWidget(sides);

    // Left panel: the filter area above the recipe list, with a movable line between them.
    auto *column = thinSplitter(Qt::Vertical, leftPanel);
    bareColumn(leftPanel)->addWidget(column);
    auto *filterArea = new QWidget(column);
    QVBoxLayout *filterLayout = bareColumn(filterArea);

    m_dimensionBox = new QComboBox(filterArea);
    m_dimensionBox->setObjectName(QLatin1String(names.dimensionBox));
    m_dimensionBox->setEditable(false);
    filterLayout->addWidget(m_dimensionBox);

    auto *toggle = new QToolButton(filterArea);
    m_valueToggle = toggle;
    toggle->setObjectName(QLatin1String(names.toggle));
    toggle->setText(QStringLiteral("Alles/Nichts auswählen"));
    toggle->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toggle->setFixedHeight(kToggleHeight);
    toggle->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    filterLayout->addWidget(toggle);

    m_checkList = new QListWidget(filterArea);
    m_checkList->setObjectName(QLatin1String(names.checkList));
    m_checkList->setItemDelegate(new FixedRowDelegate(m_checkList));
    m_checkList->setUniformItemSizes(true);
    filterLayout->addWidget(m_checkList, 1);
    filterLayout->addStretch(); // keeps the box on top while "All recipes" hides the values

    // The list with its quick filter above it.
    auto *listArea = new QWidget(column);
    QVBoxLayout *listLayout = bareColumn(listArea);
    auto *list = new RecipeListView(listArea);
    m_list = list;
    m_quickFilter = new QuickFilterEdit(listArea, list);
    m_quickFilter->setObjectName(QLatin1String(names.quickFilter));
    m_quickFilter->setClearButtonEnabled(true);
    listLayout->addWidget(m_quickFilter);
    listLayout->addWidget(m_list, 1);
    // Tab goes down the panel as it is seen: the values, the filter, the list.
    setTabOrder(m_checkList, m_quickFilter);
    setTabOrder(m_quickFilter, m_list);
    m_list->setObjectName(QLatin1String(names.list));
    // The model draws its names from the shared context.names and is parented to the list, so Qt
    // deletes it along with the list.
    m_model = new SortedNameModel(context.names, m_list);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new FixedRowDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Right clicks go to the customContextMenuRequested connection at the end of the constructor,
    // which pops up m_popup.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);

    column->addWidget(filterArea);
    column->addWidget(listArea);
    // The list area takes any extra height, and the filter area starts at kFilterAreaHeight.
    column->setStretchFactor(1, 1);
    column->setSizes({kFilterAreaHeight, 1000});

    m_popup = new QMenu(this);
    m_popup->setObjectName(QLatin1String(names.popup));

    // Right side: the tool bar above the recipe page.
    QVBoxLayout *rightLayout = bareColumn(right);
    m_toolBar = new QToolBar(right);
    m_toolBar->setIconSize(QSize(24, 24));
    m_toolBar->setMovable(false);
    m_toolBar->setFloatable(false);
    rightLayout->addWidget(m_toolBar);
    // m_view owns the HtmlView the platform makes; its widget is the stack's first page and the
    // welcome panel is the second.
    m_view.reset(context.platform.createHtmlView(right, QLatin1String(names.view)));
    m_welcome = new WelcomePanel(context.dataDir, QLatin1String(names.suffix), right);
    auto *page = new QWidget(right);
    m_pageStack = new QStackedLayout(page);
    m_pageStack->addWidget(m_view->widget());
    m_pageStack->addWidget(m_welcome);
    rightLayout->addWidget(page, 1);

    sides->addWidget(leftPanel);
    sides->addWidget(right);
    sides->setStretchFactor(1, 1);
    sides->setSizes({kLeftPanelWidth, 1000});

    auto *statusBar = new QStatusBar(this);
    m_statusBar = statusBar;
    statusBar->setObjectName(QLatin1String(names.statusBar));
    statusBar->setSizeGripEnabled(false);
    statusBar->setFixedHeight(kStatusBarHeight);
    m_countPanel = new QLabel(statusBar);
    // The panels are named after the status bar's name with Panel0 and Panel1 added.
    m_countPanel->setObjectName(QLatin1String(names.statusBar) + QStringLiteral("Panel0"));
    m_countPanel->setFixedWidth(kCountPanelWidth);
    auto *secondPanel = new QLabel(statusBar);
    secondPanel->setObjectName(QLatin1String(names.statusBar) + QStringLiteral("Panel1"));
    secondPanel->setFixedWidth(kSecondPanelWidth);
    for (QLabel *panel : {m_countPanel, secondPanel})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar->addWidget(m_countPanel);
    statusBar->addWidget(secondPanel);

    QVBoxLayout *layout = bareColumn(this);
    layout->addWidget(sides, 1);
    layout->addWidget(statusBar);

    // Handlers run only on the user's doing: a box position or ticks set by the program stay quiet.
    connect(m_dimensionBox, &QComboBox::activated, this,
            reportingErrors(m_context.platform, this, &RecipeBrowserTab::applyDimension));
    // itemChanged also fires when code sets a check state, so fillValueList, goTo and toggleAll
    // block the list's signals while they set ticks.
    connect(m_checkList, &QListWidget::itemChanged, this,
            reportingErrors(m_context.platform, this, &RecipeBrowserTab::filter));
    connect(toggle, &QToolButton::clicked, this,
            reportingErrors(m_context.platform, this, &RecipeBrowserTab::toggleAll));
    // textChanged also fires on programmatic changes, so the clear() in showSaved narrows the list
    // again through quickFilterChange.
    connect(m_quickFilter, &QLineEdit::textChanged, this,
            reportingErrors(m_context.platform, this, &RecipeBrowserTab::quickFilterChange));
    connect(m_list, &QAbstractItemView::clicked, this,
            reportingErrors(m_context.platform, this, &RecipeBrowserTab::showSelected));
    // Choosing an entry with the keyboard shows it just as a click does.
    list->onKeyboardChoice = reportingErrors(m_context.platform, this, &RecipeBrowserTab::showSelected);
    // Esc leaves search hits; the shortcut is enabled only while hits are listed and acts only
    // when focus is inside this tab.
    m_leaveSearchKey = new QShortcut(Qt::Key_Escape, this);
    m_leaveSearchKey->setContext(Qt::WidgetWithChildrenShortcut);
    m_leaveSearchKey->setEnabled(false);
    connect(m_leaveSearchKey, &QShortcut::activated, this,
            reportingErrors(m_context.platform, this, &RecipeBrowserTab::leaveSearchHits));
    // The popup opens at the click point, mapped from the list's viewport to the screen.
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_popup->popup(m_list->viewport()->mapToGlobal(at)); });
}

RecipeBrowserTab::~RecipeBrowserTab() = default;

std::optional<QByteArray> RecipeBrowserTab::selectedName() const
{
    // Returns nullopt when no row is selected; otherwise the name at that model row.
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    return m_model->nameAt(row);
}

const QList<QByteArray> &RecipeBrowserTab::listedNames() const
{
    return m_model->names();
}

HtmlView *RecipeBrowserTab::view() const
{
    return m_view.get();
}

void RecipeBrowserTab::setNames(const QList<QByteArray> &names)
{
    m_model->setNamesInOrder(names);
    showCount();
}

void RecipeBrowserTab::refreshList()
{
    // The selection is kept by its name, not its row, because refreshed names may sit at other
    // rows.
    const std::optional<QByteArray> selected = selectedName();
    // The category list comes back as the store now has it: the hits' label goes with them.
    endSearchHits();
    // Only the given names are asked for, so storeFilter does not have to work out cookbook order
    // for a refresh.
    m_model->refreshNames(filteredNames(false).given);
    if (selected)
        selectEntry(*selected);
    showCount();
    // A hidden tab's page is made when it comes in front; making it now would blank the catalogue
    // view, which every page shown sends to the blank page.
    if (isVisible())
        showSelectedOrBlank();
    showWelcomeWhenEmpty();
}

void RecipeBrowserTab::addAllRecipesEntry(const QString &label)
{
    // The entry is marked by its item data, so onAllRecipes finds it wherever it sits in the box.
    m_dimensionBox->addItem(label, kAllRecipesEntry);
}

bool RecipeBrowserTab::onAllRecipes() const
{
    return m_dimensionBox->currentData().toString() == kAllRecipesEntry;
}

void RecipeBrowserTab::showSearchHits(const QList<QByteArray> &names, const QString &query)
{
    // Only the first of several searches in a row records the place, so Esc goes back to the
    // category list and not to earlier hits.
    if (!m_beforeSearch)
        m_beforeSearch = place();
    setNames(names);
    m_checkList->setEnabled(false); // the ticks do not choose what the list shows now
    m_leaveSearchKey->setEnabled(true);
    m_statusBar->showMessage(searchHitsText(int(names.size()), query, m_language));
    // The first hit is shown as a chain step, so a recipe that cannot be shown blanks the page and
    // is reported, and the search still goes on.
    if (m_model->rowCount() > 0) {
        selectRow(0);
        showSelectedWithinChain();
    }
}

void RecipeBrowserTab::leaveSearchHits()
{
    // goTo runs filter, which ends the search and resets m_beforeSearch; the place is therefore
    // copied out before goTo is called.
    if (const std::optional<RecipeTabPlace> before = m_beforeSearch)
        goTo(*before); // its filter ends the search
}

void RecipeBrowserTab::endSearchHits()
{
    // Outside search hits this does nothing, so filter() can call it every time.
    if (!m_beforeSearch)
        return;
    m_beforeSearch.reset();
    m_leaveSearchKey->setEnabled(false);
    m_checkList->setEnabled(true);
    m_statusBar->clearMessage();
}

// Tries three ways to list the saved recipe, each only while it is still unlisted: leave search
// hits, clear the quick filter, then switch to All recipes. Example: the recipe's value is
// unticked and the list is narrowed; clearing the filter leaves the name missing, so the box moves
// to All recipes and applyDimension fills the list again.
void RecipeBrowserTab::showSaved(const QByteArray &name)
{
    if (m_beforeSearch)
        refreshList();
    if (m_model->rowOf(name) < 0 && !m_quickFilter->text().isEmpty())
        m_quickFilter->clear();
    if (m_model->rowOf(name) < 0) {
        // Setting the index from code does not emit activated, so applyDimension is called
        // directly.
        m_dimensionBox->setCurrentIndex(m_dimensionBox->findData(kAllRecipesEntry));
        applyDimension();
    }
    if (m_model->rowOf(name) >= 0) {
        selectEntry(name);
        showSelected();
    }
    // The saved message appears even when the recipe could not be listed.
    showStatus(savedStatusText(name, m_language));
}

void RecipeBrowserTab::showStatus(const QString &text)
{
    m_statusBar->showMessage(text, kStatusMessageMs);
}

void RecipeBrowserTab::showWelcomeWhenEmpty()
{
    // Empty means the store holds no records at all, not that the current filter lists none.
    const bool empty = m_context.store.recordCount() == 0;
    m_welcome->setExchangeSet(!m_context.platform.serverRoot.isEmpty());
    m_pageStack->setCurrentWidget(empty ? static_cast<QWidget *>(m_welcome) : m_view->widget());
}

void RecipeBrowserTab::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Anything that goes wrong while showing is reported here rather than leaving the event
    // handler.
    runReportingErrors(m_context.platform, [this] { showSelectedOrBlank(); });
}

void RecipeBrowserTab::showSelectedOrBlank()
{
    if (selectedName())
        showSelectedWithinChain();
    else
        m_view->navigate(QStringLiteral("about:blank"));
}

void RecipeBrowserTab::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Only the reading view takes palette colours, so the page is shown again only when that view
    // is on.
    if (event->type() == QEvent::PaletteChange && m_readingButton && m_readingButton->isChecked())
        runReportingErrors(m_context.platform, [this] { showSelected(); });
}

void RecipeBrowserTab::setKitchenLanguage(Language language)
{
    m_language = language;
    m_welcome->setLanguage(language);
    m_quickFilter->setPlaceholderText(quickFilterPlaceholder(language));
    m_quickFilter->setToolTip(quickFilterHint(language));
    // The count is redrawn only while the list is narrowed, because only the narrowed text uses
    // m_language; the plain count uses context.texts.
    if (m_model->isNarrowed())
        showCount();
    // The buttons stay null until addControls creates them, so each one is checked first.
    if (m_undoButton)
        m_undoButton->setToolTip(undoDeleteHint(language));
    if (m_exportButton)
        m_exportButton->setToolTip(exportHint(language));
    if (m_readingButton)
        m_readingButton->setToolTip(readingViewHint(language));
    if (m_scaling)
        m_scaling->setLanguage(language);
}

QByteArray RecipeBrowserTab::ingredientsForList(QByteArrayView name) const
{
    // Without a scaling object the stored ingredients are given unscaled, or an empty array when
    // the store has none.
    return m_scaling ? m_scaling->ingredientsForList(name)
                     : m_context.store.readIngredients(name).value_or(QByteArray());
}

void RecipeBrowserTab::applyDimension()
{
    fillValueList();
    filter();
}

void RecipeBrowserTab::fillValueList()
{
    // Blocking the list stops clear() and each new tick from firing itemChanged, which would run
    // filter once per item.
    const QSignalBlocker quiet(m_checkList);
    m_checkList->clear();
    for (const QString &label : valueLabelsAt(m_context.texts, dimensionPosition())) {
        auto *item = new QListWidgetItem(label, m_checkList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

RecipeTabPlace RecipeBrowserTab::place() const
{
    // While hits are listed, the place saved before the search is given instead.
    if (m_beforeSearch)
        return *m_beforeSearch; // search hits are no place to come back to
    RecipeTabPlace place{dimensionPosition(),
                         {},
                         selectedName().value_or(QByteArray()),
                         m_readingButton && m_readingButton->isChecked(),
                         m_scaling ? m_scaling->measures() : MeasureSystem::AsWritten};
    // One character per check list item in list order; for example, three values with only the
    // middle one unticked give "101".
    for (int i = 0; i < m_checkList->count(); ++i)
        place.ticks += m_checkList->item(i)->checkState() == Qt::Checked ? '1' : '0';
    return place;
}

void RecipeBrowserTab::goTo(const RecipeTabPlace &place)
{
    // A dimension outside the box, such as the default -1, leaves the tab as it is.
    if (place.dimension < 0 || place.dimension >= m_dimensionBox->count())
        return;
    m_dimensionBox->setCurrentIndex(place.dimension);
    if (m_readingButton) {
        // The button's signals are blocked, so the display is told about the reading view
        // directly.
        const QSignalBlocker quiet(m_readingButton);
        m_readingButton->setChecked(place.reading);
        m_context.display.setReadingView(m_showMode, place.reading);
    }
    if (m_scaling)
        m_scaling->setMeasures(place.measures);
    fillValueList();
    // fillValueList has ticked every value; stored ticks are applied only when their count
    // matches, so a value list of a different length stays all ticked.
    if (place.ticks.size() == m_checkList->count()) {
        const QSignalBlocker quiet(m_checkList);
        for (int i = 0; i < m_checkList->count(); ++i)
            m_checkList->item(i)->setCheckState(place.ticks.at(i) == '1' ? Qt::Checked : Qt::Unchecked);
    }
    filter();
    // filter has already selected and shown the first row, so the stored recipe is shown again
    // only when it is listed on another row.
    if (const int row = m_model->rowOf(place.recipe); row >= 0 && row != selectedRow()) {
        selectRow(row);
        showSelected();
    }
}

void RecipeBrowserTab::filter()
{
    endSearchHits();
    const bool all = onAllRecipes();
    // All recipes hides the values and the toggle, since they do not narrow that list.
    m_checkList->setVisible(!all);
    m_valueToggle->setVisible(!all);
    const FilteredNames names = filteredNames(true);
    // When the filter has a cookbook order ready, the model takes it along with the given names.
    if (names.sorted)
        m_model->setNames(names.given, *names.sorted);
    else
        m_model->setNames(names.given);
    if (m_model->rowCount() > 0)
        selectRow(0);
    // The count first: a record that cannot be shown must not leave the old count standing.
    showCount();
    showWelcomeWhenEmpty();
    // A filter runs inside longer chains (start-up, language change): one damaged recipe must not end them.
    showSelectedWithinChain();
}

void RecipeBrowserTab::quickFilterChange()
{
    // A selection that is still listed after narrowing stays selected, and the page is not shown
    // again; only when it drops out is the first remaining row selected and shown. An empty result
    // leaves the page as it was.
    const std::optional<QByteArray> selected = selectedName();
    m_model->narrow(m_quickFilter->text());
    showCount();
    if (const int row = selected ? m_model->rowOf(*selected) : -1; row >= 0) {
        selectRow(row);
        return;
    }
    if (m_model->rowCount() == 0)
        return;
    selectRow(0);
    showSelected();
}

void RecipeBrowserTab::showCount()
{
    // A narrowed list shows how many rows are left out of the total; otherwise it shows the plain
    // count.
    m_countPanel->setText(m_model->isNarrowed()
                              ? narrowedCountText(m_model->rowCount(), m_model->totalCount(), m_language)
                              : recipeCountText(m_model->rowCount(), m_context.texts));
}

void RecipeBrowserTab::toggleAll()
{
    // The first item decides: if it is ticked, all are unticked, otherwise all are ticked; for
    // example, ticks 1,0,1 become 0,0,0. filter runs even when the list is empty.
    if (m_checkList->count() > 0) {
        const Qt::CheckState state =
            m_checkList->item(0)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
        const QSignalBlocker quiet(m_checkList);
        for (int i = 0; i < m_checkList->count(); ++i)
            m_checkList->item(i)->setCheckState(state);
    }
    filter();
}

void RecipeBrowserTab::showSelected()
{
    // Does nothing without a selection; any problem goes to the reporting wrapper of the calling
    // handler.
    if (const std::optional<QByteArray> name = selectedName())
        m_context.display.ShowRecipe(*name, m_showMode);
}

void RecipeBrowserTab::showSelectedWithinChain()
{
    // A problem text from ShowRecipeOrBlank is shown to the user, and the caller carries on.
    if (const std::optional<QByteArray> name = selectedName())
        if (const std::optional<QString> problem = m_context.display.ShowRecipeOrBlank(*name, m_showMode))
            tellProblem(m_context.platform, *problem);
}

void RecipeBrowserTab::deleteSelectedRecipe()
{
    const std::optional<QByteArray> name = selectedName();
    if (!name)
        return;
    // KeepInBin::Yes keeps the recipe in the recycle bin, where restoreLastDeleted in undoDelete
    // can find it.
    m_context.store.deleteRecipe(*name, KeepInBin::Yes);
    m_lastFilter.reset(); // for a store gone by: its lists would only be held
    m_deletedName = *name;
    removeSelectedEntry();
}

void RecipeBrowserTab::undoDelete()
{
    const std::optional<QByteArray> name = m_context.store.restoreLastDeleted();
    if (!name)
        return;
    m_statusBar->clearMessage(); // its word on the delete is no longer so
    // Emitted before selectEntry, so the connected refresh can list the restored name before it is
    // looked up.
    Q_EMIT recipeRestored();
    selectEntry(*name);
    m_context.display.ShowRecipe(*name, m_showMode);
}

void RecipeBrowserTab::removeSelectedEntry()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    m_model->removeName(row);
    showCount();
    m_list->selectionModel()->clearSelection();
    // The page follows the list: blank first, so the removed recipe is never left on show, then
    // the entry that took its place (the last one when it was last).
    m_view->navigate(QStringLiteral("about:blank"));
    showWelcomeWhenEmpty();
    if (m_model->rowCount() > 0) {
        // Rows count from zero; removing row 4 of 5 leaves 4 rows, and min(4, 3) selects row 3,
        // the new last entry.
        selectRow(std::min(row, m_model->rowCount() - 1));
        showSelectedWithinChain(); // the removal is done: what follows it still runs
    }
}

void RecipeBrowserTab::selectEntry(QByteArrayView name)
{
    if (const int row = m_model->rowOf(name); row >= 0)
        selectRow(row);
}

FilteredNames RecipeBrowserTab::storeFilter(bool ownOnly, bool inOrder) const
{
    const bool all = onAllRecipes();
    // All recipes uses "-1" for both keys; otherwise the dimension is the box position plus one,
    // so position 2 gives "3".
    StoreFilter wanted{m_context.store.revision(),
                       all ? QByteArray("-1") : QByteArray::number(dimensionPosition() + 1),
                       all ? QByteArray("-1") : categoryBitString(),
                       ownOnly,
                       {}};
    // A change of store revision, dimension, ticks or own-only flag runs the query again; the
    // cached names play no part in the comparison.
    if (!m_lastFilter || m_lastFilter->revision != wanted.revision ||
        m_lastFilter->dimension != wanted.dimension || m_lastFilter->categories != wanted.categories ||
        m_lastFilter->ownOnly != ownOnly) {
        // Kept while the choice stands, so as the name order's own copies of the names, looked up
        // once for the sort and for them.
        const QList<QByteArrayView> lines =
            FilterRecipeLines(m_context.store, wanted.dimension, wanted.categories, ownOnly);
        if (inOrder)
            wanted.names.sorted = m_context.names.sortedLines(lines, &wanted.names.given);
        else
            wanted.names.given = m_context.names.shared(lines);
        m_lastFilter = std::move(wanted);
    } else if (inOrder && !m_lastFilter->names.sorted) {
        // The names are those taken already: they need only their order.
        m_lastFilter->names.sorted = m_context.names.sorted(m_lastFilter->names.given);
    }
    // Returned by value, so the cache keeps its own copy for the next call; the member is mutable
    // because this method is const.
    return m_lastFilter->names;
}

int RecipeBrowserTab::dimensionPosition() const
{
    return m_dimensionBox->currentIndex();
}

QByteArray RecipeBrowserTab::categoryBitString() const
{
    QList<bool> ticks;
    ticks.reserve(m_checkList->count());
    for (int i = 0; i < m_checkList->count(); ++i)
        ticks.append(m_checkList->item(i)->checkState() == Qt::Checked);
    // One flag per value in list order, turned by CategoryBitString into the key the store filter
    // uses.
    return CategoryBitString(ticks);
}

int RecipeBrowserTab::selectedRow() const
{
    const QModelIndexList rows = m_list->selectionModel()->selectedIndexes();
    // -1 with no selection; in single-selection mode the first index is the only one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void RecipeBrowserTab::selectRow(int row)
{
    const QModelIndex index = m_model->index(row);
    // ClearAndSelect makes the row both the current index and the only selection; the page is not
    // shown from here.
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index);
}
