/*
 * Finds schema.org recipe items written into the element tree as microdata, RDFa or h-recipe
 * microformat classes, and builds each one as a JSON object shaped like a JSON-LD node. Three
 * Vocabulary tables of function pointers say how each family starts an item, names its type, lists
 * an element's property names and reads a value. recipeItems walks the tree, takes the first
 * vocabulary whose item names Recipe, and hands that element to itemOf, which gathers properties
 * into arrays and recurses into nested items. One character budget is shared by every item of the
 * page. breadcrumbNames separately collects the text of elements whose attributes mention
 * breadcrumbs.
 */
#include "core/import/PageItems.h"

#include "core/formats/HtmlTree.h"
#include "core/import/PictureChoice.h"
#include "core/import/SectionWords.h"

#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Nested items at this depth are not read, and their property gets a JSON null value in the array.
constexpr int kMaxItemDepth = 32;

bool hasAttribute(const GumboNode *element, const char *name)
{
    return gumbo_get_attribute(&element->v.element.attributes, name) != nullptr;
}

// Splits on single spaces, and SkipEmptyParts drops the empty pieces that repeated spaces leave.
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
    // "p-ingredient" arrives here as "ingredient" and leaves as "recipeIngredient". Names not in
    // the table give an empty string, and propertiesOf drops them.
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
    return {};
}

// How one markup family names items and their properties.
struct Vocabulary {
    // True on an element that opens a new item scope, such as a nested item.
    bool (*startsItem)(const GumboNode *);
    // The type as written, which may hold several types. namesType reduces each one to its local
    // name.
    QString (*typeOf)(const GumboNode *);
    // Empty for an element that carries no property, which itemOf then only checks for a group
    // heading.
    QStringList (*propertiesOf)(const GumboNode *);
    // Read only for properties that do not themselves start an item.
    QString (*valueOf)(const GumboNode *);
};

// A property's value as the markup's rules take it from its element.
QString linkedValue(const GumboNode *element)
{
    // Tags not listed here, and a time element without datetime, fall through to the element's
    // text.
    switch (element->v.element.tag) {
    case GUMBO_TAG_META:
        return attributeOf(element, "content");
    case GUMBO_TAG_IMG: {
        // Lazy-loading pages keep the real address aside and a placeholder in src.
        QString address = attributeOf(element, "src");
        // The loop overwrites, so the last non-empty one of the three wins: with both data-src and
        // data-original set, data-original is taken.
        if (address.isEmpty() || address.startsWith(QLatin1String("data:")))
            for (const char *name : {"data-src", "data-lazy-src", "data-original"})
                if (const QString aside = attributeOf(element, name); !aside.isEmpty())
                    address = aside;
        QList<PictureOffer> offers = srcsetOffers(attributeOf(element, "srcset"));
        // src goes in with width 0, so picturesInOrder ranks it among the unsized offers, after
        // any srcset candidate of at most kMaxPictureWidth.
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

// itemprop may name several properties at once, and each one receives the value.
const Vocabulary kMicrodata{
    [](const GumboNode *e) { return hasAttribute(e, "itemscope"); },
    [](const GumboNode *e) { return attributeOf(e, "itemtype"); },
    [](const GumboNode *e) { return attributeOf(e, "itemprop").split(QLatin1Char(' '), Qt::SkipEmptyParts); },
    linkedValue,
};

// Property names are cut to local names, but the type stays as written because namesType localizes
// it later. A value comes from content first, then from resource, then from the element itself.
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
        if (hasAttribute(e, "content"))
            return attributeOf(e, "content");
        if (hasAttribute(e, "resource"))
            return attributeOf(e, "resource");
        return linkedValue(e);
    },
};

// Any h-* class starts an item, but only h-recipe gets a type. Other h-* items have an empty type,
// so recipeItems skips them, while inside a recipe they still nest as items.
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
        // u- and dt- properties take an address or time from the element. p- and e- properties
        // take its text, or an img's alt.
        for (const QString &name : classesOf(e))
            if (name.startsWith(QLatin1String("u-")) || name.startsWith(QLatin1String("dt-")))
                return linkedValue(e);
        return e->v.element.tag == GUMBO_TAG_IMG ? attributeOf(e, "alt") : textOf(e);
    },
};

