/*
 * Builds the main window as one page control with ten tabs and wires the tabs to each other and to
 * the separate windows. The constructor only creates and arranges the pages. openCollection loads
 * the stored data and fills the recipe lists. connectWindows then runs the wire steps, which
 * connect each tab's request signals to the tab or window that carries them out, most of them
 * wrapped in reportingErrors or runReportingErrors with the platform. State the tabs share lives
 * in the AppContext and in m_language, which setKitchenLanguage hands to every tab. Closing asks
 * the editor first, then emits closed, which stops the household server.
 */
#include "ui/main/MainWindow.h"

#include "core/serve/HouseholdServer.h"
#include "core/store/Favourites.h"
#include "core/store/NameCollation.h"
#include "core/store/RecipeSearch.h"
#include "core/store/RecipeStore.h"
#include "ui/about/AboutTab.h"
#include "ui/about/DonationWindow.h"
#include "ui/about/HouseholdServing.h"
#include "ui/about/InfoWindow.h"
#include "ui/browse/BrowseTexts.h"
#include "ui/browse/CatalogueTab.h"
#include "ui/browse/OwnRecipesTab.h"
#include "ui/browse/SearchWindow.h"
#include "ui/browse/WelcomePanel.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/HtmlView.h"
#include "ui/common/Platform.h"
#include "ui/common/RecipeDisplay.h"
#include "ui/common/ThemeIcons.h"
#include "ui/editor/EditorTab.h"
#include "ui/folders/FoldersTab.h"
#include "ui/main/FontList.h"
#include "ui/main/PageControl.h"
#include "ui/main/SettingsActions.h"
#include "ui/online/CommunityTab.h"
#include "ui/online/UpdateTab.h"
#include "ui/online/UploadTab.h"
#include "ui/planner/CalendarTab.h"
#include "ui/planner/DatePickerWindow.h"
#include "ui/planner/MonthCalendar.h"
#include "ui/planner/ShoppingListTab.h"
#include "ui/print/ExportAction.h"
#include "ui/print/PrintWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

MainWindow::MainWindow(AppContext &context)
    : QWidget(nullptr), m_context(context), m_pageControl(new PageControl(this)),
      m_catalogue(new CatalogueTab(context)), m_own(new OwnRecipesTab(context)),
      m_folders(new FoldersTab(context)), m_editor(new EditorTab(context)),
      m_shopping(new ShoppingListTab(context)), m_calendar(new CalendarTab(context)),
      m_upload(new UploadTab(context)), m_update(new UpdateTab(context)),
      m_community(new CommunityTab(context)), m_about(new AboutTab(context))
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Saffin"));
    QFont windowFont(QStringLiteral("MS Sans Serif"));
    windowFont.setPixelSize(11);
    setFont(windowFont);
    m_pageControl->setObjectName(QStringLiteral("TntPageControl1"));
    m_pageControl->setDocumentMode(true);
    // This order fixes the page indices: the catalogue is 0 and the own recipes 1, which the
    // keyboard code and the open-recipe handlers below rely on.
    const std::tuple<QWidget *, ThemeIcon, const char *> pages[] = {
        {m_catalogue, ThemeIcon::Recipes, "Rezepte"},
        {m_own, ThemeIcon::OwnRecipes, "Eigene Rezepte"},
        {m_folders, ThemeIcon::Folders, "Ordner"},
        {m_editor, ThemeIcon::NewRecipe, "Neues Rezept"},
        {m_shopping, ThemeIcon::ShoppingList, "Einkaufsliste"},
        {m_calendar, ThemeIcon::Calendar, "Kalender"},
        {m_upload, ThemeIcon::Upload, "Rezepte online stellen"},
        {m_update, ThemeIcon::Download, "Datenbank updaten"},
        {m_community, ThemeIcon::Community, "Community"},
        {m_about, ThemeIcon::About, "About"},
    };
    // The tabs were made without a parent; addTab reparents each into the page control, which then
    // owns them.
    for (const auto &[page, icon, caption] : pages)
        m_pageControl->addTab(page, themeIcon(icon), QString::fromUtf8(caption));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pageControl);

    resize(891, 497);
    // Centred on the primary screen's available area; with no primary screen the window keeps its
    // default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void MainWindow::openCollection()
{
    // The data folder is created first, so a first start has a folder for the loads to use.
    QDir().mkpath(m_context.dataDir);
    LoadStore();
    // The calendar opens on the platform's current month before the lists are filled.
    m_calendar->setMonth(m_context.platform.now());
    RefreshRecipeLists();
}

