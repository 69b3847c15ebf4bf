/*
 * Finds recipe items marked up as microdata, RDFa or h-recipe microformats and turns each into a
 * JSON object; it also gathers breadcrumb names. Each markup family is a Vocabulary of four
 * functions, and itemOf and recipeItems work through those functions without knowing which family
 * they use. recipeItems walks the whole page, and at each element the first vocabulary that starts
 * a Recipe item hands it to itemOf. itemOf gathers the item's properties, recursing into nested
 * items. All items of one page share a single character budget.
 */
#include "interchange/PageItems.h"

#include "interchange/HtmlTree.h"
#include "interchange/PictureChoice.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <cstring>

namespace {

// Nested items below this many levels are stored as null values.
constexpr int kMaxItemDepth = 32;

bool hasAttribute(const GumboNode *element, const char *name)
{
    return gumbo_get_attribute(&element->v.element.attributes, name) != nullptr;
}

QStringList classesOf(const GumboNode *element)
{
    return attributeOf(element, "class").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// schema.org names written as addresses or with a prefix ("https://schema.org/Recipe", "schema:name").
QString localName(const QString &name)
{
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char(':')));
    return cut < 0 ? name : name.mid(cut + 1);
}

bool namesType(const QString &types, QLatin1String wanted)
{
    for (const QString &type : types.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (localName(type) == wanted)
            return true;
    return false;
}

// The h-recipe properties under their schema.org names.
QString microformatProperty(const QString &name)
{
    static const std::pair<const char *, const char *> names[] = {{"name", "name"},
                                                                  {"ingredient", "recipeIngredient"},
                                                                  {"instructions", "recipeInstructions"},
                                                                  {"yield", "recipeYield"},
                                                                  {"duration", "totalTime"},
                                                                  {"photo", "image"},
                                                                  {"summary", "description"},
                                                                  {"author", "author"},
                                                                  {"category", "recipeCategory"}};
    for (const auto &[microformat, schema] : names)
        if (name == QLatin1String(microformat))
            return QLatin1String(schema);
    // An unknown h-recipe property gives an empty name, which the microformat vocabulary drops.
    return {};
}

// How one markup family names items and their properties.
struct Vocabulary {
    bool (*startsItem)(const GumboNode *);
    QString (*typeOf)(const GumboNode *);
    QStringList (*propertiesOf)(const GumboNode *);
    QString (*valueOf)(const GumboNode *);
};

// A property's value as the markup's rules take it from its element.
QString linkedValue(const GumboNode *element)
{
    // The tag decides the attribute: an address for media and links, content for meta, value for
    // data and meter, and datetime for time when present. Every other tag, and a time without
    // datetime, falls back to the element's text.
    switch (element->v.element.tag) {
    case GUMBO_TAG_META:
        return attributeOf(element, "content");
    case GUMBO_TAG_IMG: {
        // Lazy-loading pages keep the real address aside and a placeholder in src.
        QString address = attributeOf(element, "src");
        if (address.isEmpty() || address.startsWith(QLatin1String("data:")))
            for (const char *name : {"data-src", "data-lazy-src", "data-original"})
                if (const QString aside = attributeOf(element, name); !aside.isEmpty())
                    address = aside;
        QList<PictureOffer> offers = srcsetOffers(attributeOf(element, "srcset"));
        // The src address goes in as one more candidate beside the srcset entries, and
        // chosenPicture picks among them.
        offers.append({address, 0});
        return chosenPicture(offers);
    }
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
        break;
    default:
        break;
    }
    return textOf(element);
}

// Microdata: itemscope starts an item, itemtype names it, and itemprop may list several properties
// separated by spaces.
const Vocabulary kMicrodata{
    [](const GumboNode *e) { return hasAttribute(e, "itemscope"); },
    [](const GumboNode *e) { return attributeOf(e, "itemtype"); },
    [](const GumboNode *e) { return attributeOf(e, "itemprop").split(QLatin1Char(' '), Qt::SkipEmptyParts); },
    linkedValue,
};

// RDFa: typeof both starts and names an item. Property names are reduced with localName, so
// "schema:name" counts as "name".
const Vocabulary kRdfa{
    [](const GumboNode *e) { return hasAttribute(e, "typeof"); },
    [](const GumboNode *e) { return attributeOf(e, "typeof"); },
    [](const GumboNode *e) {
        QStringList names;
        for (const QString &name : attributeOf(e, "property").split(QLatin1Char(' '), Qt::SkipEmptyParts))
            names.append(localName(name));
        return names;
    },
    [](const GumboNode *e) {
        // An explicit content value comes first, then resource, then the tag-based value.
        if (hasAttribute(e, "content"))
            return attributeOf(e, "content");
        if (hasAttribute(e, "resource"))
            return attributeOf(e, "resource");
        return linkedValue(e);
    },
};

// Microformats: any class starting with "h-" starts an item, but only h-recipe is given the type
// "Recipe".
const Vocabulary kMicroformat{
    [](const GumboNode *e) {
        for (const QString &name : classesOf(e))
            if (name.startsWith(QLatin1String("h-")))
                return true;
        return false;
    },
    [](const GumboNode *e) {
        return classesOf(e).contains(QLatin1String("h-recipe")) ? QStringLiteral("Recipe") : QString();
    },
    [](const GumboNode *e) {
        // Class "p-yield" becomes "recipeYield" and "u-photo" becomes "image". Classes with an
        // unmapped name after the prefix are ignored.
        QStringList names;
        for (const QString &name : classesOf(e))
            for (const char *prefix : {"p-", "u-", "dt-", "e-"})
                if (name.startsWith(QLatin1String(prefix)))
                    if (const QString property = microformatProperty(name.mid(qsizetype(strlen(prefix))));
                        !property.isEmpty())
                        names.append(property);
        return names;
    },
    [](const GumboNode *e) {
        // u- and dt- properties read addresses and times from attributes. Others read an image's
        // alt text or the element's text.
        for (const QString &name : classesOf(e))
            if (name.startsWith(QLatin1String("u-")) || name.startsWith(QLatin1String("dt-")))
                return linkedValue(e);
        return e->v.element.tag == GUMBO_TAG_IMG ? attributeOf(e, "alt") : textOf(e);
    },
};

// Property elements may nest in each other, each value the text of all below it: the characters
// one page may spend on values are bounded, so that deep nesting costs no more than a large page.
constexpr qsizetype kValueBudget = 8'000'000;

QJsonObject itemOf(const Vocabulary &vocabulary, const GumboNode *scope, int depth, qsizetype &budget)
{
    QJsonObject item;
    item.insert(QLatin1String("@type"), vocabulary.typeOf(scope));
    const GumboVector &children = scope->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        forEachElement(static_cast<const GumboNode *>(children.data[i]), [&](const GumboNode *element) {
            const bool nested = vocabulary.startsItem(element);
            const QStringList names = vocabulary.propertiesOf(element);
            if (!names.isEmpty()) {
                // This value stays null when a nested item lies deeper than kMaxItemDepth.
                QJsonValue value;
                // With the budget spent, no more values are read, and this property's subtree is
                // skipped.
                if (budget <= 0)
                    return false;
                if (!nested) {
                    const QString text = vocabulary.valueOf(element);
                    // The extra 1 makes even an empty value use up budget.
                    budget -= text.size() + 1;
                    value = text;
                } else if (depth < kMaxItemDepth) {
                    value = itemOf(vocabulary, element, depth + 1, budget);
                }
                // Every property is an array, so a repeated itemprop adds to it rather than
                // replacing it.
                for (const QString &name : names) {
                    QJsonArray values = item.value(name).toArray();
                    values.append(value);
                    item.insert(name, values);
                }
            }
            // A nested item's subtree is not walked here, so its properties stay inside that item
            // rather than also landing in the outer one.
            return !nested;
        });
    }
    return item;
}

} // namespace

