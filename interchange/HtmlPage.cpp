/*
 * Reads an HTML page into recipes. The bytes are decoded by their charset and parsed into a tree,
 * which one walk searches for the page language, JSON-LD script bodies and microdata Recipe items.
 * The JSON-LD is read first; microdata is read only when the JSON-LD gave no recipe. When neither
 * gave a recipe or a problem, one problem saying so is added.
 */
#include "interchange/HtmlPage.h"

#include "interchange/HtmlCharset.h"
#include "interchange/HtmlTree.h"
#include "interchange/ImportLimits.h"
#include "interchange/SchemaRecipe.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Limits how deeply nested microdata items are read; an item nested deeper still keeps its
// property name but with a null value.
constexpr int kMaxItemDepth = 32;

bool hasAttribute(const GumboNode *element, const char *name)
{
    return gumbo_get_attribute(&element->v.element.attributes, name) != nullptr;
}

bool isRecipeType(const QString &itemType)
{
    for (const QString &type : itemType.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (type.endsWith(QLatin1String("/Recipe")))
            return true;
    return false;
}

// A microdata property's value as the microdata rules take it from its element.
QString propertyValue(const GumboNode *element)
{
    switch (element->v.element.tag) {
    case GUMBO_TAG_META:
        return attributeOf(element, "content");
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_TRACK:
        return attributeOf(element, "src");
    case GUMBO_TAG_A:
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_LINK:
        return attributeOf(element, "href");
    case GUMBO_TAG_OBJECT:
        return attributeOf(element, "data");
    case GUMBO_TAG_DATA:
    case GUMBO_TAG_METER:
        return attributeOf(element, "value");
    case GUMBO_TAG_TIME:
        if (hasAttribute(element, "datetime"))
            return attributeOf(element, "datetime");
        // A time element without a datetime attribute falls through to its text.
        break;
    default:
        break;
    }
    return textOf(element);
}

// A microdata item in the shape of a JSON-LD node, so that one reader serves both.
QJsonObject itemOf(const GumboNode *scope, int depth)
{
    QJsonObject item;
    // The raw itemtype string is kept as @type, list and all.
    item.insert(QLatin1String("@type"), attributeOf(scope, "itemtype"));
    const GumboVector &children = scope->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        // Only the scope's descendants are read, so the scope's own itemprop does not become one
        // of its properties.
        forEachElement(static_cast<const GumboNode *>(children.data[i]), [&](const GumboNode *element) {
            const bool nested = hasAttribute(element, "itemscope");
            const QString names = attributeOf(element, "itemprop");
            if (!names.isEmpty()) {
                QJsonValue value;
                if (!nested)
                    value = propertyValue(element);
                else if (depth < kMaxItemDepth)
                    value = itemOf(element, depth + 1);
                // Every value goes into an array under each listed name. Repeated properties
                // therefore collect, and itemprop="name headline" stores the same value under both
                // names.
                for (const QString &name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                    QJsonArray values = item.value(name).toArray();
                    values.append(value);
                    item.insert(name, values);
                }
            }
            // Returning false for a nested item keeps that item's own properties from being read
            // into this one as well.
            return !nested;
        });
    }
    return item;
}

QString scriptText(const GumboNode *script)
{
    QByteArray text;
    const GumboVector &children = script->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        // Text, whitespace and CDATA children are joined as raw bytes before one UTF-8 decode;
        // other node kinds are skipped.
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
            child->type == GUMBO_NODE_CDATA)
            text += child->v.text.text;
    }
    return QString::fromUtf8(text);
}

} // namespace

ImportBatch readHtmlPage(QByteArrayView bytes, qint64 limit, const HtmlSource &where)
{
    // The size limit is checked on the raw bytes, before any decoding or parsing.
    checkImportSize(bytes, limit, where.source);
    // The page is decoded by its declared or detected charset and re-encoded as UTF-8 for the
    // tree.
    const HtmlTree tree(decodeHtml(bytes, where.contentType).toUtf8());

    QString language;
    QJsonArray linkedData, microdata;
    forEachElement(tree.root(), [&](const GumboNode *element) {
        const GumboTag tag = element->v.element.tag;
        // The first non-empty lang on an html element wins.
        if (tag == GUMBO_TAG_HTML && language.isEmpty())
            language = attributeOf(element, "lang").trimmed();
        if (tag == GUMBO_TAG_SCRIPT) {
            // The script type is compared trimmed and lower-cased. Text that is not valid JSON, or
            // is neither an array nor an object, is dropped without a problem.
            if (attributeOf(element, "type").trimmed().toLower() == QLatin1String("application/ld+json")) {
                const QJsonDocument document = QJsonDocument::fromJson(scriptText(element).toUtf8());
                if (document.isArray())
                    linkedData.append(document.array());
                else if (document.isObject())
                    linkedData.append(document.object());
            }
            // A script's children are not walked any further.
            return false;
        }
        if (hasAttribute(element, "itemscope") && isRecipeType(attributeOf(element, "itemtype"))) {
            // The walk stops here, so a Recipe nested inside this one is read only as a property
            // and never as a second item.
            microdata.append(itemOf(element, 0));
            return false;
        }
        return true;
    });

    // JSON-LD strings are written for HTML pages and may hold tags and entities; microdata values
    // are the page's text already.
    ImportBatch batch = recipesFromJsonLd(linkedData, SchemaSource{where.source, language, where.base, true});
    // JSON-LD problems stay in the batch when the microdata result is appended.
    if (batch.recipes.isEmpty())
        batch.append(recipesFromJsonLd(microdata, SchemaSource{where.source, language, where.base, false}));
    if (batch.recipes.isEmpty() && batch.problems.isEmpty())
        batch.problems.append(
            QCoreApplication::translate("HtmlPage", "No recipe was found on %1.").arg(where.source));
    return batch;
}