// Forwards to the free FillFontList; the leading :: is needed because this member's own name would
// otherwise hide it.
void MainWindow::FillFontList()
{
    ::FillFontList(*m_about->fontNameBox());
}

void MainWindow::connectWindows(SettingsActions &settings, SearchWindow &search, DatePickerWindow &date,
                                PrintWindow &print, InfoWindow &info, DonationWindow &donation)
{
    // The lambdas made here keep references to the windows passed in, so those windows must
    // outlive this one.
    wireBrowse(search);
    wireEditor();
    wireFolders();
    wirePlanner(date, print);
    wirePrint(print);
    wireExport();
    wireOnline(settings);
    wireServing();
    // Both recipe browsers have their own welcome panel, and each is wired the same way.
    wireWelcome(m_catalogue);
    wireWelcome(m_own);

    // activated fires only when the user picks an entry, so setting these boxes from saved
    // settings does not trigger the handlers.
    connect(m_about->languageBox(), &QComboBox::activated, this,
            reportingErrors(m_context.platform, [&settings] { settings.switchLanguage(); }));
    connect(m_about->fontNameBox(), &QComboBox::activated, this,
            reportingErrors(m_context.platform, [&settings] { settings.applyFontName(); }));
    connect(m_about->fontSizeBox(), &QComboBox::activated, this,
            reportingErrors(m_context.platform, [&settings] { settings.SaveSettings(); }));
    connect(m_about, &AboutTab::infoRequested, this, [&info] {
        // raise brings an already open window to the front instead of leaving it behind the main
        // window.
        info.show();
        info.raise();
    });
    connect(m_about, &AboutTab::donationRequested, this, [&donation] {
        donation.show();
        donation.raise();
    });

    AboutTab *about = m_about;
    // The display gets a function rather than a value, so it reads the boxes' current text each
    // time it calls it; about is captured, not this.
    m_context.display.setFontSource([about] {
        return RecipePageFont{about->fontNameBox()->currentText(), about->fontSizeBox()->currentText()};
    });
}

void MainWindow::wireServing()
{
    // The serving helper is parented to this window and drives the About tab's serve button.
    m_serving = new HouseholdServing(m_context, m_about->serveButton(), this);
    // Given the current language at once, since setKitchenLanguage may have run before m_serving
    // existed.
    m_serving->setWordsLanguage(m_language);
    // A phone's change of the list is made in the shopping list tab, between the user's keystrokes,
    // so neither writes over the other's lines.
    m_serving->server().setListKeeper(
        [this](const HouseholdList::Edit &edit) { m_shopping->applyListEdit(edit); });
    // The server is stopped when the window reports that it is closing.
    connect(this, &MainWindow::closed, m_serving, &HouseholdServing::stop);
}

void MainWindow::wireBrowse(SearchWindow &search)
{
    search.setMainWindow(this);
    connect(&search, &SearchWindow::recipesFound, this,
            [this](const QList<QByteArray> &names, const QString &query) {
                // Hits always go to the catalogue tab, whichever tab asked for the search.
                runReportingErrors(m_context.platform, [&] { m_catalogue->showSearchHits(names, query); });
            });
    connect(m_catalogue, &CatalogueTab::searchRequested, this,
            reportingErrors(m_context.platform, [&search] { search.bringUp(); }));
    connect(m_own, &OwnRecipesTab::searchRequested, this,
            reportingErrors(m_context.platform, [&search] { search.bringUp(); }));
    const RecipeDisplay &display = m_context.display;
    // Each tab searches by the author its own view shows: shownAuthor for the catalogue,
    // shownOwnAuthor for the own recipes.
    connect(m_catalogue, &CatalogueTab::authorRecipesRequested, this,
            reportingErrors(m_context.platform,
                            [&search, &display] { search.authorSearch(display.shownAuthor()); }));
    connect(m_own, &OwnRecipesTab::authorRecipesRequested, this,
            reportingErrors(m_context.platform,
                            [&search, &display] { search.authorSearch(display.shownOwnAuthor()); }));
}

