#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

#include <gumbo.h>

// A page parsed by gumbo, the HTML5 parser; freed with the object.
class HtmlTree {
public:
    // gumbo's time grows with the square of the nesting depth and of a tag's attributes, so a small
    // page made for it could keep it busy for minutes: pages deeper than this, or whose tags would
    // cost the parser more steps than a budget growing with the page, are refused before parsing.
    static constexpr int kMaxNesting = 4000;
    static constexpr qint64 kWorkPerByte = 32;
    static constexpr qint64 kBaseWork = 4'000'000;

    // Throws Error when the page nests elements deeper than kMaxNesting or is over the budget.
    explicit HtmlTree(QByteArrayView utf8);
    ~HtmlTree();
    HtmlTree(const HtmlTree &) = delete;
    HtmlTree &operator=(const HtmlTree &) = delete;

    const GumboNode *root() const;

private:
    GumboOutput *m_output;
};

// Visits every element below node (node included) in document order, without recursion so that
// any depth of nesting is safe. When visit returns false the element's children are skipped.
void forEachElement(const GumboNode *node, const std::function<bool(const GumboNode *)> &visit);

// An attribute's value, or a null string when the element lacks it.
QString attributeOf(const GumboNode *element, const char *name);

// The text inside node as a browser shows it, scripts, styles and templates left out: runs of white
// space are one space (line breaks kept inside <pre>), inline elements join their neighbours, block
// elements and <br> stand on lines of their own, table cells are set apart by a space.
QString textOf(const GumboNode *node);
