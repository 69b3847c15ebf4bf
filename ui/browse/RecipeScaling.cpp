/*
 * Connects a tab's scale and measures boxes to the recipe display. It builds both boxes and their
 * label into the tool bar, calls ShowRecipe again when either box changes, and registers scalePage
 * as the display's page-texts hook for its show mode. The hook converts and scales the texts
 * before they appear. m_scaledName ties the factor to one recipe: scaleChange sets it, and
 * scalePage clears it and resets the box as soon as another recipe is shown. ingredientsForList
 * applies the same conversion and factor to the stored text for the shopping list.
 */
#include "ui/browse/RecipeScaling.h"

#include "core/food/MeasureConversion.h"
#include "core/kitchen/RecipeParts.h"
#include "core/kitchen/Scaling.h"
#include "core/store/RecipeStore.h"
#include "ui/browse/BrowseTexts.h"
#include "ui/browse/MeasuresBox.h"
#include "ui/browse/ScaleBox.h"
#include "ui/common/AppContext.h"
#include "ui/common/ErrorReport.h"

#include <QLabel>
#include <QToolBar>

RecipeScaling::RecipeScaling(AppContext &context, QToolBar &toolBar, const char *name, int showMode,
                             std::function<std::optional<QByteArray>()> selectedName, Language language)
    : m_context(context), m_showMode(showMode), m_selectedName(std::move(selectedName)),
      m_scaleBox(new ScaleBox(&toolBar, name)), m_scaleLabel(new QLabel(scaleLabelText(language), &toolBar)),
      m_measuresBox(new MeasuresBox(&toolBar, QLatin1String(name).toString().replace(
                                                  QStringLiteral("Scale"), QStringLiteral("Measures")))),
      m_language(language)
{
    m_scaleLabel->setObjectName(QLatin1String(name) + QStringLiteral("Label"));
    // With the label as buddy, its mnemonic moves focus into the scale box.
    m_scaleLabel->setBuddy(m_scaleBox);
    m_scaleLabel->setContentsMargins(4, 0, 4, 0);
    toolBar.addWidget(m_scaleLabel);
    toolBar.addWidget(m_scaleBox);
    toolBar.addWidget(m_measuresBox);
    m_measuresBox->setLanguage(language);
    connect(m_scaleBox, &ScaleBox::factorChosen, this,
            reportingErrors(m_context.platform, this, &RecipeScaling::scaleChange));
    connect(m_measuresBox, &MeasuresBox::systemChosen, this,
            reportingErrors(m_context.platform, this, &RecipeScaling::measuresChange));
    // The hook captures this, so the destructor must clear it before the object goes away.
    m_context.display.setPageTextsHook(m_showMode,
                                       [this](RecipeDisplay::PageTexts &texts) { scalePage(texts); });
}

RecipeScaling::~RecipeScaling()
{
    m_context.display.setPageTextsHook(m_showMode, {});
}

void RecipeScaling::setLanguage(Language language)
{
    m_language = language;
    m_scaleBox->setLanguage(language);
    m_scaleLabel->setText(scaleLabelText(language));
    m_measuresBox->setLanguage(language);
}

MeasureSystem RecipeScaling::measures() const
{
    return m_measuresBox->system();
}

void RecipeScaling::setMeasures(MeasureSystem system)
{
    m_measuresBox->setSystem(system);
}

QByteArray RecipeScaling::ingredientsForList(QByteArrayView name) const
{
    // A recipe missing from the store gives an empty text here; it has no record either, so the
    // early return below hands that empty text back.
    const QByteArray stored = m_context.store.readIngredients(name).value_or(QByteArray());
    const std::optional<int> record = m_context.store.findFirst(name);
    const double factor = factorFor(name);
    // Text comes back untouched when nothing would change it, that is factor 1 with measures as
    // written, or when there is no record to take the recipe's language from.
    if ((factor == 1 && measures() == MeasureSystem::AsWritten) || !record)
        return stored;
    // Conversion and scaling use the recipe's own language from its record, not the interface
    // language.
    const Language language =
        languageNamed(QString::fromLatin1(m_context.store.line(*record, FieldLanguage).toByteArray()));
    const QString converted = convertText(QString::fromUtf8(stored), measures(), language);
    return scaleIngredients(converted, factor, language).toUtf8();
}

void RecipeScaling::scaleChange()
{
    const std::optional<QByteArray> name = m_selectedName();
    // With no recipe selected there is nothing to scale, so the box quietly goes back to its
    // factor-one entry.
    if (!name) {
        m_scaleBox->reset();
        return;
    }
    // The name is set before ShowRecipe so that scalePage, when it runs for this page, finds it
    // equal to texts.name and applies the factor.
    m_scaledName = *name;
    m_context.display.ShowRecipe(*name, m_showMode);
}

void RecipeScaling::measuresChange()
{
    if (const std::optional<QByteArray> name = m_selectedName())
        m_context.display.ShowRecipe(*name, m_showMode);
}

void RecipeScaling::scalePage(RecipeDisplay::PageTexts &texts)
{
    const Language language = languageNamed(QString::fromLatin1(texts.language));
    if (measures() != MeasureSystem::AsWritten) {
        // The stored texts stay as written; the page shows them in the chosen measures.
        texts.ingredients = convertText(QString::fromUtf8(texts.ingredients), measures(), language).toUtf8();
        texts.preparation = convertText(QString::fromUtf8(texts.preparation), measures(), language).toUtf8();
    }
    // The servings as written, before any scaling, in the facts or among the ingredients: the
    // entries offered count from them.
    m_scaleBox->setServings(
        readRecipeParts(QString::fromUtf8(texts.ingredients), QString::fromUtf8(texts.preparation))
            .servings());
    // setServings ran first, so reset can start the box at this recipe's own servings entry
    // through showFactorOne.
    if (texts.name != m_scaledName) {
        // Another recipe on show: it is shown as written.
        m_scaleBox->reset();
        m_scaledName.clear();
        return;
    }
    const double factor = m_scaleBox->factor();
    // At factor 1 the page keeps its texts, converted if another measure system is chosen.
    if (factor == 1)
        return;
    const QString factorLine = scaledIngredientsLine(formatFactor(factor, m_language), m_language);
    // With factor 2 the ingredients start with a line naming "2", then CRLF, then the scaled
    // ingredients; the servings in the preparation text are scaled to match.
    texts.ingredients = (factorLine + QStringLiteral("\r\n") +
                         scaleIngredients(QString::fromUtf8(texts.ingredients), factor, language))
                            .toUtf8();
    texts.preparation = scaleServings(QString::fromUtf8(texts.preparation), factor, language).toUtf8();
}

double RecipeScaling::factorFor(QByteArrayView name) const
{
    // The isNull test stops an empty name from matching while no recipe is scaled, because an
    // empty view and a null array compare equal.
    return !m_scaledName.isNull() && name == m_scaledName ? m_scaleBox->factor() : 1;
}
