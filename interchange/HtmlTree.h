#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

#include <gumbo.h>

// A page parsed by gumbo, the HTML5 parser; freed with the object.
class HtmlTree {
public:
    // gumbo's time grows with the square of the nesting depth, so a small page of nothing but
    // opening tags could keep it busy for minutes: deeper pages are refused.
    static constexpr int kMaxNesting = 4000;

    // Throws Error when the page nests elements deeper than kMaxNesting.
    explicit HtmlTree(QByteArrayView utf8);
    ~HtmlTree();
    HtmlTree(const HtmlTree &) = delete;
    HtmlTree &operator=(const HtmlTree &) = delete;

    const GumboNode *root() const;

private:
    GumboOutput *m_output;
};

// How deep the page's elements nest at most, counted from its tags without parsing: elements
// that close themselves or are closed by their siblings (<p>, <li>, <td>, ...) do not count.
int nestingDepth(QByteArrayView html);

// Visits every element below node (node included) in document order, without recursion so that
// any depth of nesting is safe. When visit returns false the element's children are skipped.
void forEachElement(const GumboNode *node, const std::function<bool(const GumboNode *)> &visit);

// An attribute's value, or a null string when the element lacks it.
QString attributeOf(const GumboNode *element, const char *name);

// The text inside node, scripts and styles left out; block elements and <br> end a line with '\n'.
// White space is as the page has it: the caller collapses it.
QString textOf(const GumboNode *node);
