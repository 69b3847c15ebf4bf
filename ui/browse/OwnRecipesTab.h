#pragma once

#include "ui/browse/RecipeBrowserTab.h"

#include <QByteArray>
#include <QList>

struct AppContext;

// The "Eigene Rezepte" tab: own recipes, or the favourites.
class OwnRecipesTab : public RecipeBrowserTab {
    Q_OBJECT
public:
    explicit OwnRecipesTab(AppContext &context, QWidget *parent = nullptr);

    static constexpr int kFavouritesPosition = 6; // the favourites entry of TntComboBox4

    void deleteRecipeOrFavourite(); // on the favourites entry only the favourite goes

Q_SIGNALS:
    void favouritesChanged(); // a favourite was removed here; the folder tree must be rebuilt

protected:
    FilteredNames filteredNames(bool inOrder) const override;

private:
    bool onFavourites() const { return dimensionPosition() == kFavouritesPosition; }
};
