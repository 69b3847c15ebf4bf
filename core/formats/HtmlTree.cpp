/*
 * Parses a UTF-8 page with gumbo, but first has htmlWork estimate how much the parser would do,
 * and refuses pages that nest too deep or cost too much. The parse output is owned by the HtmlTree
 * and freed in the destructor with the same options that built it. forEachElement and textOf walk
 * the tree with an explicit stack instead of recursion. They push children last to first so that
 * the first child pops next. textOf also pushes marker entries that pop after an element's
 * children, to end a block's line or set a table cell apart.
 */
#include "core/formats/HtmlTree.h"

#include "core/common/Error.h"
#include "core/formats/HtmlWork.h"

#include <QCoreApplication>

#include <vector>

namespace {

GumboOptions parserOptions()
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // a broken page would otherwise collect one record per fault
    return options;
}

// Only element, template and document nodes carry children in gumbo; text, comment and white space
// nodes give null, so a walk stops there.
const GumboVector *childrenOf(const GumboNode *node)
{
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    return nullptr;
}

bool isElement(const GumboNode *node)
{
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// Elements that stand on lines of their own, as a browser lays them out.
bool isBlock(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_OPTION:
        return true;
    default:
        return false;
    }
}

// Runs of white space as one space, as a browser shows them; inside <pre> line breaks stay.
void appendCollapsed(QString &text, const QString &piece, bool keepBreaks)
{
    // A space is added only after a non-space character, so leading white space is dropped and
    // runs shrink to one: "a \n\t b" gives "a b". With keepBreaks each '\n' is kept, even after a
    // space.
    for (const QChar c : piece) {
        if (keepBreaks && c == QLatin1Char('\n')) {
            text += QLatin1Char('\n');
        } else if (c.isSpace()) {
            if (!text.isEmpty() && !text.back().isSpace())
                text += QLatin1Char(' ');
        } else {
            text += c;
        }
    }
}

// Amount, unit and name in elements of their own classes, side by side without a space between
// them ("<span class=amount>1</span><span class=unit>cup</span>"), are words apart as the page
// shows them.
bool followsMarkedSibling(const GumboNode *node)
{
    // An element counts only when it has a class and its directly preceding sibling is a classed
    // inline element; a text node between them makes before a non-element, and that text gives its
    // own spacing.
    const GumboNode *parent = node->parent;
    if (!parent || !isElement(parent) || node->index_within_parent == 0 ||
        !gumbo_get_attribute(&node->v.element.attributes, "class"))
        return false;
    const auto *before =
        static_cast<const GumboNode *>(parent->v.element.children.data[node->index_within_parent - 1]);
    return isElement(before) && !isBlock(before->v.element.tag) &&
           gumbo_get_attribute(&before->v.element.attributes, "class");
}

// Adds no break to empty text or text already ending in one, so nested blocks such as <div><p>
// leave a single break rather than two.
void endLine(QString &text)
{
    if (!text.isEmpty() && text.back() != QLatin1Char('\n'))
        text += QLatin1Char('\n');
}

} // namespace

HtmlTree::HtmlTree(QByteArrayView utf8)
{
    // Example: a 1,000-byte page gets 32 * 1000 + 4,000,000 = 4,032,000 steps. htmlWork stops
    // counting soon after passing this, so steps above budget means the count was cut off.
    const qint64 budget = kWorkPerByte * utf8.size() + kBaseWork;
    const HtmlWork work = htmlWork(utf8, budget);
    // The depth found before counting stopped is checked first, so a deep page gets the nesting
    // message rather than the budget one.
    if (work.deepest > kMaxNesting)
        throw Error(QCoreApplication::translate("HtmlTree",
                                                "The page nests its elements %1 levels deep; more than %2 "
                                                "are not read.")
                        .arg(work.deepest)
                        .arg(kMaxNesting));
    if (work.steps > budget)
        throw Error(QCoreApplication::translate("HtmlTree",
                                                "The page's markup is built to keep a reader busy; it is "
                                                "not read."));
    const GumboOptions options = parserOptions();
    m_output = gumbo_parse_with_options(&options, utf8.data(), size_t(utf8.size()));
}

HtmlTree::~HtmlTree()
{
    // The output must be freed with options built the same way as in the constructor; copying is
    // deleted, so each output is freed once.
    const GumboOptions options = parserOptions();
    gumbo_destroy_output(&options, m_output);
}

const GumboNode *HtmlTree::root() const
{
    return m_output->document;
}

void forEachElement(const GumboNode *node, const std::function<bool(const GumboNode *)> &visit)
{
    // The document node itself is not an element and is not visited, but its children are walked,
    // so passing root() visits <html> and everything below.
    std::vector<const GumboNode *> pending{node};
    while (!pending.empty()) {
        const GumboNode *current = pending.back();
        pending.pop_back();
        if (isElement(current) && !visit(current))
            continue;
        if (const GumboVector *children = childrenOf(current))
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back(static_cast<const GumboNode *>(children->data[i]));
    }
}

QString attributeOf(const GumboNode *element, const char *name)
{
    if (!isElement(element))
        return {};
    const GumboAttribute *attribute = gumbo_get_attribute(&element->v.element.attributes, name);
    return attribute ? QString::fromUtf8(attribute->value) : QString();
}

QString textOf(const GumboNode *node)
{
    QString text;
    // Entries without a node close the element pushed before them: a block ends its line, a table
    // cell is set apart from the next by a space.
    struct Pending {
        const GumboNode *node;
        QChar after;
        bool insidePre;
    };
    // Each entry carries insidePre, so the state is inherited by descendants without a recursive
    // call.
    std::vector<Pending> pending{{node, QChar(), false}};
    while (!pending.empty()) {
        const Pending current = pending.back();
        pending.pop_back();
        if (!current.node) {
            // A '\n' marker ends the line once; a ' ' marker is added only after non-space text,
            // so "<td>a</td><td>b</td>" gives "a b" and an empty cell adds nothing.
            if (current.after == QLatin1Char('\n'))
                endLine(text);
            else if (!text.isEmpty() && !text.back().isSpace())
                text += current.after;
            continue;
        }
        switch (current.node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            appendCollapsed(text, QString::fromUtf8(current.node->v.text.text), current.insidePre);
            continue;
        case GUMBO_NODE_COMMENT:
            continue;
        default:
            break;
        }
        bool insidePre = current.insidePre;
        if (isElement(current.node)) {
            const GumboTag tag = current.node->v.element.tag;
            // Returning before the children are pushed leaves the whole subtree out of the text.
            if (tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_NOSCRIPT ||
                tag == GUMBO_TAG_TEMPLATE)
                continue;
            if (tag == GUMBO_TAG_BR) {
                text += QLatin1Char('\n'); // a break ends its line even where the text so far is empty
                continue;
            }
            // The line is ended before the children so the block starts fresh, and the marker is
            // pushed before them so it pops after them: "a<p>b</p>c" gives "a\nb\nc".
            if (isBlock(tag)) {
                endLine(text);
                pending.push_back({nullptr, QLatin1Char('\n'), false});
            } else if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH) {
                pending.push_back({nullptr, QLatin1Char(' '), false});
            } else if (followsMarkedSibling(current.node) && !text.isEmpty() && !text.back().isSpace()) {
                text += QLatin1Char(' ');
            }
            insidePre = insidePre || tag == GUMBO_TAG_PRE;
        }
        if (const GumboVector *children = childrenOf(current.node))
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back({static_cast<const GumboNode *>(children->data[i]), QChar(), insidePre});
    }
    return text;
}
