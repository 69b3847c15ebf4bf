#pragma once

#include "core/common/Language.h"
#include "core/food/MeasureSystem.h"
#include "ui/common/RecipeDisplay.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>

#include <functional>
#include <optional>

struct AppContext;
class QLabel;
class QToolBar;
class MeasuresBox;
class ScaleBox;

// The scale box at the end of a recipe tab's tool bar: the recipe the factor was chosen for is
// shown with its ingredients and servings scaled, and goes to the shopping list scaled. The measures
// box beside it shows every recipe of the tab in the chosen measures, and scaling and the shopping
// list work on the converted amounts.
class RecipeScaling : public QObject {
public:
    // The box is named `name`, its label `name` + "Label", the measures box `name` with "Scale" as
    // "Measures"; selectedName gives the tab's selected recipe.
    RecipeScaling(AppContext &context, QToolBar &toolBar, const char *name, int showMode,
                  std::function<std::optional<QByteArray>()> selectedName, Language language);
    ~RecipeScaling() override; // the page is shown unscaled again

    void setLanguage(Language language); // of the box and the line naming the factor
    // The recipe's ingredients for the shopping list: scaled when the tab shows it scaled.
    QByteArray ingredientsForList(QByteArrayView name) const;
    MeasureSystem measures() const;
    void setMeasures(MeasureSystem system); // quietly: the caller shows the recipe

private:
    void scaleChange();
    void measuresChange();
    void scalePage(RecipeDisplay::PageTexts &texts);
    double factorFor(QByteArrayView name) const; // 1 unless this recipe is the one scaled

    AppContext &m_context;
    const int m_showMode;
    std::function<std::optional<QByteArray>()> m_selectedName;
    ScaleBox *m_scaleBox;
    QLabel *m_scaleLabel;
    MeasuresBox *m_measuresBox;
    QByteArray m_scaledName; // the recipe the factor was chosen for
    Language m_language;
};
