/*
 * Turns text that may carry HTML into plain text or lines, parsing it with HtmlTree and textOf
 * only when it could hold markup.
 */
#include "interchange/PlainText.h"

#include "interchange/HtmlTree.h"

namespace {

bool mayHoldMarkup(const QString &text)
{
    // Without '<' or '&', parsing would change nothing, so it is skipped.
    return text.contains(QLatin1Char('<')) || text.contains(QLatin1Char('&'));
}

QString withoutMarkup(const QString &text)
{
    if (!mayHoldMarkup(text))
        return text;
    const HtmlTree tree(text.toUtf8());
    return textOf(tree.root());
}

} // namespace

QString plainText(const QString &text)
{
    return withoutMarkup(text).simplified();
}

QStringList plainLines(const QString &text)
{
    QStringList lines;
    QString whole = withoutMarkup(text);
    // "\r\n" turns into two breaks, and the empty line between them is dropped below.
    whole.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &line : whole.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines.append(simple);
    }
    return lines;
}
