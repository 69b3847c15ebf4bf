/*
 * Parses a UTF-8 page with gumbo and offers non-recursive walks over the resulting tree. The
 * constructor first measures nesting with nestingDepth, a linear scan of the raw tags, and refuses
 * a page that is too deep before gumbo sees it. forEachElement and textOf use a vector as a stack
 * and push children last to first, so the first child is popped first and nodes come in document
 * order. Parsing and destruction both take their options from parserOptions, so the two always
 * match.
 */
#include "interchange/HtmlTree.h"

#include "common/Error.h"

#include <QCoreApplication>

#include <vector>

namespace {

GumboOptions parserOptions()
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // a broken page would otherwise collect one record per fault
    return options;
}

// Only element, template and document nodes have children. Text, comment and whitespace nodes give
// null, which ends a walk at them.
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

// Tags whose end textOf marks with a '\n': block containers, list items, headings, table rows and
// <br>.
bool endsLine(GumboTag tag)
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
    case GUMBO_TAG_TABLE:
        return true;
    default:
        return false;
    }
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Elements that never hold others, or that the next of their kind closes.
bool leavesDepth(QByteArrayView tag)
{
    static const char *const names[] = {
        "area",   "base",  "br",    "col",   "embed",    "hr", "img", "input",  "link",     "meta", "param",
        "source", "track", "wbr",   "p",     "li",       "dt", "dd",  "option", "optgroup", "tr",   "td",
        "th",     "tbody", "thead", "tfoot", "colgroup", "rb", "rt",  "rp",     "html",     "head", "body"};
    for (const char *name : names)
        if (tag.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Elements whose content nestingDepth jumps over, up to the next "</" followed by the same name.
// Neither the element nor its content is counted.
bool holdsRawText(QByteArrayView tag)
{
    for (const char *name : {"script", "style", "textarea", "title", "xmp", "noscript", "template"})
        if (tag.compare(QByteArrayView(name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

int nestingDepth(QByteArrayView html)
{
    // depth follows the open elements as tags go by, and deepest keeps its highest value. For
    // "<div><span/><b>", div makes 1, the self-closed span is not counted and b makes 2, so 2 is
    // returned.
    int depth = 0, deepest = 0;
    qsizetype i = 0;
    const qsizetype n = html.size();
    while ((i = html.indexOf('<', i)) >= 0 && i + 1 < n) {
        const char next = html[i + 1];
        if (next == '!') { // comment or doctype
            // A comment skips to its "-->" and a doctype to its '>'. When no end is found, the
            // rest of the page is skipped.
            const qsizetype end =
                html.sliced(i).startsWith("<!--") ? html.indexOf("-->", i + 4) : html.indexOf('>', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (next == '/') {
            // Every closing tag lowers depth, floored at zero so stray closers cannot drive it
            // negative.
            depth = std::max(0, depth - 1);
            i += 2;
            continue;
        }
        if (!isAsciiLetter(next)) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n &&
               (isAsciiLetter(html[end]) || (html[end] >= '0' && html[end] <= '9') || html[end] == '-'))
            ++end;
        const QByteArrayView tag = html.sliced(i + 1, end - i - 1);
        // A tag with no '>' after its name ends the scan, and the deepest level seen so far is
        // returned.
        const qsizetype close = html.indexOf('>', end);
        if (close < 0)
            break;
        if (holdsRawText(tag)) {
            const qsizetype after = html.indexOf(QByteArray("</") + tag.toByteArray(), close);
            // i lands on the name after "</", so the search resumes past the raw text. The
            // element's open and close leave depth unchanged.
            i = after < 0 ? n : after + 2;
            continue;
        }
        // A '/' just before '>' marks a self-closed tag, which opens nothing.
        if (!leavesDepth(tag) && html[close - 1] != '/')
            deepest = std::max(deepest, ++depth);
        i = close + 1;
    }
    return deepest;
}

HtmlTree::HtmlTree(QByteArrayView utf8)
{
    // The page is refused before gumbo runs, so a deep page costs only one linear scan. Because
    // the constructor throws, no output exists for the destructor to free.
    if (const int depth = nestingDepth(utf8); depth > kMaxNesting)
        throw Error(QCoreApplication::translate("HtmlTree",
                                                "The page nests its elements %1 levels deep; more than %2 "
                                                "are not read.")
                        .arg(depth)
                        .arg(kMaxNesting));
    const GumboOptions options = parserOptions();
    m_output = gumbo_parse_with_options(&options, utf8.data(), size_t(utf8.size()));
}

HtmlTree::~HtmlTree()
{
    const GumboOptions options = parserOptions();
    gumbo_destroy_output(&options, m_output);
}

const GumboNode *HtmlTree::root() const
{
    return m_output->document;
}

void forEachElement(const GumboNode *node, const std::function<bool(const GumboNode *)> &visit)
{
    // Non-elements (the document, text) are not passed to visit, but their children are still
    // pushed, so a walk from the root reaches every element.
    std::vector<const GumboNode *> pending{node};
    while (!pending.empty()) {
        const GumboNode *current = pending.back();
        pending.pop_back();
        // A false answer skips only this element's subtree; siblings already on the stack are
        // still visited.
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
    // A null entry marks the end of a block element whose children were pushed before it.
    std::vector<const GumboNode *> pending{node};
    while (!pending.empty()) {
        const GumboNode *current = pending.back();
        pending.pop_back();
        if (!current) {
            // This entry is popped only after every child of the block, so "<p>a</p><p>b</p>"
            // gives "a\nb\n".
            text += QLatin1Char('\n');
            continue;
        }
        switch (current->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            text += QString::fromUtf8(current->v.text.text);
            continue;
        case GUMBO_NODE_COMMENT:
            continue;
        default:
            break;
        }
        if (isElement(current)) {
            const GumboTag tag = current->v.element.tag;
            // Script, style and noscript are dropped together with everything below them.
            if (tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE || tag == GUMBO_TAG_NOSCRIPT)
                continue;
            if (endsLine(tag))
                pending.push_back(nullptr);
        }
        if (const GumboVector *children = childrenOf(current))
            for (unsigned i = children->length; i-- > 0;)
                pending.push_back(static_cast<const GumboNode *>(children->data[i]));
    }
    return text;
}
