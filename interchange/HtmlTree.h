#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

#include <gumbo.h>

// A page parsed by gumbo, the HTML5 parser; freed with the object.
class HtmlTree {
public:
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

// The text inside node, scripts and styles left out; block elements and <br> end a line with '\n'.
// White space is as the page has it: the caller collapses it.
QString textOf(const GumboNode *node);
