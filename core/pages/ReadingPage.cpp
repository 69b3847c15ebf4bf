#include "core/pages/ReadingPage.h"

#include "core/common/LanguageTexts.h"
#include "core/common/TextLines.h"

#include <QStringList>

namespace {

// Pixel sizes of the body text for the font size box's "1" to "6"; "2", the default, reads as 16.
constexpr int kBodyPixels[] = {14, 16, 18, 20, 23, 26};

int bodyPixels(const QString &fontSize)
{
    bool ok = false;
    const int size = fontSize.toInt(&ok);
    return ok && size >= 1 && size <= 6 ? kBodyPixels[size - 1] : kBodyPixels[1];
}

QByteArray escaped(QByteArrayView utf8)
{
    return QString::fromUtf8(utf8).toHtmlEscaped().toUtf8();
}

QList<QByteArray> nonEmptyLines(QByteArrayView text)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : splitLines(text))
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    return lines;
}

// Paragraphs parted by blank lines; a text without any is a step per line.
QList<QByteArray> steps(QByteArrayView preparation)
{
    QList<QByteArray> paragraphs;
    QByteArray current;
    for (const QByteArray &line : splitLines(preparation)) {
        if (line.trimmed().isEmpty()) {
            if (!current.isEmpty())
                paragraphs.append(current);
            current.clear();
            continue;
        }
        current += (current.isEmpty() ? "" : "<br>") + escaped(line.trimmed());
    }
    if (!current.isEmpty())
        paragraphs.append(current);
    if (paragraphs.size() > 1)
        return paragraphs;
    QList<QByteArray> lines;
    for (const QByteArray &line : nonEmptyLines(preparation))
        lines.append(escaped(line));
    return lines;
}

QByteArray listOf(const char *tag, const QList<QByteArray> &items)
{
    QByteArray list = QByteArray("<") + tag + ">\r\n";
    for (const QByteArray &item : items)
        list += "<li>" + item + "</li>\r\n";
    return list + "</" + tag + ">\r\n";
}

} // namespace

QByteArray RenderReadingPage(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                             bool hasPicture, QByteArrayView ingredients, const QString &fontSize,
                             const ReadingColours &colours, const LanguageTexts &texts)
{
    QList<QByteArray> ingredientItems;
    for (const QByteArray &line : nonEmptyLines(ingredients))
        ingredientItems.append(escaped(line));
    QByteArray page = "<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"><style>\r\n";
    page += "html{background:" + colours.background + ";color:" + colours.text + "}\r\n";
    page += "body{font-family:'Noto Sans','DejaVu Sans','Segoe UI',Arial,sans-serif;font-size:" +
            QByteArray::number(bodyPixels(fontSize)) +
            "px;line-height:1.55;max-width:70ch;margin:1.5em auto;padding:0 1.2em}\r\n";
    page += "h1{font-size:2em;line-height:1.2;margin:0 0 .2em}\r\n"
            "h2{font-size:1.25em;margin:1.2em 0 .5em;color:" +
            colours.accent + "}\r\n";
    page += ".author{color:" + colours.muted + ";margin:0 0 1em}\r\n";
    page += "img{max-width:100%;height:auto;border-radius:6px}\r\n"
            ".recipe{display:flex;flex-wrap:wrap;gap:0 2.5em}\r\n"
            ".ingredients{flex:1 1 12em}.steps{flex:2 1 22em}\r\n"
            ".ingredients ul{padding-left:1.2em}.ingredients li{margin:.25em 0}\r\n"
            ".steps ol{padding-left:1.6em}.steps li{margin:0 0 1em;padding-left:.3em}\r\n"
            "@media print{html{background:#fff;color:#000}h2{color:#000}}\r\n";
    page += "</style></head><body>\r\n";
    page += "<h1>" + escaped(name) + "</h1>\r\n";
    if (!author.isEmpty())
        page += "<p class=\"author\">" + escaped(author) + "</p>\r\n";
    if (hasPicture)
        page += "<p><img src=\"temp.jpg\" alt=\"\"></p>\r\n";
    page += "<div class=\"recipe\">\r\n<section class=\"ingredients\"><h2>" +
            escaped(texts.text(33).toUtf8()) + "</h2>\r\n" + listOf("ul", ingredientItems) + "</section>\r\n";
    page += "<section class=\"steps\"><h2>" + escaped(texts.text(44).toUtf8()) + "</h2>\r\n" +
            listOf("ol", steps(preparation)) + "</section>\r\n</div>\r\n</body></html>\r\n";
    return page;
}
