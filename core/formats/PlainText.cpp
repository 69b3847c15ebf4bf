/*
 * Makes text from a source plain. Text holding '<' or '&' is parsed through HtmlTree and its shown
 * text is taken, then white space is tidied, for the whole text or line by line. plainLines treats
 * text as HTML only when something looks like a tag; otherwise each raw line is made plain on its
 * own. textLines never decodes. An Error thrown by HtmlTree's constructor passes out of these
 * functions.
 */
#include "core/formats/PlainText.h"

#include "core/formats/HtmlTree.h"

#include <QRegularExpression>

namespace {

bool mayHoldMarkup(const QString &text)
{
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
}

QString withoutMarkup(const QString &text)
{
    if (!mayHoldMarkup(text))
        return text;
    const HtmlTree tree(text.toUtf8());
    return textOf(tree.root());
}

QStringList nonEmptyLines(const QString &text, QString (*tidy)(const QString &))
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines;
    for (const QString &line : text.split(lineBreak))
        if (const QString simple = tidy(line); !simple.isEmpty())
            lines.append(simple);
    return lines;
}

QString simplified(const QString &text)
{
    return text.simplified();
}

} // namespace

QString plainText(const QString &text)
{
    return withoutMarkup(text).simplified();
}

QStringList plainLines(const QString &text)
{
    // Only a tag makes the text HTML; "bake < 30 min" keeps its own line breaks.
    static const QRegularExpression tag(QStringLiteral("<[A-Za-z/!]"));
    if (tag.match(text).hasMatch())
        return nonEmptyLines(withoutMarkup(text), simplified);
    // Each line is still decoded on its own when it holds '&' or '<', so "salt &amp; pepper" gives
    // "salt & pepper".
    return nonEmptyLines(text, plainText);
}

QStringList textLines(const QString &text)
{
    return nonEmptyLines(text, simplified);
}
