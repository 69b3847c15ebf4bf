#include "ui/browse/CatalogueTab.h"

#include "ui/common/ErrorReport.h"

#include "ui/common/ThemeIcons.h"
#include "ui/common/AppContext.h"
#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"
#include "ui/common/RecipeDisplay.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>

namespace {

const RecipeBrowserNames kCatalogueNames = {"TntTabSheet1",    "Panel2",        "TntComboBox1",
                                            "SpeedButton1",    "TntCheckListBox1", "TntListBox1",
                                            "TntPopupMenu4",   "EmbeddedWB1",   "StatusBar1",
                                            "FilterEdit1"};

} // namespace

CatalogueTab::CatalogueTab(AppContext &context, QWidget *parent)
    : RecipeBrowserTab(context, parent, kCatalogueNames, RecipeDisplay::CatalogueView)
{
    connect(addToolButton("ML2", ThemeIcon::Favourite, "Favoriten"), &QToolButton::clicked, this,
            &CatalogueTab::addToFavouritesRequested);
    connect(addToolButton("TntToolButton3", ThemeIcon::ShoppingList, "Einkaufsliste"), &QToolButton::clicked,
            this, &CatalogueTab::addToShoppingListRequested);
    connect(addToolButton("TntButton70", ThemeIcon::Calendar, "Kalender"), &QToolButton::clicked, this,
            &CatalogueTab::addToCalendarRequested);
    connect(addToolButton("TntToolButton4", ThemeIcon::AuthorSearch, "Mehr Rezepte dieses Autors"),
            &QToolButton::clicked, this, &CatalogueTab::authorRecipesRequested);
    connect(addToolButton("TntToolButton1", ThemeIcon::Search, "Suchen"), &QToolButton::clicked, this,
            &CatalogueTab::searchRequested);
    connect(addToolButton("TntToolButton52", ThemeIcon::Print, "Drucken"), &QToolButton::clicked, this,
            &CatalogueTab::printRequested);
    QToolButton *deleteButton = addToolButton("TntToolButton45", ThemeIcon::Delete, "Löschen");
    connect(deleteButton, &QToolButton::clicked, this,
            [this] { reporting([this] { deleteSelectedRecipe(); }); });
    addDeleteKey(deleteButton);
    addUndoDeleteButton("UndoDeleteButton1");
    connect(addExportButton("ExportButton1"), &QToolButton::clicked, this, &CatalogueTab::exportRequested);

    connect(addPopupEntry("Favoriten1", "Favoriten"), &QAction::triggered, this,
            &CatalogueTab::addToFavouritesRequested);
    connect(addPopupEntry("Einkaufsliste1", "Einkaufsliste"), &QAction::triggered, this,
            &CatalogueTab::addToShoppingListRequested);
    connect(addPopupEntry("Calender1", "Kalender"), &QAction::triggered, this,
            &CatalogueTab::addToCalendarRequested);
    connect(addPopupEntry("Drucken1", "Drucken"), &QAction::triggered, this, &CatalogueTab::printRequested);
    connect(addPopupEntry("InEditorladen1", "In Editor laden"), &QAction::triggered, this,
            &CatalogueTab::editRequested);
    addReadingViewButton();
    addScaleBox("ScaleBox1");
}

QList<QByteArray> CatalogueTab::filteredNames() const
{
    return storeFilter(false);
}

void CatalogueTab::openRecipe(QByteArrayView name)
{
    const std::optional<int> record = m_context.store.findFirst(name);
    if (!record)
        return;
    bool isNumber = false;
    const int dimension = m_context.store.line(*record, FieldDimension).toByteArray().toInt(&isNumber);
    // A recipe filed under no known dimension leaves the box without an entry and the lists empty.
    const bool known = isNumber && dimension >= 1 && dimension <= m_dimensionBox->count();
    m_dimensionBox->setCurrentIndex(known ? dimension - 1 : -1);
    applyDimension();
    runEveryStep({[&] { m_context.display.ShowRecipe(name, RecipeDisplay::CatalogueView); },
                  [&] { selectEntry(name); }});
}
