/*
 * Builds the own-recipes tab on the shared browser tab by handing its object-name tables to the
 * base constructor and to addControls. Both the delete action and the listed names depend on
 * whether the dimension box stands at the favourites entry. On that entry the list is the
 * favourites' names with no ready sorted order, and delete drops only the favourite, saves the
 * favourites and emits favouritesChanged. On any other entry the names come from the store filter
 * limited to own recipes, and delete puts the selected recipe into the recycle bin.
 */
#include "ui/browse/OwnRecipesTab.h"

#include "core/store/Favourites.h"
#include "ui/common/AppContext.h"
#include "ui/common/RecipeDisplay.h"

namespace {

// Object names for the base constructor, in the field order of RecipeBrowserNames; the last string
// is the suffix.
const RecipeBrowserNames kOwnNames = {"TntTabSheet8",
                                      "Panel11",
                                      "TntComboBox4",
                                      "SpeedButton3",
                                      "TntCheckListBox4",
                                      "TntListBox2",
                                      "TntPopupMenu5",
                                      "EmbeddedWB3",
                                      "StatusBar2",
                                      "FilterEdit2",
                                      "2"};

// Names in the field order of RecipeTabControls, which addControls gives to this tab's tool
// buttons, popup entries and scale box.
const RecipeTabControls kOwnControls = {"ML1",
                                        "TntToolButton9",
                                        "TntToolButton7",
                                        "TntToolButton8",
                                        "TntToolButton6",
                                        "TntToolButton10",
                                        "TntToolButton14",
                                        "UndoDeleteButton2",
                                        "ExportButton2",
                                        "ScaleBox2",
                                        "Favoriten2",
                                        "Einkaufsliste2",
                                        "Calender2",
                                        "Drucken2",
                                        "InEditorladen2"};

} // namespace

OwnRecipesTab::OwnRecipesTab(AppContext &context, QWidget *parent)
    : RecipeBrowserTab(context, parent, kOwnNames, RecipeDisplay::OwnView)
{
    // The delete button and Delete key run the branching delete below, not the base's plain recipe
    // delete.
    addControls(kOwnControls, [this] { deleteRecipeOrFavourite(); });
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

FilteredNames OwnRecipesTab::filteredNames(bool inOrder) const
{
    // No sorted list is given here, so filter() hands the model only these names.
    if (onFavourites())
        return {m_context.favourites.names(), std::nullopt};
    // true limits the store filter to own recipes; the result is cached while the store revision
    // and the box and tick choice stay the same.
    return storeFilter(true, inOrder);
}
