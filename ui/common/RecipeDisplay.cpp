/*
 * Turns a stored recipe into HTML files in the data folder and points the view of the given mode
 * at them. ShowRecipe looks the record up, writes its picture, lets the mode's hook change the
 * texts, renders Rezept.htm and, when reading is on, Lesen.htm, then navigates; ShowRecipeOrBlank
 * wraps it for callers that must go on after a failure. The views, hooks, reading flags and the
 * colour and font sources are set beforehand and read at each call.
 */
#include "ui/common/RecipeDisplay.h"

#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/common/TextLines.h"
#include "core/pages/ReadingPage.h"
#include "core/store/RecipeStore.h"
#include "ui/common/HtmlView.h"

RecipeDisplay::RecipeDisplay(RecipeStore &store, const LanguageTexts &texts) : m_store(store), m_texts(texts)
{
}

std::optional<QString> RecipeDisplay::ShowRecipeOrBlank(QByteArrayView name, int mode)
{
    try {
        ShowRecipe(name, mode);
        return std::nullopt;
    } catch (const Error &error) {
        // The range check guards the three-entry arrays, since mode is a plain int.
        if (mode >= 0 && mode <= 2 && m_views[mode])
            m_views[mode]->navigate(QStringLiteral("about:blank"));
        const std::optional<int> record = m_store.findFirst(name);
        // Stays silent when this name was already reported or the store's damage report already
        // names its record, so each failure reaches the user at most once.
        if (m_toldUnreadable.contains(name.toByteArray()) || (record && m_store.namedInDamageReport(*record)))
            return std::nullopt;
        m_toldUnreadable.insert(name.toByteArray());
        return error.text();
    }
}

void RecipeDisplay::setViews(HtmlView *catalogue, HtmlView *own, HtmlView *folders)
{
    m_views[CatalogueView] = catalogue;
    m_views[OwnView] = own;
    m_views[FolderView] = folders;
}

void RecipeDisplay::setFontSource(std::function<RecipePageFont()> font)
{
    m_font = std::move(font);
}

void RecipeDisplay::setPageTextsHook(int mode, PageTextsHook hook)
{
    m_hooks[mode] = std::move(hook);
}

void RecipeDisplay::setReadingView(int mode, bool on)
{
    m_reading[mode] = on;
}

void RecipeDisplay::setReadingColours(std::function<ReadingColours()> colours)
{
    m_readingColours = std::move(colours);
}

std::optional<int> RecipeDisplay::ShowRecipe(QByteArrayView name, int mode)
{
    const auto record = m_store.findFirst(name);
    if (!record)
        return std::nullopt;
    const QString dir = m_store.dataDir();
    // Removed first so a recipe without a picture never finds the previous recipe's picture file.
    removeFileIfExists(dir + QStringLiteral("temp.jpg"));
    const auto picture = m_store.pictureOf(*record);
    if (picture)
        writePlainFile(dir + QStringLiteral("temp.jpg"), *picture);
    const QByteArray recordName = m_store.line(*record, FieldName).toByteArray();
    const QByteArray language = m_store.line(*record, FieldLanguage).toByteArray();
    PageTexts texts{recordName, language, m_store.ingredientsOf(*record), m_store.preparationOf(*record)};
    const QByteArray author = m_store.line(*record, FieldAuthor).toByteArray();
    // Recorded before any page is written, so a failed page still updates the author for that tab;
    // FolderView records none.
    if (mode == CatalogueView)
        m_shownAuthor = author;
    else if (mode == OwnView)
        m_shownOwnAuthor = author;
    const int dimension = m_store.numberField(*record, FieldDimension);

    // A failed page leaves the view as it was; the caller still gets the dimension.
    try {
        if (m_views[CatalogueView])
            m_views[CatalogueView]->navigate(QStringLiteral("about:blank"));
        // The hook edits this copy before either page is rendered, so both pages show the same
        // changed texts.
        if (mode >= 0 && mode <= 2 && m_hooks[mode])
            m_hooks[mode](texts);
        const RecipePageFont font = m_font ? m_font() : RecipePageFont{};
        writePlainFile(dir + QStringLiteral("Rezept.htm"),
                       RenderRecipePage(recordName, author, texts.preparation, picture.has_value(),
                                        texts.ingredients, font, m_texts));
        // Rezept.htm is the page shown unless the mode's reading flag switches the target to
        // Lesen.htm.
        QString page = dir + QStringLiteral("Rezept.htm");
        if (mode >= 0 && mode <= 2 && m_reading[mode]) {
            page = dir + QStringLiteral("Lesen.htm");
            writePlainFile(page, RenderReadingPage(recordName, author, texts.preparation, picture.has_value(),
                                                   texts.ingredients, font.size,
                                                   m_readingColours ? m_readingColours() : ReadingColours{},
                                                   m_texts, languageNamed(QString::fromLatin1(language))));
        }
        if (mode >= 0 && mode <= 2 && m_views[mode])
            m_views[mode]->navigate(page);
    } catch (const std::exception &) {
    }
    return dimension;
}
