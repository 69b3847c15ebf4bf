/*
 * Builds recipe pages as HTML files in the store's data folder and shows them in up to three
 * views. RecipePageLines lays out the name, the author, an optional picture and a body of
 * ingredients and preparation under headings from the language texts. RenderRecipePage wraps those
 * lines in a document head using the chosen font and joins them with CRLF.
 * RecipeDisplay::ShowRecipe finds the record, writes its picture as temp.jpg, runs the hook of the
 * view's mode, writes Rezept.htm (and Lesen.htm for a view in reading mode) and navigates that
 * view to the page. ShowRecipeOrBlank blanks the view on failure and returns the error text once
 * per name. The setters fill the per-mode views, hooks, reading flags and font and colour sources
 * that ShowRecipe consults.
 */
#include "store/RecipePage.h"

#include "common/FileIO.h"
#include "common/HtmlView.h"
#include "common/LanguageTexts.h"
#include "common/TextLines.h"
#include "store/Database.h"
#include "store/ReadingPage.h"

QList<QByteArray> RecipePageLines(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                                  QByteArrayView pictureSource, QByteArrayView ingredients,
                                  const QString &fontSize, const LanguageTexts &texts)
{
    QByteArray body;
    body += "<b>";
    // Both bold headings come from the language texts by number; the ingredients follow the first
    // heading and the preparation follows the second.
    body += texts.text(33).toUtf8();
    body += "</b><br>";
    body += ingredients;
    body += "\r\r<b>";
    body += texts.text(44).toUtf8();
    body += "</b><br>";
    body += preparation;

    QList<QByteArray> lines;
    lines.append("<font size=\"4\" color=\"#000000\">" + name.toByteArray() + "</font><br>");
    lines.append("<font size=\"2\">(" + author.toByteArray() + ")</font><br><br>");
    if (!pictureSource.isEmpty())
        lines.append("<img src= \"" + pictureSource.toByteArray() + "\" border=\"0\"><br><br>");
    // This font tag stays open; RenderRecipePage closes it in its last line, so callers using
    // these lines on their own must close it themselves.
    lines.append("<font size=\"" + fontSize.toUtf8() + "\">");
    for (const QByteArray &line : splitLines(body))
        lines.append(line + "<br>");
    return lines;
}

QByteArray RenderRecipePage(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                            bool hasPicture, QByteArrayView ingredients, const RecipePageFont &font,
                            const LanguageTexts &texts)
{
    // An empty source omits the picture line, so a record without a picture shows no broken image.
    QList<QByteArray> lines = RecipePageLines(name, author, preparation, hasPicture ? "temp.jpg" : "",
                                              ingredients, font.size, texts);
    lines.prepend(QByteArray("<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                             "</HEAD><body bgcolor=\"#FFFFFF\" style=\"FONT-FAMILY: ") +
                  font.name.toUtf8() + "\">");
    lines.append("</font></body></HTML>");
    // Every line, including the head prepended above, ends in CRLF in the written page.
    return joinLinesCrLf(lines);
}

RecipeDisplay::RecipeDisplay(RecipeStore &store, const LanguageTexts &texts) : m_store(store), m_texts(texts)
{
}

// Returns nullopt on success. On failure it also returns nullopt when this name was already
// reported or its record is named in the store's damage report, so each unreadable recipe is
// reported at most once per RecipeDisplay.
std::optional<QString> RecipeDisplay::ShowRecipeOrBlank(QByteArrayView name, int mode)
{
    try {
        ShowRecipe(name, mode);
        return std::nullopt;
    } catch (const Error &error) {
        // Only modes 0 to 2 index the views; any other mode blanks nothing.
        if (mode >= 0 && mode <= 2 && m_views[mode])
            m_views[mode]->Navigate(QStringLiteral("about:blank"));
        const std::optional<int> record = m_store.findFirst(name);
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

void RecipeDisplay::setFontSource(std::function<RecipePageFont()> font) { m_font = std::move(font); }

void RecipeDisplay::setPageTextsHook(int mode, PageTextsHook hook)
{
    m_hooks[mode] = std::move(hook);
}

void RecipeDisplay::setReadingView(int mode, bool on) { m_reading[mode] = on; }

void RecipeDisplay::setReadingColours(std::function<ReadingColours()> colours)
{
    m_readingColours = std::move(colours);
}

std::optional<int> RecipeDisplay::ShowRecipe(QByteArrayView name, int mode)
{
    // An unknown name returns before any file is touched, so the previous page and picture stay as
    // they were.
    const auto record = m_store.findFirst(name);
    if (!record)
        return std::nullopt;
    const QString dir = m_store.dataDir();
    // The old picture is removed first, so a record without a picture never shows the previous
    // record's picture.
    removeFileIfExists(dir + QStringLiteral("temp.jpg"));
    const auto picture = m_store.pictureOf(*record);
    if (picture)
        writePlainFile(dir + QStringLiteral("temp.jpg"), *picture);
    const QByteArray recordName = m_store.line(*record, FieldName).toByteArray();
    const QByteArray language = m_store.line(*record, FieldLanguage).toByteArray();
    PageTexts texts{recordName, language, m_store.ingredientsOf(*record), m_store.preparationOf(*record)};
    const QByteArray author = m_store.line(*record, FieldAuthor).toByteArray();
    // Only the catalogue and own views remember the shown author; the folder view does not.
    if (mode == CatalogueView)
        m_shownAuthor = author;
    else if (mode == OwnView)
        m_shownOwnAuthor = author;
    // The dimension is read before the page is built, so it is returned even when writing or
    // showing the page fails in the try below.
    const int dimension = m_store.numberField(*record, FieldDimension);

    // A failed page leaves the view as it was; the caller still gets the dimension.
    try {
        if (m_views[CatalogueView])
            m_views[CatalogueView]->Navigate(QStringLiteral("about:blank"));
        // The hook of the mode runs before the page is written and receives the record's name,
        // language, ingredients and preparation.
        if (mode >= 0 && mode <= 2 && m_hooks[mode])
            m_hooks[mode](texts);
        const RecipePageFont font = m_font ? m_font() : RecipePageFont{};
        writePlainFile(dir + QStringLiteral("Rezept.htm"),
                       RenderRecipePage(recordName, author, texts.preparation, picture.has_value(),
                                        texts.ingredients, font, m_texts));
        QString page = dir + QStringLiteral("Rezept.htm");
        // In reading mode, Rezept.htm is still written, but the view is navigated to Lesen.htm
        // instead.
        if (mode >= 0 && mode <= 2 && m_reading[mode]) {
            page = dir + QStringLiteral("Lesen.htm");
            writePlainFile(page, RenderReadingPage(recordName, author, texts.preparation, picture.has_value(),
                                                   texts.ingredients, font.size,
                                                   m_readingColours ? m_readingColours() : ReadingColours{},
                                                   m_texts));
        }
        if (mode >= 0 && mode <= 2 && m_views[mode])
            m_views[mode]->Navigate(page);
    } catch (const std::exception &) {
    }
    // A found record always yields its dimension here, however the page turned out.
    return dimension;
}