// A heading inside a recipe's markup: h2 to h6, or a paragraph that is one <strong> or <b> alone.
bool isHeadingElement(const GumboNode *element)
{
    // The range test takes GUMBO_TAG_H2 through GUMBO_TAG_H6 as consecutive tags, so h1 never
    // counts.
    const GumboTag tag = element->v.element.tag;
    if (tag >= GUMBO_TAG_H2 && tag <= GUMBO_TAG_H6)
        return true;
    if (tag != GUMBO_TAG_P)
        return false;
    // <p><strong>Sauce</strong></p> is a heading. <p><strong>A</strong> text</p> is not, because
    // the non-whitespace text node fails the element test.
    const GumboNode *only = nullptr;
    const GumboVector &children = element->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_WHITESPACE || child->type == GUMBO_NODE_COMMENT)
            continue;
        if (child->type != GUMBO_NODE_ELEMENT || only)
            return false;
        only = child;
    }
    return only && (only->v.element.tag == GUMBO_TAG_STRONG || only->v.element.tag == GUMBO_TAG_B);
}

// Steps written under headings of their own become sections, as JSON-LD writes them, so that the
// headings are read as section names rather than as steps.
QJsonValue sectionedSteps(const GumboNode *element, const QString &text)
{
    QSet<QString> headings;
    forEachElement(element, [&](const GumboNode *inner) {
        // The element itself is skipped, so an instructions element shaped like a heading does not
        // count as its own heading.
        if (inner == element || !isHeadingElement(inner))
            return true;
        if (const QString heading = textOf(inner).simplified(); !heading.isEmpty())
            headings.insert(heading);
        return false;
    });
    // Without inner headings the value stays one plain string.
    if (headings.isEmpty())
        return text;
    QJsonArray steps;
    QJsonObject section;
    QJsonArray sectionSteps;
    // Does nothing until a heading has opened a section. std::exchange leaves both the section and
    // its steps empty for the next heading.
    const auto closeSection = [&] {
        if (section.isEmpty())
            return;
        section.insert(QLatin1String("itemListElement"), std::exchange(sectionSteps, {}));
        steps.append(std::exchange(section, {}));
    };
    // "Sauce\nStir\nDough\nKnead" with headings {Sauce, Dough} gives two HowToSection objects,
    // [Stir] and [Knead]. Lines before the first heading stay plain strings in the top array.
    // Matching is by simplified text, so any line equal to a heading's text opens a section.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (simple.isEmpty())
            continue;
        if (headings.contains(simple)) {
            closeSection();
            section.insert(QLatin1String("@type"), QStringLiteral("HowToSection"));
            section.insert(QLatin1String("name"), simple);
        } else {
            (section.isEmpty() ? steps : sectionSteps).append(simple);
        }
    }
    closeSection();
    return steps;
}

bool isIngredientProperty(const QString &name)
{
    // Both the recipeIngredient and the ingredients property names count.
    return name == QLatin1String("recipeIngredient") || name == QLatin1String("ingredients");
}

// A heading that may title a group of ingredients: not one naming a whole part of the recipe.
QString groupTitle(const GumboNode *element)
{
    // Text over 80 characters is rejected. So is a heading that sectionOf ties to a recipe part,
    // unless it is an Ingredients heading that namesGroup accepts. A colon is added, so "For the
    // sauce" becomes "For the sauce:".
    const QString text = textOf(element).simplified();
    const Section named = sectionOf(text);
    if (text.isEmpty() || text.size() > 80 ||
        (named != Section::None && (named != Section::Ingredients || !namesGroup(text))))
        return {};
    return text.endsWith(QLatin1Char(':')) ? text : text + QLatin1Char(':');
}

// Property elements may nest in each other, each value the text of all below it: the characters
// one page may spend on values are bounded, so that deep nesting costs no more than a large page.
constexpr qsizetype kValueBudget = 8'000'000;

