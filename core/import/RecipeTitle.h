#pragma once

#include <QString>

// A recipe's name without a rating sites add to it ("(4.8/5)", "★★★★☆"), white space tidied.
QString cleanName(const QString &name);

// A recipe's name from a page's <title> or og:title: without a rating, the site's name after a
// separator ("… | Küchenblog", "… - Chefkoch") and a trailing "Recipe" / "Rezept" word. siteName
// may be empty.
QString nameFromPageTitle(const QString &title, const QString &siteName);
