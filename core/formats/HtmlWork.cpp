/*
 * Estimates gumbo's work on a page from its raw bytes, without parsing it. htmlWork scans for '<'.
 * It skips comments, declarations and processing instructions, and reads each tag with readTag. It
 * then hands start and end tags to OpenElements, which keeps a stack of open elements following
 * the parser's closing rules. Those rules cover paragraphs, list items, table parts, headings,
 * buttons, options and formatting elements. Every stack entry walked, every attribute pair
 * compared and every push is charged to the shared HtmlWork, which also records the greatest
 * depth. The tag classes defined first decide both which elements close and where a search of the
 * stack stops. The content of raw text elements is jumped over to their end tag.
 */
#include "core/formats/HtmlWork.h"

#include <gumbo.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c)
{
    // The ASCII white space of HTML; it takes no vertical tab and does not depend on the locale,
    // unlike std::isspace.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isOneOf(GumboTag tag, std::initializer_list<GumboTag> tags)
{
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

bool isHeading(GumboTag tag)
{
    // The range test takes GUMBO_TAG_H1 to GUMBO_TAG_H6 to be consecutive in GumboTag.
    return tag >= GUMBO_TAG_H1 && tag <= GUMBO_TAG_H6;
}

bool isVoid(GumboTag tag)
{
    // start never pushes these. GUMBO_TAG_HEAD is in the list, so a <head> start tag adds no depth
    // either.
    return isOneOf(tag,
                   {GUMBO_TAG_AREA, GUMBO_TAG_BASE,     GUMBO_TAG_BR,      GUMBO_TAG_COL,    GUMBO_TAG_EMBED,
                    GUMBO_TAG_HR,   GUMBO_TAG_IMG,      GUMBO_TAG_IMAGE,   GUMBO_TAG_INPUT,  GUMBO_TAG_KEYGEN,
                    GUMBO_TAG_LINK, GUMBO_TAG_META,     GUMBO_TAG_PARAM,   GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK,
                    GUMBO_TAG_WBR,  GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_FRAME,  GUMBO_TAG_HEAD});
}

// Elements whose content the tokenizer reads as text up to their own end tag.
bool holdsRawText(GumboTag tag)
{
    return isOneOf(tag, {GUMBO_TAG_SCRIPT, GUMBO_TAG_STYLE, GUMBO_TAG_TEXTAREA, GUMBO_TAG_TITLE,
                         GUMBO_TAG_XMP, GUMBO_TAG_IFRAME, GUMBO_TAG_NOEMBED, GUMBO_TAG_NOFRAMES});
}

bool isFormatting(GumboTag tag)
{
    return isOneOf(tag, {GUMBO_TAG_A, GUMBO_TAG_B, GUMBO_TAG_BIG, GUMBO_TAG_CODE, GUMBO_TAG_EM,
                         GUMBO_TAG_FONT, GUMBO_TAG_I, GUMBO_TAG_NOBR, GUMBO_TAG_S, GUMBO_TAG_SMALL,
                         GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG, GUMBO_TAG_TT, GUMBO_TAG_U});
}

// Closing one of these drops the formatting elements opened inside it for good.
bool isMarker(GumboTag tag)
{
    return isOneOf(tag, {GUMBO_TAG_APPLET, GUMBO_TAG_OBJECT, GUMBO_TAG_MARQUEE, GUMBO_TAG_TEMPLATE,
                         GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_CAPTION});
}

bool closesParagraph(GumboTag tag)
{
    return isHeading(tag) ||
           isOneOf(tag, {GUMBO_TAG_ADDRESS, GUMBO_TAG_ARTICLE,  GUMBO_TAG_ASIDE,      GUMBO_TAG_BLOCKQUOTE,
                         GUMBO_TAG_CENTER,  GUMBO_TAG_DETAILS,  GUMBO_TAG_DIR,        GUMBO_TAG_DIV,
                         GUMBO_TAG_DL,      GUMBO_TAG_FIELDSET, GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,
                         GUMBO_TAG_FOOTER,  GUMBO_TAG_HEADER,   GUMBO_TAG_HGROUP,     GUMBO_TAG_MAIN,
                         GUMBO_TAG_MENU,    GUMBO_TAG_NAV,      GUMBO_TAG_OL,         GUMBO_TAG_P,
                         GUMBO_TAG_SECTION, GUMBO_TAG_SUMMARY,  GUMBO_TAG_UL,         GUMBO_TAG_PRE,
                         GUMBO_TAG_LISTING, GUMBO_TAG_FORM,     GUMBO_TAG_LI,         GUMBO_TAG_DD,
                         GUMBO_TAG_DT,      GUMBO_TAG_TABLE,    GUMBO_TAG_HR});
}

// Where a search of the stack for an element "in scope" ends.
bool boundsScope(GumboTag tag)
{
    return isOneOf(tag, {GUMBO_TAG_APPLET, GUMBO_TAG_CAPTION, GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TD,
                         GUMBO_TAG_TH, GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_MI,
                         GUMBO_TAG_MO, GUMBO_TAG_MN, GUMBO_TAG_MS, GUMBO_TAG_MTEXT, GUMBO_TAG_ANNOTATION_XML,
                         GUMBO_TAG_FOREIGNOBJECT, GUMBO_TAG_DESC});
}

// Elements an end tag of an ordinary element does not look past.
bool isSpecial(GumboTag tag)
{
    return closesParagraph(tag) || boundsScope(tag) || isVoid(tag) || holdsRawText(tag) ||
           isOneOf(tag, {GUMBO_TAG_BODY, GUMBO_TAG_BUTTON, GUMBO_TAG_COLGROUP, GUMBO_TAG_FRAMESET,
                         GUMBO_TAG_NOSCRIPT, GUMBO_TAG_PLAINTEXT, GUMBO_TAG_SELECT, GUMBO_TAG_TBODY,
                         GUMBO_TAG_TFOOT, GUMBO_TAG_THEAD, GUMBO_TAG_TR});
}

// Where "</name" starts at or after from, letter case ignored; -1 when nowhere.
qsizetype findEndTag(QByteArrayView html, qsizetype from, QByteArrayView name)
{
    // Tries each "</" in turn from from. The size test keeps the slice inside the page when a "</"
    // sits near its end.
    for (qsizetype at = html.indexOf("</", from); at >= 0; at = html.indexOf("</", at + 2))
        if (html.size() - at - 2 >= name.size() &&
            html.sliced(at + 2, name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return at;
    return -1;
}

struct Element {
    GumboTag tag;
    QByteArrayView name;       // as written, for elements gumbo does not know
    QByteArrayView attributes; // as written, to tell formatting elements apart
};

// attributeCount counts attribute names only; start charges the pairs among them.
struct Tag {
    GumboTag tag = GUMBO_TAG_UNKNOWN;
    QByteArrayView name, attributes;
    bool isEnd = false, closesItself = false;
    int attributeCount = 0;
    qsizetype end = -1; // just past the '>'; -1 when the page ends inside the tag
};

// The tag starting at the '<' at start (followed by a letter, or '/' and a letter).
Tag readTag(QByteArrayView html, qsizetype start)
{
    Tag tag;
    const qsizetype n = html.size();
    qsizetype i = start + 1;
    // The caller has checked that a byte follows the '<', so this index is in range.
    if (html[i] == '/') {
        tag.isEnd = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && !isSpace(html[i]) && html[i] != '/' && html[i] != '>')
        ++i;
    tag.name = html.sliced(nameStart, i - nameStart);
    // Names longer than 64 bytes are treated as unknown, whatever their first 64 bytes spell.
    tag.tag = gumbo_tagn_enum(tag.name.data(), unsigned(std::min<qsizetype>(tag.name.size(), 64)));
    if (tag.name.size() > 64)
        tag.tag = GUMBO_TAG_UNKNOWN;
    const qsizetype attributesStart = i;
    // Each attribute name counts once. A quoted value runs to its matching quote, so a '>' inside
    // it does not end the tag. An unquoted value runs to white space or '>'. An unclosed quote
    // runs to the end, and end stays -1: `<a href="x>y" b>` has two attributes and ends after the
    // last '>'.
    while (i < n) {
        const char c = html[i];
        if (c == '>') {
            // The byte before '>' decides this, so both "<br/>" and an unquoted value ending in
            // '/' count as self-closing.
            tag.closesItself = html[i - 1] == '/';
            tag.attributes = html.sliced(attributesStart, i - attributesStart);
            tag.end = i + 1;
            return tag;
        }
        if (isSpace(c) || c == '/') {
            ++i;
            continue;
        }
        ++tag.attributeCount;
        while (i < n && !isSpace(html[i]) && html[i] != '/' && html[i] != '>' && html[i] != '=')
            ++i;
        while (i < n && isSpace(html[i]))
            ++i;
        if (i < n && html[i] == '=') {
            ++i;
            while (i < n && isSpace(html[i]))
                ++i;
            if (i < n && (html[i] == '"' || html[i] == '\'')) {
                const qsizetype close = html.indexOf(html[i], i + 1);
                i = close < 0 ? n : close + 1;
            } else {
                while (i < n && !isSpace(html[i]) && html[i] != '>')
                    ++i;
            }
        }
    }
    return tag;
}

class OpenElements {
public:
    explicit OpenElements(HtmlWork &work) : m_work(work) {}

    void start(const Tag &tag)
    {
        // Each attribute is compared with those before it: 5 attributes give 5 * 4 / 2 = 10 steps.
        charge(qint64(tag.attributeCount) * (tag.attributeCount - 1) / 2);
        const GumboTag t = tag.tag;
        if (t == GUMBO_TAG_HTML || t == GUMBO_TAG_BODY) {
            // A repeated <html> or <body> merges its attributes into the first one's.
            charge(qint64(tag.attributeCount) * m_mergedAttributes);
            m_mergedAttributes += tag.attributeCount;
            return;
        }
        // A start tag of this class closes an open <p>, but only within button scope.
        if (closesParagraph(t))
            closeInScope(GUMBO_TAG_P, true);
        // Void elements, and "/>" inside <svg> or <math>, are not pushed, although they still
        // closed a <p> above.
        if (isVoid(t) || (tag.closesItself && m_foreign > 0))
            return;
        // A heading right inside another heading closes it before opening.
        if (isHeading(t) && !m_stack.empty() && isHeading(m_stack.back().tag))
            popTo(m_stack.size() - 1);
        if (t == GUMBO_TAG_LI)
            closeListItem({GUMBO_TAG_LI});
        if (t == GUMBO_TAG_DD || t == GUMBO_TAG_DT)
            closeListItem({GUMBO_TAG_DD, GUMBO_TAG_DT});
        if (t == GUMBO_TAG_TD || t == GUMBO_TAG_TH)
            closeInTable({GUMBO_TAG_TD, GUMBO_TAG_TH});
        if (t == GUMBO_TAG_TR)
            closeInTable({GUMBO_TAG_TR});
        if (t == GUMBO_TAG_TBODY || t == GUMBO_TAG_THEAD || t == GUMBO_TAG_TFOOT)
            closeInTable({GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT});
        if ((t == GUMBO_TAG_OPTION || t == GUMBO_TAG_OPTGROUP) && !m_stack.empty() &&
            m_stack.back().tag == GUMBO_TAG_OPTION)
            popTo(m_stack.size() - 1);
        // An open <a> or <nobr> is closed before a new one opens, so these do not nest into depth.
        if (t == GUMBO_TAG_A || t == GUMBO_TAG_NOBR)
            closeFormatting(t);
        if (t == GUMBO_TAG_BUTTON)
            closeInScope(t, false);
        push({t, tag.name, tag.attributes});
    }

    void end(const Tag &tag)
    {
        charge(1);
        const GumboTag t = tag.tag;
        // These end tags close nothing on this stack.
        if (t == GUMBO_TAG_HTML || t == GUMBO_TAG_BODY || t == GUMBO_TAG_HEAD || t == GUMBO_TAG_BR)
            return;
        if (t == GUMBO_TAG_TEMPLATE) {
            // </template> closes the nearest <template> whatever lies above it, and does nothing
            // when none is open.
            for (size_t i = m_stack.size(); i-- > 0;)
                if (m_stack[i].tag == GUMBO_TAG_TEMPLATE)
                    return popTo(i);
            return;
        }
        if (isFormatting(t)) {
            // The adoption agency walks the stack up to eight times; what it closes is closed.
            charge(8 * qint64(m_stack.size()));
            closeFormatting(t);
            return;
        }
        // An ordinary end tag searches down the stack. Unknown tags match by name, ignoring letter
        // case. The search stops at a special element, or at a scope boundary for a special end
        // tag, and then nothing is closed: "</span>" with a <div> open above the <span> returns at
        // the <div>.
        for (size_t i = m_stack.size(); i-- > 0;) {
            charge(1);
            const Element &element = m_stack[i];
            if (element.tag == t &&
                (t != GUMBO_TAG_UNKNOWN || element.name.compare(tag.name, Qt::CaseInsensitive) == 0))
                return popTo(i);
            if (isSpecial(t) ? boundsScope(element.tag) : isSpecial(element.tag))
                return;
        }
    }

private:
    void charge(qint64 steps) { m_work.steps += steps; }

    void push(const Element &element)
    {
        // Charging the depth on every push makes n nested elements cost about n²/2 in all: 1,000
        // nested divs come to 500,500 steps.
        charge(qint64(m_stack.size()) + 1);
        if (element.tag == GUMBO_TAG_SVG || element.tag == GUMBO_TAG_MATH)
            ++m_foreign;
        m_stack.push_back(element);
        m_work.deepest = std::max(m_work.deepest, int(m_stack.size()));
    }

    // Closes the element at index and those above it; the formatting elements among them come back
    // as the parser reopens them, at most three alike, unless the closed element ends their scope.
    void popTo(size_t index)
    {
        // Markers such as <td> end the scope of formatting elements inside them, so those are
        // dropped for good. After any other element closes, the formatting elements above it are
        // pushed again, and charged again: "<div><b>x</div>" leaves the <b> open. A fourth copy
        // with the same tag and attributes is not reopened.
        const bool reopen = !isMarker(m_stack[index].tag);
        std::vector<Element> closed(m_stack.begin() + qsizetype(index) + 1, m_stack.end());
        // The loop starts at index itself, so a closed <svg> or <math> lowers m_foreign too.
        for (size_t i = index; i < m_stack.size(); ++i)
            if (m_stack[i].tag == GUMBO_TAG_SVG || m_stack[i].tag == GUMBO_TAG_MATH)
                --m_foreign;
        m_stack.resize(index);
        if (!reopen)
            return;
        for (const Element &element : closed)
            if (isFormatting(element.tag) && alike(element) < 3)
                push(element);
    }

    int alike(const Element &element)
    {
        int count = 0;
        for (const Element &open : m_stack) {
            charge(1);
            if (open.tag == element.tag && open.attributes == element.attributes)
                ++count;
        }
        return count;
    }

    // With buttonScope set, an open <button> also ends the search, as for closing a <p>.
    void closeInScope(GumboTag tag, bool buttonScope)
    {
        for (size_t i = m_stack.size(); i-- > 0;) {
            charge(1);
            const GumboTag open = m_stack[i].tag;
            if (open == tag)
                return popTo(i);
            if (boundsScope(open) || (buttonScope && open == GUMBO_TAG_BUTTON))
                return;
        }
    }

    // A formatting element with only phrasing elements above it closes with them; with a block
    // above it the parser moves elements around and the stack stays as deep, so it is kept.
    void closeFormatting(GumboTag tag)
    {
        for (size_t i = m_stack.size(); i-- > 0;) {
            charge(1);
            const GumboTag open = m_stack[i].tag;
            if (open == tag)
                return popTo(i);
            if (isSpecial(open))
                return;
        }
    }

    void closeListItem(std::initializer_list<GumboTag> tags)
    {
        for (size_t i = m_stack.size(); i-- > 0;) {
            charge(1);
            const GumboTag open = m_stack[i].tag;
            if (isOneOf(open, tags))
                return popTo(i);
            // The search passes over <address>, <div> and <p> but stops at any other special
            // element, so a list item inside a <table> is not closed by a new <li> outside it.
            if (isSpecial(open) && !isOneOf(open, {GUMBO_TAG_ADDRESS, GUMBO_TAG_DIV, GUMBO_TAG_P}))
                return;
        }
    }

    void closeInTable(std::initializer_list<GumboTag> tags)
    {
        for (size_t i = m_stack.size(); i-- > 0;) {
            charge(1);
            const GumboTag open = m_stack[i].tag;
            if (isOneOf(open, tags))
                return popTo(i);
            // Table parts are looked for only up to the nearest <table> or <template>.
            if (open == GUMBO_TAG_TABLE || open == GUMBO_TAG_TEMPLATE)
                return;
        }
    }

    HtmlWork &m_work;
    std::vector<Element> m_stack;
    int m_foreign = 0;             // open <svg> and <math>: inside them "/>" closes an element
    qint64 m_mergedAttributes = 0; // attributes gathered on <html> and <body>
};

} // namespace

HtmlWork htmlWork(QByteArrayView html, qint64 stopAt)
{
    HtmlWork work;
    OpenElements open(work);
    const qsizetype n = html.size();
    qsizetype i = 0;
    // Counting stops once steps pass stopAt, when no '<' is left, or when '<' is the page's last
    // byte.
    while (work.steps <= stopAt && (i = html.indexOf('<', i)) >= 0 && i + 1 < n) {
        const char next = html[i + 1];
        // "<!", "<?" and "</" not followed by a letter are skipped whole and open nothing.
        if (next == '!' || next == '?' || (next == '/' && i + 2 < n && !isAsciiLetter(html[i + 2]))) {
            // A comment ends at the first "-->", even right after its "<!--"; anything else at '>'.
            const bool comment = html.sliced(i).startsWith("<!--");
            const qsizetype end = comment ? html.indexOf("-->", i + 2) : html.indexOf('>', i);
            i = end < 0 ? n : end + (comment ? 3 : 1);
            continue;
        }
        // A '<' before anything other than a letter or '/' is plain text.
        if (!isAsciiLetter(next) && next != '/') {
            ++i;
            continue;
        }
        const Tag tag = readTag(html, i);
        // A tag the page leaves unclosed ends the scan, since everything after it lies inside that
        // tag.
        if (tag.end < 0)
            break;
        i = tag.end;
        if (tag.isEnd) {
            open.end(tag);
            continue;
        }
        // After <plaintext> everything is text, so nothing more is counted.
        if (tag.tag == GUMBO_TAG_PLAINTEXT)
            break;
        open.start(tag);
        // The content is jumped over so that tags inside a script are not counted; the end tag
        // itself is read on the next round and closes the element. Without an end tag the rest is
        // text.
        if (holdsRawText(tag.tag)) {
            const qsizetype close = findEndTag(html, i, tag.name);
            i = close < 0 ? n : close;
        }
    }
    return work;
}
