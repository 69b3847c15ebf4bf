#pragma once

#include "ui/browse/RecipeBrowserTab.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

struct AppContext;

// The "Rezepte" tab: every recipe of the store, filtered by category.
// selectedName(), view(), setNames(), refreshList() and the request signals come from RecipeBrowserTab.
class CatalogueTab : public RecipeBrowserTab {
    Q_OBJECT
public:
    explicit CatalogueTab(AppContext &context, QWidget *parent = nullptr);

    // Shows the recipe here with its dimension chosen in the dimension box; the recipe stays on display.
    void openRecipe(QByteArrayView name);

protected:
    FilteredNames filteredNames(bool inOrder) const override;
};
