#pragma once

#include <QJsonArray>

#include <gumbo.h>

// The schema.org items a page marks up in its elements rather than in JSON-LD, each in the shape of
// a JSON-LD node so that one reader serves all: microdata (itemscope, itemprop), RDFa (typeof,
// property) and the h-recipe microformat (class="h-recipe", "p-ingredient", "e-instructions", ...),
// whose properties are renamed to schema.org's. Values are the page's text, already plain.
QJsonArray recipeItems(const GumboNode *root);

// The names along the page's breadcrumb trails (microdata or RDFa BreadcrumbList, or a list in an
// element whose class or label names breadcrumbs), the first ("Home") included.
QStringList breadcrumbNames(const GumboNode *root);
