/*
 * Builds the older recipe page as a list of HTML lines. RenderRecipePage puts a head and body
 * opening before these lines, closes them and joins everything with CRLF. The name, author,
 * picture source, font values and section texts are inserted byte for byte.
 */
#include "core/pages/RecipePage.h"

#include "core/common/LanguageTexts.h"
#include "core/common/TextLines.h"

QList<QByteArray> RecipePageLines(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                                  QByteArrayView pictureSource, QByteArrayView ingredients,
                                  const QString &fontSize, const LanguageTexts &texts)
{
    QByteArray body;
    body += "<b>";
    body += texts.text(33).toUtf8();
    body += "</b><br>";
    body += ingredients;
    // Both sections are joined into one body, so the loop below splits and marks their lines
    // alike.
    body += "\r\r<b>";
    body += texts.text(44).toUtf8();
    body += "</b><br>";
    body += preparation;

    QList<QByteArray> lines;
    lines.append("<font size=\"4\" color=\"#000000\">" + name.toByteArray() + "</font><br>");
    // The author line is always written, in brackets, even when the author is empty.
    lines.append("<font size=\"2\">(" + author.toByteArray() + ")</font><br><br>");
    if (!pictureSource.isEmpty())
        lines.append("<img src= \"" + pictureSource.toByteArray() + "\" border=\"0\"><br><br>");
    // The size is the box's text as given. This font tag is left open; RenderRecipePage closes it.
    lines.append("<font size=\"" + fontSize.toUtf8() + "\">");
    // Each line split from the body gets its own <br>, so the text's line breaks show on the page.
    for (const QByteArray &line : splitLines(body))
        lines.append(line + "<br>");
    return lines;
}

QByteArray RenderRecipePage(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                            bool hasPicture, QByteArrayView ingredients, const RecipePageFont &font,
                            const LanguageTexts &texts)
{
    // Without a picture the source is empty, and RecipePageLines then leaves out the image line.
    QList<QByteArray> lines = RecipePageLines(name, author, preparation, hasPicture ? "temp.jpg" : "",
                                              ingredients, font.size, texts);
    // The head and body opening go before the lines, with the font name inserted into the style
    // attribute.
    lines.prepend(QByteArray("<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\">"
                             "</HEAD><body bgcolor=\"#FFFFFF\" style=\"FONT-FAMILY: ") +
                  font.name.toUtf8() + "\">");
    // Closes the font tag that RecipePageLines leaves open, then the body and the document.
    lines.append("</font></body></HTML>");
    return joinLinesCrLf(lines);
}
