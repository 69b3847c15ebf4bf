/*
 * Builds a printable cookbook from stored records. The constructor reads each record into an
 * ExportedRecipe, keeps read failures as "name: reason" texts, and sorts the rest by name. html()
 * renders the title page, the contents and one page per recipe. Pictures are referred to by names
 * taken from each recipe's sorted position, and writePictures() writes files under the same names.
 * exportCookbookHtml stages and commits the picture folder first and only then writes the page
 * atomically.
 */
#include "core/export/Cookbook.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/InterfaceLanguage.h"
#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"
#include "core/export/StagedFolder.h"
#include "core/pages/PartsHtml.h"
#include "core/pages/ReadingPage.h"
#include "core/store/RecipeStore.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace {

// Recipe lines are stored as UTF-8 bytes, so they are decoded, escaped and encoded again. This
// keeps characters like '<' or '&' in a name from breaking the markup.
QByteArray escapedUtf8(QByteArrayView utf8)
{
    return QString::fromUtf8(utf8).toHtmlEscaped().toUtf8();
}

// Escapes the program-side texts, such as the words and the font name.
QByteArray escaped(const QString &text)
{
    return text.toHtmlEscaped().toUtf8();
}

// Each recipe and the contents start a page; the page number's cell has a fixed width, so that
// filling the numbers in moves nothing.
const char kStyle[] = "<style>\r\n"
                      ".page { break-before: page; page-break-before: always; }\r\n"
                      ".title { text-align: center; padding-top: 35%; }\r\n"
                      ".title h1 { font-size: 2.5em; }\r\n"
                      ".contents table { width: 100%; border-collapse: collapse; }\r\n"
                      ".contents td { padding: 0.2em 0; vertical-align: bottom; }\r\n"
                      ".contents td.number { width: 3em; text-align: right; }\r\n"
                      ".contents a { color: inherit; text-decoration: none; }\r\n"
                      "img { max-width: 100%; }\r\n"
                      ".author, .facts, .source, .note { color: #555; }\r\n"
                      ".recipe h2 { font-size: 1.6em; margin-bottom: 0.2em; }\r\n"
                      ".recipe h3 { font-size: 1.15em; margin: 0.8em 0 0.2em; }\r\n"
                      "li { margin: 0.2em 0; }\r\n"
                      "body { font-variant-ligatures: none; }\r\n"
                      "</style>";

} // namespace

// Messages are looked up in the requested language, not the one the program shows. Notes, source
// and nutrition words come from the RecipeParts context, which the recipe pages also use.
CookbookWords cookbookWords(Language language)
{
    const MessagesIn messages(language);
    return {messages.translate("Cookbook", "Cookbook"),  messages.translate("Cookbook", "%1 recipes"),
            messages.translate("Cookbook", "Contents"),  messages.translate("RecipeParts", "Notes"),
            messages.translate("RecipeParts", "Source"), nutritionWords(messages)};
}

Cookbook::Cookbook(const RecipeStore &store, const QList<int> &records, const CookbookStyle &style)
    : m_font(style.font), m_texts(style.texts), m_words(style.words)
{
    for (const int record : records) {
        // A record whose pieces cannot be read is left out and does not stop the others. Its name
        // is read again from the store line so that the failure text can name it.
        try {
            m_recipes.append(exportedRecipe(store, record));
        } catch (const Error &error) {
            m_failures.append(QString::fromUtf8(store.line(record, FieldName).toByteArray()) +
                              QLatin1String(": ") + error.text());
        }
    }
    // Sorts case-insensitively and compares digit runs as numbers, so "Soup 2" comes before "Soup
    // 10". stable_sort keeps record order among names the collator calls equal.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(m_recipes.begin(), m_recipes.end(),
                     [&](const ExportedRecipe &a, const ExportedRecipe &b) {
                         return collator.compare(QString::fromUtf8(a.name), QString::fromUtf8(b.name)) < 0;
                     });
}

QList<QByteArray> Cookbook::names() const
{
    QList<QByteArray> names;
    for (const ExportedRecipe &recipe : m_recipes)
        names.append(recipe.name);
    return names;
}

QString Cookbook::pictureFile(int index) const
{
    // Uses the recipe's sorted position, counted from 1 and zero-padded to four digits: index 0
    // gives "0001.jpg", index 41 gives "0042.jpg". Index 9999 gives "10000.jpg", because the width
    // is only a minimum.
    return QStringLiteral("%1.jpg").arg(index + 1, 4, 10, QLatin1Char('0'));
}

