#pragma once

#include "core/common/Language.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>

struct AppContext;
class AboutTab;
class CalendarTab;
class CatalogueTab;
class CommunityTab;
class EditorTab;
class FoldersTab;
class HouseholdServing;
class OwnRecipesTab;
class RecipeBrowserTab;
class QComboBox;
class QTabWidget;
class SettingsActions;
class DonationWindow;
class SearchWindow;
class DatePickerWindow;
class PrintWindow;
class InfoWindow;
class ShoppingListTab;
class UpdateTab;
class UploadTab;

// The main window: the page control with its ten tabs, and the wiring between them.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(AppContext &context);

    // The start-up steps that need the tabs: the data folder, loading the data files, the first list refresh.
    void openCollection();
    void FillFontList();

    // Wires the handlers that reach the other windows and the settings, once they exist.
    void connectWindows(SettingsActions &settings, SearchWindow &search, DatePickerWindow &date,
                        PrintWindow &print, InfoWindow &info, DonationWindow &donation);

    // Steps the settings and language start-up call into.
    void RefreshRecipeLists();
    void runDimensionChangeHandlers(); // of the dimension boxes, in their order
    void ReloadFolderTree();
    void expandFolderTree();
    void setDateStyle(int style);
    void setKitchenLanguage(Language language); // words of the kitchen tools and the import
    QWidget *monthCalendar() const;
    // The dimension boxes of "Rezepte", the editor, "Eigene Rezepte" and the update tab, in this order.
    std::array<QComboBox *, 4> dimensionBoxes() const;

    QTabWidget *pageControl() const { return m_pageControl; }
    // What LoadStore could not read, one text per file.
    const QStringList &loadProblems() const { return m_loadProblems; }
    AboutTab *aboutTab() const { return m_about; }
    CatalogueTab *catalogueTab() const { return m_catalogue; }
    OwnRecipesTab *ownRecipesTab() const { return m_own; }
    FoldersTab *foldersTab() const { return m_folders; }
    EditorTab *editorTab() const { return m_editor; }
    ShoppingListTab *shoppingListTab() const { return m_shopping; }
    UploadTab *uploadTab() const { return m_upload; }
    UpdateTab *updateTab() const { return m_update; }

    // The recipe exchange's address the user set before (empty: none), in place of the build's default.
    void useExchangeAddress(const QString &address);
    // A new user's first look goes to the welcome of the "Rezepte" tab.
    void startOnRecipesWhenEmpty();

    // Runs before the window closes (FormCloseQuery); never refuses.
    std::function<void()> onCloseQuery;

    // Works out on other threads what the first screen does not wait for: the order of all names
    // and the texts a search sweeps. Started in the splash pause, so it does not slow the start-up.
    void prepareInBackground();

Q_SIGNALS:
    void closed();                                      // the window has closed: the program ends
    void exchangeAddressChosen(const QString &address); // to be remembered; empty: none

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void LoadStore();

    // Cross-tab wiring, one function per subsystem.
    void wireBrowse(SearchWindow &search);
    void wireEditor();
    void wireFolders();
    void wirePlanner(DatePickerWindow &date, PrintWindow &print);
    void wirePrint(PrintWindow &print);
    void wireExport();
    void wireOnline(SettingsActions &settings);
    void wireServing();
    void wireWelcome(RecipeBrowserTab *tab);
    void addStarterRecipes();

    AppContext &m_context;
    QTabWidget *m_pageControl;
    CatalogueTab *m_catalogue;
    OwnRecipesTab *m_own;
    FoldersTab *m_folders;
    EditorTab *m_editor;
    ShoppingListTab *m_shopping;
    CalendarTab *m_calendar;
    UploadTab *m_upload;
    UpdateTab *m_update;
    CommunityTab *m_community;
    AboutTab *m_about;
    HouseholdServing *m_serving = nullptr; // made once the other windows are wired
    QStringList m_loadProblems;
    Language m_language = Language::English; // of the words the export shows
};
