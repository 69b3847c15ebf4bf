/*
 * Builds the two recipe tabs on RecipeBrowserTab: the catalogue of all stored recipes and the
 * own-recipes tab, each with its own widget names and display mode. Each constructor adds the same
 * tool buttons and popup entries. Most of them only emit signals for the main window to handle,
 * while delete and undo are handled here. Both tabs filter the store by the dimension box
 * position. On the own-recipes tab, positions from kFavouritesPosition on show the favourites
 * instead.
 */
#include "ui/browse/RecipeTabs.h"

#include "ui/common/ErrorReport.h"

#include "ui/common/ThemeIcons.h"
#include "ui/common/AppContext.h"
#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"
#include "core/store/Favourites.h"
#include "ui/common/RecipeDisplay.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

namespace {

// The object names of each tab's widgets, handed whole to the base constructor.
const RecipeBrowserNames kCatalogueNames = {"TntTabSheet1",    "Panel2",        "TntComboBox1",
                                            "SpeedButton1",    "TntCheckListBox1", "TntListBox1",
                                            "TntPopupMenu4",   "EmbeddedWB1",   "StatusBar1",
                                            "FilterEdit1"};
const RecipeBrowserNames kOwnNames = {"TntTabSheet8",  "Panel11",     "TntComboBox4",
                                      "SpeedButton3",  "TntCheckListBox4", "TntListBox2",
                                      "TntPopupMenu5", "EmbeddedWB3", "StatusBar2",
                                      "FilterEdit2"};

// Box positions count from 0 and the store's dimension text from 1: position 0 gives "1", position
// 4 gives "5".
QByteArray dimensionText(int position) { return QByteArray::number(position + 1); }

} // namespace

CatalogueTab::CatalogueTab(AppContext &context, QWidget *parent)
    : RecipeBrowserTab(context, parent, kCatalogueNames, RecipeDisplay::CatalogueView)
{
    // The buttons appear on the tool bar in the order they are added here.
    connect(addToolButton("ML2", ThemeIcon::Favourite, "Favoriten"), &QToolButton::clicked, this,
            &CatalogueTab::ML2Click);
    connect(addToolButton("TntToolButton3", ThemeIcon::ShoppingList, "Einkaufsliste"), &QToolButton::clicked,
            this, &CatalogueTab::TntToolButton3Click);
    connect(addToolButton("TntButton70", ThemeIcon::Calendar, "Kalender"), &QToolButton::clicked, this,
            &CatalogueTab::TntButton70Click);
    connect(addToolButton("TntToolButton4", ThemeIcon::AuthorSearch, "Mehr Rezepte dieses Autors"),
            &QToolButton::clicked, this, &CatalogueTab::TntToolButton4Click);
    connect(addToolButton("TntToolButton1", ThemeIcon::Search, "Suchen"), &QToolButton::clicked, this,
            &CatalogueTab::TntToolButton1Click);
    connect(addToolButton("TntToolButton52", ThemeIcon::Print, "Drucken"), &QToolButton::clicked, this,
            &CatalogueTab::TntToolButton52Click);
    QToolButton *deleteButton = addToolButton("TntToolButton45", ThemeIcon::Delete, "Löschen");
    // Deletion runs through reporting, so a failure during it is reported instead of escaping the
    // click.
    connect(deleteButton, &QToolButton::clicked, this, [this] { reporting([this] { TntToolButton45Click(); }); });
    addDeleteKey(deleteButton);
    addUndoDeleteButton("UndoDeleteButton1", [this] { UndoDeleteButton1Click(); });
    connect(addExportButton("ExportButton1"), &QToolButton::clicked, this, &CatalogueTab::ExportButton1Click);

    // Each popup entry emits the same signal as its tool button, so both start the same work.
    connect(addPopupEntry("Favoriten1", "Favoriten"), &QAction::triggered, this, &CatalogueTab::ML2Click);
    connect(addPopupEntry("Einkaufsliste1", "Einkaufsliste"), &QAction::triggered, this,
            &CatalogueTab::TntToolButton3Click);
    connect(addPopupEntry("Calender1", "Kalender"), &QAction::triggered, this, &CatalogueTab::TntButton70Click);
    connect(addPopupEntry("Drucken1", "Drucken"), &QAction::triggered, this, &CatalogueTab::TntToolButton52Click);
    connect(addPopupEntry("InEditorladen1", "In Editor laden"), &QAction::triggered, this,
            &CatalogueTab::InEditorladen1Click);
    addReadingViewButton();
    // The scale box is added last, so it sits at the end of the tool bar.
    addScaleBox("ScaleBox1");
}

void CatalogueTab::TntComboBox1Change() { dimensionChange(); }

void CatalogueTab::TntToolButton45Click() { deleteSelectedRecipe(); }

void CatalogueTab::UndoDeleteButton1Click()
{
    // restoreDeleted gives a name only when a recipe actually came back; otherwise nothing is
    // emitted or shown.
    if (const std::optional<QByteArray> name = restoreDeleted()) {
        Q_EMIT recipeRestored();
        showRestored(*name);
    }
}