void MainWindow::wireEditor()
{
    const Platform &platform = m_context.platform;
    EditorTab *editor = m_editor;
    QTabWidget *pages = m_pageControl;
    // loadInto takes a function that yields the selected name; the editor comes to the front only
    // when there is a selection and loadRecipe succeeds, so a failed load leaves the page as it
    // was.
    auto loadInto = [&platform, editor, pages](auto selected) {
        return reportingErrors(platform, [editor, pages, selected] {
            const std::optional<QByteArray> name = selected();
            if (name && editor->loadRecipe(*name))
                pages->setCurrentIndex(pages->indexOf(editor));
        });
    };
    CatalogueTab *catalogue = m_catalogue;
    OwnRecipesTab *own = m_own;
    connect(m_catalogue, &CatalogueTab::editRequested, this,
            loadInto([catalogue] { return catalogue->selectedName(); }));
    connect(m_own, &OwnRecipesTab::editRequested, this, loadInto([own] { return own->selectedName(); }));
    // Any change to the recipes, from the editor or a restore, refreshes both browser lists.
    connect(m_editor, &EditorTab::recipesChanged, this, [this] { RefreshRecipeLists(); });
    connect(m_catalogue, &CatalogueTab::recipeRestored, this, [this] { RefreshRecipeLists(); });
    connect(m_own, &OwnRecipesTab::recipeRestored, this, [this] { RefreshRecipeLists(); });
    // Saved, the recipe is shown where the user's own recipes are, so it is seen to be kept.
    connect(m_editor, &EditorTab::recipeSaved, this, [this](const QByteArray &name) {
        runReportingErrors(m_context.platform, [this, &name] {
            m_pageControl->setCurrentWidget(m_own);
            m_own->showSaved(name);
        });
    });
}

void MainWindow::wireWelcome(RecipeBrowserTab *tab)
{
    WelcomePanel *welcome = tab->welcomePanel();
    connect(welcome, &WelcomePanel::starterRecipesRequested, this,
            reportingErrors(m_context.platform, [this] { addStarterRecipes(); }));
    connect(welcome, &WelcomePanel::importRequested, this, reportingErrors(m_context.platform, [this] {
                m_pageControl->setCurrentWidget(m_editor);
                m_editor->importByDialog();
            }));
    connect(welcome, &WelcomePanel::restoreRequested, m_about->restoreButton(), &QPushButton::click);
    connect(welcome, &WelcomePanel::exchangeRequested, this, reportingErrors(m_context.platform, [this] {
                m_pageControl->setCurrentWidget(m_update);
                m_update->fetchCatalogue();
            }));
    // Drag events over the welcome panel go to the editor's import; only a real drop that was
    // taken switches pages, so a drag that merely passes over leaves the page as it is.
    welcome->onDrop = [this](QEvent &event) {
        const bool taken = m_editor->importDropped(event);
        if (taken && event.type() == QEvent::Drop)
            m_pageControl->setCurrentWidget(m_editor); // where the imported recipe shows
        return taken;
    };
}

void MainWindow::addStarterRecipes()
{
    // The count of imported recipes becomes the status text shown in both browsers.
    const QString added = recipesAddedText(int(m_editor->importStarterRecipes().size()), m_language);
    m_catalogue->showStatus(added);
    m_own->showStatus(added);
}

void MainWindow::useExchangeAddress(const QString &address)
{
    m_update->exchange().setAddress(address);
    m_update->showExchangeAddress();
    RefreshRecipeLists(); // the welcome offers the exchange only when there is one
}

void MainWindow::startOnRecipesWhenEmpty()
{
    // With no records, the catalogue page is put in front.
    if (m_context.store.recordCount() == 0)
        m_pageControl->setCurrentWidget(m_catalogue);
}

void MainWindow::wireFolders()
{
    FoldersTab *folders = m_folders;
    // Each favourite, planning and shopping helper does nothing when its tab has no selection.
    auto addSelectedFavourite = [folders](auto *tab) {
        return [folders, tab] {
            if (const std::optional<QByteArray> name = tab->selectedName())
                folders->addFavourite(*name);
        };
    };
    connect(m_catalogue, &CatalogueTab::addToFavouritesRequested, this,
            reportingErrors(m_context.platform, addSelectedFavourite(m_catalogue)));
    connect(m_own, &OwnRecipesTab::addToFavouritesRequested, this,
            reportingErrors(m_context.platform, addSelectedFavourite(m_own)));
    connect(m_own, &OwnRecipesTab::favouritesChanged, this,
            reportingErrors(m_context.platform, [folders] { folders->ReloadFolderTree(); }));
    // The display learns the three views it renders recipes into.
    m_context.display.setViews(m_catalogue->view(), m_own->view(), m_folders->view());
}

