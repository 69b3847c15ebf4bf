/*
 * Renders the reading view's complete HTML page for one recipe as UTF-8 bytes. RenderReadingPage
 * splits the ingredient and preparation texts into parts with readRecipeParts. It writes an inline
 * style sheet from the colours and font size, then the name, author and picture. It then appends
 * the PartsHtml fragments in reading order. The computed nutrition's words come from the installed
 * translation through InstalledMessages, while the two section headings come from texts.
 */
#include "core/pages/ReadingPage.h"

#include "core/common/LanguageTexts.h"
#include "core/pages/PartsHtml.h"

#include <QCoreApplication>

namespace {

QByteArray escaped(QByteArrayView utf8)
{
    // fromUtf8 replaces invalid sequences on decoding, so the escaped result is valid UTF-8
    // whatever bytes came in.
    return QString::fromUtf8(utf8).toHtmlEscaped().toUtf8();
}

// The window's messages, in the language installed for it.
struct InstalledMessages {
    // Gives nutritionWords the same translate call it takes from a reader's messages, here
    // forwarded to the application's installed translation.
    QString translate(const char *context, const char *source) const
    {
        return QCoreApplication::translate(context, source);
    }
};

} // namespace

int readingFontPixels(const QString &fontSize)
{
    // Indexed by the font size box's value minus one.
    constexpr int kBodyPixels[] = {14, 16, 18, 20, 23, 26};
    bool ok = false;
    const int size = fontSize.toInt(&ok);
    // For example, "4" gives 20 px, while "0", "7" or an empty text fall back to 16 px.
    return ok && size >= 1 && size <= 6 ? kBodyPixels[size - 1] : kBodyPixels[1];
}

QByteArray RenderReadingPage(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                             bool hasPicture, QByteArrayView ingredients, const QString &fontSize,
                             const ReadingColours &colours, const LanguageTexts &texts, Language language)
{
    const RecipeParts parts = readRecipeParts(QString::fromUtf8(ingredients), QString::fromUtf8(preparation));
    QByteArray page = "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><style>\r\n";
    page += "html{background:" + colours.background + ";color:" + colours.text + "}\r\n";
    page += "body{font-family:'Noto Sans','DejaVu Sans','Segoe UI',Arial,sans-serif;font-size:" +
            QByteArray::number(readingFontPixels(fontSize)) +
            "px;line-height:1.55;max-width:70ch;margin:1.5em auto;padding:0 1.2em}\r\n";
    page += "h1{font-size:2em;line-height:1.2;margin:0 0 .2em}\r\n"
            "h2{font-size:1.25em;margin:1.2em 0 .5em;color:" +
            colours.accent + "}\r\n";
    page += ".author,.facts,.source,.aside{color:" + colours.muted +
            ";margin:0 0 1em}\r\n"
            ".intro{font-size:1.05em}\r\n"
            "h3{font-size:1.05em;margin:1em 0 .3em}a{color:" +
            colours.accent + "}\r\n";
    // Ingredients and steps sit in a wrapping flex row: side by side when the width allows 12em
    // plus 22em plus the gap, and stacked otherwise. For printing, the desktop colours give way to
    // black on white.
    page += "img{max-width:100%;height:auto;border-radius:6px}\r\n"
            ".recipe{display:flex;flex-wrap:wrap;gap:0 2.5em}\r\n"
            ".ingredients-part{flex:1 1 12em}.steps-part{flex:2 1 22em}\r\n"
            "ul.ingredients{padding-left:1.2em;margin-top:.3em}ul.ingredients li{margin:.25em 0}\r\n"
            "ol.steps{padding-left:1.6em}ol.steps li{margin:0 0 1em;padding-left:.3em}\r\n"
            "@media print{html{background:#fff;color:#000}h2{color:#000}}\r\n";
    page += "</style></head><body>\r\n";
    page += "<h1>" + escaped(name) + "</h1>\r\n";
    // An author made only of whitespace counts as none.
    if (!QByteArrayView(author).trimmed().isEmpty())
        page += "<p class=\"author\">" + escaped(author) + "</p>\r\n";
    // The page refers to the picture by the relative name temp.jpg.
    if (hasPicture)
        page += "<p><img src=\"temp.jpg\" alt=\"\"></p>\r\n";
    page +=
        (introductionHtml(parts) + factsHtml(parts, language, nutritionWords(InstalledMessages{}))).toUtf8();
    // The headings are entries 33 and 44 of texts, the same pair RecipePageLines puts before the
    // ingredients and the preparation.
    page += "<div class=\"recipe\">\r\n" + ingredientsHtml(parts, texts.text(33)).toUtf8() +
            stepsHtml(parts, texts.text(44)).toUtf8() + "</div>\r\n";
    page += notesHtml(parts, QCoreApplication::translate("RecipeParts", "Notes")).toUtf8();
    page += sourceHtml(parts, QCoreApplication::translate("RecipeParts", "Source")).toUtf8();
    page += "</body></html>\r\n";
    return page;
}