QList<QByteArray> CatalogueTab::filteredNames() const
{
    // The store filter's flag is false here and true on the own-recipes tab.
    return storeFilter(dimensionText(dimensionPosition()), false);
}

void CatalogueTab::openRecipe(QByteArrayView name)
{
    const std::optional<int> record = m_context.store.findFirst(name);
    // A name with no record leaves the tab as it was.
    if (!record)
        return;
    bool isNumber = false;
    const int dimension = m_context.store.line(*record, FieldDimension).toByteArray().toInt(&isNumber);
    // A recipe filed under no known dimension leaves the box without an entry and the lists empty.
    const bool known = isNumber && dimension >= 1 && dimension <= m_dimensionBox->count();
    m_dimensionBox->setCurrentIndex(known ? dimension - 1 : -1);
    // The value list is refilled for the new dimension before the recipe is shown and selected, so
    // its entry can be found in the list.
    TntComboBox1Change();
    runEveryStep({[&] { m_context.display.ShowRecipe(name, RecipeDisplay::CatalogueView); },
                  [&] { selectEntry(name); }});
}

OwnRecipesTab::OwnRecipesTab(AppContext &context, QWidget *parent)
    : RecipeBrowserTab(context, parent, kOwnNames, RecipeDisplay::OwnView)
{
    connect(addToolButton("ML1", ThemeIcon::Favourite, "Favoriten"), &QToolButton::clicked, this,
            &OwnRecipesTab::ML1Click);
    connect(addToolButton("TntToolButton9", ThemeIcon::ShoppingList, "Einkaufsliste"), &QToolButton::clicked,
            this, &OwnRecipesTab::TntToolButton9Click);
    connect(addToolButton("TntToolButton7", ThemeIcon::Calendar, "Kalender"), &QToolButton::clicked, this,
            &OwnRecipesTab::TntToolButton7Click);
    connect(addToolButton("TntToolButton8", ThemeIcon::AuthorSearch, "Mehr Rezepte dieses Autors"),
            &QToolButton::clicked, this, &OwnRecipesTab::TntToolButton8Click);
    connect(addToolButton("TntToolButton6", ThemeIcon::Search, "Suchen"), &QToolButton::clicked, this,
            &OwnRecipesTab::TntToolButton1Click);
    connect(addToolButton("TntToolButton10", ThemeIcon::Print, "Drucken"), &QToolButton::clicked, this,
            &OwnRecipesTab::TntToolButton10Click);
    QToolButton *deleteButton = addToolButton("TntToolButton14", ThemeIcon::Delete, "Löschen");
    connect(deleteButton, &QToolButton::clicked, this, [this] { reporting([this] { TntToolButton14Click(); }); });
    addDeleteKey(deleteButton);
    addUndoDeleteButton("UndoDeleteButton2", [this] { UndoDeleteButton2Click(); });
    connect(addExportButton("ExportButton2"), &QToolButton::clicked, this,
            &OwnRecipesTab::ExportButton2Click);

    connect(addPopupEntry("Favoriten2", "Favoriten"), &QAction::triggered, this, &OwnRecipesTab::ML1Click);
    connect(addPopupEntry("Einkaufsliste2", "Einkaufsliste"), &QAction::triggered, this,
            &OwnRecipesTab::TntToolButton9Click);
    connect(addPopupEntry("Calender2", "Kalender"), &QAction::triggered, this, &OwnRecipesTab::TntToolButton7Click);
    connect(addPopupEntry("Drucken2", "Drucken"), &QAction::triggered, this, &OwnRecipesTab::TntToolButton10Click);
    connect(addPopupEntry("InEditorladen2", "In Editor laden"), &QAction::triggered, this,
            &OwnRecipesTab::InEditorladen2Click);
    addReadingViewButton();
    addScaleBox("ScaleBox2");
}

void OwnRecipesTab::TntComboBox4Change() { dimensionChange(); }

void OwnRecipesTab::TntToolButton14Click()
{
    // Off the favourites positions, delete works as on the catalogue tab.
    if (!onFavourites()) {
        deleteSelectedRecipe();
        return;
    }
    // On the favourites entry only the favourite goes; the recipe stays in the store.
    if (const std::optional<QByteArray> name = selectedName())
        m_context.favourites.remove(*name);
    // The favourites are saved and the entry removed even when nothing is selected.
    m_context.favourites.save();
    // Only the list entry goes away; the list is not filtered again.
    removeSelectedEntry();
    Q_EMIT favouritesChanged();
}

void OwnRecipesTab::UndoDeleteButton2Click()
{
    if (const std::optional<QByteArray> name = restoreDeleted()) {
        Q_EMIT recipeRestored();
        showRestored(*name);
    }
}

QList<QByteArray> OwnRecipesTab::filteredNames() const
{
    // The favourites are listed as stored, without the dimension filter.
    if (onFavourites())
        return m_context.favourites.names();
    return storeFilter(dimensionText(dimensionPosition()), true);
}