void MainWindow::wirePlanner(DatePickerWindow &date, PrintWindow &print)
{
    m_calendar->setDateDialog(date);
    const Platform &platform = m_context.platform;
    CalendarTab *calendar = m_calendar;
    ShoppingListTab *shopping = m_shopping;
    auto planSelected = [calendar](auto *tab) {
        return [calendar, tab] {
            if (const std::optional<QByteArray> name = tab->selectedName())
                calendar->planDish(*name);
        };
    };
    auto shopSelected = [shopping](auto *tab) {
        return [shopping, tab] {
            // The ingredients come from the same tab that gave the name.
            if (const std::optional<QByteArray> name = tab->selectedName())
                shopping->AppendToShoppingList(*name, tab->ingredientsForList(*name));
        };
    };
    connect(m_catalogue, &CatalogueTab::addToCalendarRequested, this,
            reportingErrors(m_context.platform, planSelected(m_catalogue)));
    connect(m_own, &OwnRecipesTab::addToCalendarRequested, this,
            reportingErrors(m_context.platform, planSelected(m_own)));
    connect(m_catalogue, &CatalogueTab::addToShoppingListRequested, this,
            reportingErrors(m_context.platform, shopSelected(m_catalogue)));
    connect(m_own, &OwnRecipesTab::addToShoppingListRequested, this,
            reportingErrors(m_context.platform, shopSelected(m_own)));
    connect(m_calendar, &CalendarTab::openRecipeRequested, this, [this, &platform](const QByteArray &name) {
        runReportingErrors(platform, [this, &name] {
            // Index 0 is the catalogue page, by the order of pages in the constructor.
            m_pageControl->setCurrentIndex(0);
            m_catalogue->openRecipe(name);
        });
    });
    connect(m_calendar, &CalendarTab::shoppingListRequested, this,
            [shopping, &platform](const QList<QByteArray> &names) {
                // The whole loop runs inside one call, so an exception from one recipe stops the
                // recipes after it.
                runReportingErrors(platform, [shopping, &names] {
                    for (const QByteArray &name : names)
                        shopping->appendRecipe(name);
                });
            });
    connect(m_shopping, &ShoppingListTab::printRequested, this, [&platform, &print](const QString &path) {
        runReportingErrors(platform, [&print, &path] { print.showPage(path); });
    });
}

void MainWindow::wirePrint(PrintWindow &)
{
    const Platform &platform = m_context.platform;
    RecipeDisplay &display = m_context.display;
    // The recipe is rendered again into the tab's own view, which then previews it.
    auto printFrom = [&platform, &display](RecipeBrowserTab *tab, int mode) {
        return reportingErrors(platform, [&display, tab, mode] {
            const std::optional<QByteArray> name = tab->selectedName();
            // With no selection, nothing is rendered or previewed.
            if (!name)
                return;
            // The mode picks the view to render into, so the preview below shows the tab's own
            // page.
            display.ShowRecipe(*name, mode);
            tab->view()->printPreview();
        });
    };
    connect(m_catalogue, &CatalogueTab::printRequested, this,
            printFrom(m_catalogue, RecipeDisplay::CatalogueView));
    connect(m_own, &OwnRecipesTab::printRequested, this, printFrom(m_own, RecipeDisplay::OwnView));
}

void MainWindow::wireExport()
{
    auto exportFrom = [this](RecipeBrowserTab *tab) {
        return reportingErrors(m_context.platform, [this, tab] {
            // The font is read when the export starts, so the latest choice in the About tab
            // applies.
            const RecipePageFont font{m_about->fontNameBox()->currentText(),
                                      m_about->fontSizeBox()->currentText()};
            // The export gets every listed name and the current selection, which may be empty.
            runExportDialog(m_context, tab->listedNames(), tab->selectedName(), m_language, font, this);
        });
    };
    connect(m_catalogue, &CatalogueTab::exportRequested, this, exportFrom(m_catalogue));
    connect(m_own, &OwnRecipesTab::exportRequested, this, exportFrom(m_own));
}