QJsonArray recipeItems(const GumboNode *root)
{
    QJsonArray items;
    // One budget covers every recipe on the page.
    qsizetype budget = kValueBudget;
    forEachElement(root, [&](const GumboNode *element) {
        // The vocabularies are tried in this order, and the first that starts a Recipe item wins.
        for (const Vocabulary *vocabulary : {&kMicrodata, &kRdfa, &kMicroformat})
            if (vocabulary->startsItem(element) &&
                namesType(vocabulary->typeOf(element), QLatin1String("Recipe"))) {
                items.append(itemOf(*vocabulary, element, 0, budget));
                // Recipes inside a recipe are not listed on their own. Other items are walked
                // through, so a Recipe inside a page-level item is still found.
                return false;
            }
        return true;
    });
    return items;
}

QStringList breadcrumbNames(const GumboNode *root)
{
    QStringList names;
    forEachElement(root, [&](const GumboNode *element) {
        // "breadcrumb" may appear in any of these five attributes, in any letter case.
        const QString kind =
            (attributeOf(element, "itemtype") + QLatin1Char(' ') + attributeOf(element, "typeof") +
             QLatin1Char(' ') + attributeOf(element, "class") + QLatin1Char(' ') +
             attributeOf(element, "aria-label") + QLatin1Char(' ') + attributeOf(element, "id"))
                .toLower();
        if (!kind.contains(QLatin1String("breadcrumb")))
            return true;
        // Lines and separators split the trail: "Home › Soups" gives "Home" and "Soups". Empty
        // parts and parts of 60 characters or more are left out.
        for (const QString &line : textOf(element).split(QLatin1Char('\n')))
            for (const QString &part : line.split(QRegularExpression(QStringLiteral("[>»›/|]"))))
                if (const QString name = part.simplified(); !name.isEmpty() && name.size() < 60)
                    names.append(name);
        // The found trail is not searched again for nested breadcrumb elements, so no name is read
        // twice.
        return false;
    });
    return names;
}