QJsonObject itemOf(const Vocabulary &vocabulary, const GumboNode *scope, int depth, qsizetype &budget)
{
    QJsonObject item;
    // The type is stored as written, for example a full schema.org address.
    item.insert(QLatin1String("@type"), vocabulary.typeOf(scope));
    // Headings between ingredient entries title their groups ("For the sauce:"); the one before the
    // first entry counts only when later ones show that the list is grouped.
    QString heading, firstGroup;
    // grouped becomes true once a title after the first ingredient is written into an array.
    // sawIngredient marks that the first ingredient has been met.
    bool grouped = false, sawIngredient = false;
    const GumboVector &children = scope->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        // Walks each child's subtree, not the scope element itself, which would otherwise start
        // the item again.
        forEachElement(static_cast<const GumboNode *>(children.data[i]), [&](const GumboNode *element) {
            const bool nested = vocabulary.startsItem(element);
            const QStringList names = vocabulary.propertiesOf(element);
            if (names.isEmpty() && !nested && isHeadingElement(element))
                heading = groupTitle(element);
            if (!names.isEmpty()) {
                QJsonValue value;
                // Returning false here, as for a nested item, reads nothing further from this
                // subtree once the page's budget is used up.
                if (budget <= 0)
                    return false;
                if (!nested) {
                    const QString text = vocabulary.valueOf(element);
                    // The extra 1 makes even an empty value cost something. For example, a
                    // 10-character text takes 11.
                    budget -= text.size() + 1;
                    // When recipeInstructions is among the names, the sectioned value is stored
                    // under every name of the element.
                    value = names.contains(QLatin1String("recipeInstructions"))
                                ? sectionedSteps(element, text)
                                : QJsonValue(text);
                } else if (depth < kMaxItemDepth) {
                    // The recursion spends from the same budget. Past kMaxItemDepth the value
                    // stays null.
                    value = itemOf(vocabulary, element, depth + 1, budget);
                }
                const bool ingredient = std::any_of(names.cbegin(), names.cend(), isIngredientProperty);
                // The pending heading goes to an ingredient entry, and any property clears it. So
                // a heading titles only the property right after it.
                QString group = ingredient ? std::exchange(heading, {}) : QString();
                heading.clear();
                // A title before the first ingredient is held back until later titles show that
                // the list is grouped.
                if (!group.isEmpty() && !sawIngredient)
                    firstGroup = std::exchange(group, {});
                sawIngredient = sawIngredient || ingredient;
                for (const QString &name : names) {
                    // Every property becomes an array, even with one value, for example "name":
                    // ["Pancakes"].
                    QJsonArray values = item.value(name).toArray();
                    if (!group.isEmpty() && isIngredientProperty(name)) {
                        values.append(group);
                        grouped = true;
                    }
                    values.append(value);
                    item.insert(name, values);
                }
            }
            // A nested item's elements were already read by the recursion, so the walk does not
            // descend into them again.
            return !nested;
        });
    }
    // "For the dough:" flour, "For the filling:" apples ends with ["For the dough:", "flour", "For
    // the filling:", "apples"]. A lone title before the first entry, with no later ones, is
    // dropped.
    if (grouped && !firstGroup.isEmpty())
        for (auto it = item.begin(); it != item.end(); ++it)
            if (isIngredientProperty(it.key())) {
                QJsonArray values = it.value().toArray();
                values.prepend(firstGroup);
                it.value() = values;
            }
    return item;
}

} // namespace

// The vocabularies are tried in the order microdata, RDFa, microformat. Once an item is read,
// returning false keeps its inner elements from being listed again as separate recipes.
QJsonArray recipeItems(const GumboNode *root)
{
    QJsonArray items;
    qsizetype budget = kValueBudget;
    forEachElement(root, [&](const GumboNode *element) {
        for (const Vocabulary *vocabulary : {&kMicrodata, &kRdfa, &kMicroformat})
            if (vocabulary->startsItem(element) &&
                namesType(vocabulary->typeOf(element), QLatin1String("Recipe"))) {
                items.append(itemOf(*vocabulary, element, 0, budget));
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
        // Five attributes are joined and lowercased, so itemtype ".../BreadcrumbList", class
        // "breadcrumbs" or id "breadcrumb-nav" all match anywhere in the text.
        const QString kind =
            (attributeOf(element, "itemtype") + QLatin1Char(' ') + attributeOf(element, "typeof") +
             QLatin1Char(' ') + attributeOf(element, "class") + QLatin1Char(' ') +
             attributeOf(element, "aria-label") + QLatin1Char(' ') + attributeOf(element, "id"))
                .toLower();
        if (!kind.contains(QLatin1String("breadcrumb")))
            return true;
        // The text is split into lines and then at > » › / |. Parts of 60 or more characters are
        // dropped, and the matched element's subtree is not searched again.
        for (const QString &line : textOf(element).split(QLatin1Char('\n')))
            for (const QString &part : line.split(QRegularExpression(QStringLiteral("[>»›/|]"))))
                if (const QString name = part.simplified(); !name.isEmpty() && name.size() < 60)
                    names.append(name);
        return false;
    });
    return names;
}