void MainWindow::wireOnline(SettingsActions &settings)
{
    const Platform &platform = m_context.platform;
    m_upload->setOnline(m_update->httpClient(), m_update->catalogueList(), m_update->exchange());
    m_community->setExchange(m_update->exchange());
    // Both tabs ask for the exchange setting the same way: the update tab comes to the front with
    // the address field focused.
    auto showExchangeSetting = [this] {
        m_pageControl->setCurrentWidget(m_update);
        m_update->focusExchangeAddress();
    };
    connect(m_upload, &UploadTab::exchangeSettingRequested, this, showExchangeSetting);
    connect(m_community, &CommunityTab::exchangeSettingRequested, this, showExchangeSetting);
    connect(m_update, &UpdateTab::exchangeAddressChosen, this, [this](const QString &address) {
        RefreshRecipeLists(); // the welcome offers the exchange only when there is one
        Q_EMIT exchangeAddressChosen(address);
    });
    connect(m_update, &UpdateTab::recipesChanged, this,
            reportingErrors(platform, this, &MainWindow::RefreshRecipeLists));
    connect(m_upload, &UploadTab::openRecipeRequested, this, [this, &platform](const QByteArray &name) {
        runReportingErrors(platform, [this, &name] {
            m_pageControl->setCurrentIndex(0);
            m_catalogue->openRecipe(name);
        });
    });
    // A function, so the community tab reads the language from the settings whenever it asks.
    m_community->setCommunityLanguage([&settings] { return settings.CommunityLanguage(); });
    // The community tab is told of every page change and decides for itself whether this is its
    // first visit.
    connect(m_pageControl, &QTabWidget::currentChanged, this, [this, &platform](int index) {
        runReportingErrors(platform, [this, index] { m_community->loadOnFirstVisit(index); });
    });
}

void MainWindow::LoadStore()
{
    // The lock comes first, so a second copy on this folder stops before it touches any file.
    // Every other file loads on its own: one that cannot be read is told about and never written.
    const std::function<void()> steps[] = {
        [this] { m_context.store.openData(); },       [this] { m_context.store.loadIndex(); },
        [this] { m_context.favourites.load(); },      [this] { m_calendar->loadItems(); },
        [this] { m_shopping->loadList(); },           [this] { m_context.store.loadDeletedNames(); },
        [this] { m_context.store.loadRecycleBin(); },
    };
    // The steps run in order; each failure's text is collected in m_loadProblems and the next step
    // still runs.
    for (const std::function<void()> &step : steps)
        try {
            step();
        } catch (const StoreLockedError &) {
            throw; // a second copy must not go on with half a store
        } catch (...) {
            // currentErrorText is called inside the catch, where the exception being handled is
            // still current.
            m_loadProblems << currentErrorText();
        }
}

void MainWindow::prepareInBackground()
{
    QList<QByteArrayView> names;
    names.reserve(m_context.store.recordCount());
    for (int r = 0; r < m_context.store.recordCount(); ++r)
        names.append(m_context.store.line(r, FieldName)); // a loaded line's bytes never move
    m_context.names.prepareInBackground(std::move(names));
    m_context.search.prepareInBackground();
}

void MainWindow::RefreshRecipeLists()
{
    m_catalogue->refreshList();
    m_own->refreshList();
}

void MainWindow::runDimensionChangeHandlers()
{
    runEveryStep({[this] { m_catalogue->applyDimension(); }, [this] { m_editor->fillValueList(); },
                  [this] { m_own->applyDimension(); }, [this] { m_update->applyDimension(); }});
}

void MainWindow::ReloadFolderTree()
{
    m_folders->ReloadFolderTree();
}

void MainWindow::expandFolderTree()
{
    m_folders->expandAll();
}

void MainWindow::setDateStyle(int style)
{
    m_calendar->setDateStyle(style);
}

void MainWindow::setKitchenLanguage(Language language)
{
    // Stored first, so the language used later by serving, the starter recipes and export is the
    // latest one.
    m_language = language;
    m_catalogue->setKitchenLanguage(language);
    m_own->setKitchenLanguage(language);
    m_shopping->setKitchenLanguage(language);
    m_editor->setWordsLanguage(language);
    m_update->setWordsLanguage(language);
    m_upload->setWordsLanguage(language);
    m_community->setWordsLanguage(language);
    m_calendar->setKitchenLanguage(language);
    m_about->setWordsLanguage(language);
    // m_serving is null until wireServing has run.
    if (m_serving)
        m_serving->setWordsLanguage(language);
}

QWidget *MainWindow::monthCalendar() const
{
    return m_calendar->calendar();
}

std::array<QComboBox *, 4> MainWindow::dimensionBoxes() const
{
    // The order is catalogue, editor, own recipes, update.
    return {m_catalogue->dimensionBox(), m_editor->dimensionBox(), m_own->dimensionBox(),
            m_update->dimensionBox()};
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A recipe being written is never dropped without the user's word; cancelled, nothing else runs.
    if (!m_editor->confirmClose()) {
        // Ignoring the event keeps the window open.
        event->ignore();
        return;
    }
    // onCloseQuery runs only when it is set, and only after the editor has agreed to close.
    if (onCloseQuery)
        runReportingErrors(m_context.platform, onCloseQuery);
    event->accept();
    // closed is emitted only after the close is accepted, so the household server is never stopped
    // for a close that was cancelled.
    Q_EMIT closed();
}
