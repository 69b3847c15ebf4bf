/*
 * Walks a parsed HTML tree once and collects page facts: the html lang, the title, base, the
 * canonical link and Open Graph or standard meta tags. For most fields the first non-empty value
 * in document order wins. The og:url text is gathered during the walk and only turned into a URL
 * at the end.
 */
#include "core/import/PageFacts.h"

#include "core/formats/HtmlTree.h"

namespace {

// A value that is empty or only whitespace leaves the field empty, so a later element can still
// fill it.
void takeFirst(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value.simplified();
}

} // namespace

PageFacts pageFacts(const GumboNode *root)
{
    PageFacts facts;
    QString openGraphUrl;
    forEachElement(root, [&](const GumboNode *element) {
        switch (element->v.element.tag) {
        case GUMBO_TAG_HTML:
            takeFirst(facts.language, attributeOf(element, "lang"));
            return true;
        case GUMBO_TAG_TITLE:
            takeFirst(facts.title, textOf(element));
            return false;
        case GUMBO_TAG_BASE:
            // An empty href gives an empty QUrl, which a later base can still replace.
            if (facts.base.isEmpty())
                facts.base = QUrl(attributeOf(element, "href").trimmed());
            return false;
        case GUMBO_TAG_LINK:
            // rel is lowercased and split on spaces, so "Alternate Canonical" matches.
            if (attributeOf(element, "rel")
                    .toLower()
                    .split(QLatin1Char(' '))
                    .contains(QLatin1String("canonical")) &&
                facts.canonical.isEmpty())
                facts.canonical = QUrl(attributeOf(element, "href").trimmed());
            return false;
        case GUMBO_TAG_META: {
            // The two attributes are joined, so a tag that sets both matches none of the keys.
            const QString key =
                (attributeOf(element, "property") + attributeOf(element, "name")).toLower().trimmed();
            const QString content = attributeOf(element, "content");
            // Several keys feed one field; whichever comes first in the page wins, e.g. a plain
            // description before og:description.
            if (key == QLatin1String("og:title"))
                takeFirst(facts.openGraphTitle, content);
            else if (key == QLatin1String("og:site_name") || key == QLatin1String("application-name"))
                takeFirst(facts.siteName, content);
            else if (key == QLatin1String("og:description") || key == QLatin1String("description"))
                takeFirst(facts.description, content);
            else if (key == QLatin1String("og:image") || key == QLatin1String("og:image:url") ||
                     key == QLatin1String("og:image:secure_url"))
                takeFirst(facts.picture, content);
            else if (key == QLatin1String("og:url"))
                takeFirst(openGraphUrl, content);
            return false;
        }
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_STYLE:
            return false;
        default:
            return true;
        }
    });
    // Kept as text during the walk so takeFirst can skip empty values, then converted once.
    facts.openGraphAddress = QUrl(openGraphUrl.trimmed());
    return facts;
}
