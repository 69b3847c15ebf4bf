/*
 * Specialises the recipe browser tab for the whole catalogue. The constructor passes the tab's
 * fixed object names and catalogue view to the base class. It then adds the recipe tab controls,
 * with deleting the selected recipe as their delete action. filteredNames takes the base class's
 * store filter with its first flag off. openRecipe looks the recipe up, selects its dimension in
 * the box and applies it, then shows and selects the recipe.
 */
#include "ui/browse/CatalogueTab.h"

#include "ui/common/ErrorReport.h"

#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"
#include "ui/common/AppContext.h"
#include "ui/common/RecipeDisplay.h"

#include <QComboBox>

namespace {

const RecipeBrowserNames kCatalogueNames = {"TntTabSheet1",
                                            "Panel2",
                                            "TntComboBox1",
                                            "SpeedButton1",
                                            "TntCheckListBox1",
                                            "TntListBox1",
                                            "TntPopupMenu4",
                                            "EmbeddedWB1",
                                            "StatusBar1",
                                            "FilterEdit1",
                                            "1"};

const RecipeTabControls kCatalogueControls = {"ML2",
                                              "TntToolButton3",
                                              "TntButton70",
                                              "TntToolButton4",
                                              "TntToolButton1",
                                              "TntToolButton52",
                                              "TntToolButton45",
                                              "UndoDeleteButton1",
                                              "ExportButton1",
                                              "ScaleBox1",
                                              "Favoriten1",
                                              "Einkaufsliste1",
                                              "Calender1",
                                              "Drucken1",
                                              "InEditorladen1"};

} // namespace

CatalogueTab::CatalogueTab(AppContext &context, QWidget *parent)
    : RecipeBrowserTab(context, parent, kCatalogueNames, RecipeDisplay::CatalogueView)
{
    addControls(kCatalogueControls, [this] { deleteSelectedRecipe(); });
}

FilteredNames CatalogueTab::filteredNames(bool inOrder) const
{
    return storeFilter(false, inOrder);
}

void CatalogueTab::openRecipe(QByteArrayView name)
{
    const std::optional<int> record = m_context.store.findFirst(name);
    // A name the store does not find leaves the tab unchanged.
    if (!record)
        return;
    bool isNumber = false;
    // The dimension is stored as decimal text in the record's dimension field. Text that is not a
    // number, or a value outside 1 to the box's count, counts as unknown. Dimension 3 selects box
    // index 2.
    const int dimension = m_context.store.line(*record, FieldDimension).toByteArray().toInt(&isNumber);
    // A recipe filed under no known dimension leaves the box without an entry and the lists empty.
    const bool known = isNumber && dimension >= 1 && dimension <= m_dimensionBox->count();
    m_dimensionBox->setCurrentIndex(known ? dimension - 1 : -1);
    // The dimension is applied before the recipe is selected, so the lists already match the
    // chosen dimension when selectEntry looks for the name.
    applyDimension();
    // Showing the recipe and selecting its entry are passed to runEveryStep as two separate steps.
    runEveryStep({[&] { m_context.display.ShowRecipe(name, RecipeDisplay::CatalogueView); },
                  [&] { selectEntry(name); }});
}