QByteArray Cookbook::html(const QString &pictureFolder, const QList<int> &pageNumbers) const
{
    QList<QByteArray> lines;
    lines.append("<!DOCTYPE html>");
    lines.append("<html><head><meta charset=\"utf-8\"><title>" + escaped(m_words.title) + "</title>");
    lines.append(kStyle);
    lines.append("</head><body bgcolor=\"#FFFFFF\" style=\"FONT-FAMILY: " + escaped(m_font.name) +
                 "; font-size: " + QByteArray::number(readingFontPixels(m_font.size)) + "px\">");
    lines.append("<div class=\"title\"><h1>" + escaped(m_words.title) + "</h1><p>" +
                 escaped(m_words.count.arg(m_recipes.size())) + "</p></div>");
    lines.append("<div class=\"page contents\"><h2>" + escaped(m_words.contents) + "</h2><table>");
    // Each row links to "#recipeN", which matches the id of the recipe div written below with the
    // same i + 1. value(i) gives 0 for a missing entry, so a short or empty pageNumbers leaves the
    // fixed-width cell blank, as does a number of 0 or less.
    for (int i = 0; i < m_recipes.size(); ++i)
        lines.append("<tr><td><a href=\"#recipe" + QByteArray::number(i + 1) + "\">" +
                     escapedUtf8(m_recipes[i].name) + "</a></td><td class=\"number\">" +
                     (pageNumbers.value(i) > 0 ? QByteArray::number(pageNumbers[i]) : QByteArray()) +
                     "</td></tr>");
    lines.append("</table></div>");
    for (int i = 0; i < m_recipes.size(); ++i) {
        const ExportedRecipe &recipe = m_recipes[i];
        // The path is percent-encoded with '/' kept, so "My Book_files/0001.jpg" becomes
        // "My%20Book_files/0001.jpg". A recipe without a picture gets no img element.
        const QByteArray picture =
            recipe.picture ? QUrl::toPercentEncoding(pictureFolder + QLatin1Char('/') + pictureFile(i), "/")
                           : QByteArray();
        lines.append("<div class=\"page recipe\" id=\"recipe" + QByteArray::number(i + 1) + "\">");
        lines.append("<h2>" + escapedUtf8(recipe.name) + "</h2>");
        // A blank author line, including one made only of spaces, adds no paragraph.
        if (!recipe.author.trimmed().isEmpty())
            lines.append("<p class=\"author\">" + escapedUtf8(recipe.author.trimmed()) + "</p>");
        if (!picture.isEmpty())
            lines.append("<p><img src=\"" + picture + "\" alt=\"\"></p>");
        // The parts are parsed again from the stored texts. Sections are joined in a fixed order,
        // and the result is trimmed so that no stray whitespace surrounds the block.
        const RecipeParts parts =
            readRecipeParts(QString::fromUtf8(recipe.ingredients), QString::fromUtf8(recipe.preparation));
        lines.append((introductionHtml(parts) +
                      factsHtml(parts, languageNamed(fromAnsi(recipe.language)), m_words.nutrition) +
                      ingredientsHtml(parts, m_texts.text(33)) + stepsHtml(parts, m_texts.text(44)) +
                      notesHtml(parts, m_words.notes) + sourceHtml(parts, m_words.source))
                         .toUtf8()
                         .trimmed());
        lines.append("</div>");
    }
    lines.append("</body></html>");
    // Lines are joined with CRLF, matching the line ends inside kStyle.
    return joinLinesCrLf(lines);
}

bool Cookbook::hasPictures() const
{
    return std::any_of(m_recipes.cbegin(), m_recipes.cend(),
                       [](const ExportedRecipe &recipe) { return recipe.picture.has_value(); });
}

// folder must end with '/' because the file names are appended directly. Recipes without a picture
// are skipped, so the numbering keeps the gaps that html() also keeps.
void Cookbook::writePictures(const QString &folder) const
{
    for (int i = 0; i < m_recipes.size(); ++i)
        if (m_recipes[i].picture)
            writeNewFile(folder + pictureFile(i), *m_recipes[i].picture);
}

// completeBaseName drops only the last suffix and the directory: "/a/My.Book.html" gives
// "My.Book_files", a name relative to the page.
QString cookbookPictureFolder(const QString &htmlPath)
{
    return QFileInfo(htmlPath).completeBaseName() + QStringLiteral("_files");
}

ExportOutcome exportCookbookHtml(const RecipeStore &store, const QList<int> &records,
                                 const QString &outputHtml, const CookbookStyle &style)
{
    // Recipes that fail to read are only collected here; they reach the caller through the
    // outcome.
    const Cookbook book(store, records, style);
    const QFileInfo output(outputHtml);
    const QString pictureFolder = cookbookPictureFolder(outputHtml);
    // Without any picture, no folder is created or replaced.
    if (book.hasPictures()) {
        // The staged folder replaces an existing one of that name. It is committed before the page
        // is written, so a written page never points at pictures not yet in place.
        StagedFolder pictures(output.absolutePath() + QLatin1Char('/') + pictureFolder,
                              StagedFolder::Existing::Replace);
        book.writePictures(pictures.path());
        pictures.commit();
    }
    // No page numbers are passed, so the contents' number cells stay blank in the HTML export.
    writeFileAtomically(outputHtml, book.html(pictureFolder));
    return ExportOutcome{book.names(), book.failures()};
}
