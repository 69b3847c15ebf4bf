#include "ui/browse/OwnRecipesTab.h"

#include "core/store/Favourites.h"
#include "ui/common/AppContext.h"
#include "ui/common/RecipeDisplay.h"
#include "ui/common/ThemeIcons.h"

#include <QAction>
#include <QToolButton>

namespace {

const RecipeBrowserNames kOwnNames = {"TntTabSheet8",  "Panel11",     "TntComboBox4",
                                      "SpeedButton3",  "TntCheckListBox4", "TntListBox2",
                                      "TntPopupMenu5", "EmbeddedWB3", "StatusBar2",
                                      "FilterEdit2"};

} // namespace

OwnRecipesTab::OwnRecipesTab(AppContext &context, QWidget *parent)
    : RecipeBrowserTab(context, parent, kOwnNames, RecipeDisplay::OwnView)
{
    connect(addToolButton("ML1", ThemeIcon::Favourite, "Favoriten"), &QToolButton::clicked, this,
            &OwnRecipesTab::addToFavouritesRequested);
    connect(addToolButton("TntToolButton9", ThemeIcon::ShoppingList, "Einkaufsliste"), &QToolButton::clicked,
            this, &OwnRecipesTab::addToShoppingListRequested);
    connect(addToolButton("TntToolButton7", ThemeIcon::Calendar, "Kalender"), &QToolButton::clicked, this,
            &OwnRecipesTab::addToCalendarRequested);
    connect(addToolButton("TntToolButton8", ThemeIcon::AuthorSearch, "Mehr Rezepte dieses Autors"),
            &QToolButton::clicked, this, &OwnRecipesTab::authorRecipesRequested);
    connect(addToolButton("TntToolButton6", ThemeIcon::Search, "Suchen"), &QToolButton::clicked, this,
            &OwnRecipesTab::searchRequested);
    connect(addToolButton("TntToolButton10", ThemeIcon::Print, "Drucken"), &QToolButton::clicked, this,
            &OwnRecipesTab::printRequested);
    QToolButton *deleteButton = addToolButton("TntToolButton14", ThemeIcon::Delete, "Löschen");
    connect(deleteButton, &QToolButton::clicked, this,
            [this] { reporting([this] { deleteRecipeOrFavourite(); }); });
    addDeleteKey(deleteButton);
    addUndoDeleteButton("UndoDeleteButton2");
    connect(addExportButton("ExportButton2"), &QToolButton::clicked, this, &OwnRecipesTab::exportRequested);

    connect(addPopupEntry("Favoriten2", "Favoriten"), &QAction::triggered, this,
            &OwnRecipesTab::addToFavouritesRequested);
    connect(addPopupEntry("Einkaufsliste2", "Einkaufsliste"), &QAction::triggered, this,
            &OwnRecipesTab::addToShoppingListRequested);
    connect(addPopupEntry("Calender2", "Kalender"), &QAction::triggered, this,
            &OwnRecipesTab::addToCalendarRequested);
    connect(addPopupEntry("Drucken2", "Drucken"), &QAction::triggered, this, &OwnRecipesTab::printRequested);
    connect(addPopupEntry("InEditorladen2", "In Editor laden"), &QAction::triggered, this,
            &OwnRecipesTab::editRequested);
    addReadingViewButton();
    addScaleBox("ScaleBox2");
}

void OwnRecipesTab::deleteRecipeOrFavourite()
{
    if (!onFavourites()) {
        deleteSelectedRecipe();
        return;
    }
    // On the favourites entry only the favourite goes; the recipe stays in the store.
    if (const std::optional<QByteArray> name = selectedName())
        m_context.favourites.remove(*name);
    m_context.favourites.save();
    removeSelectedEntry();
    Q_EMIT favouritesChanged();
}

QList<QByteArray> OwnRecipesTab::filteredNames() const
{
    if (onFavourites())
        return m_context.favourites.names();
    return storeFilter(true);
}
