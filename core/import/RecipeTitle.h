#pragma once

#include <QString>

// A recipe's name without a rating sites add to it ("(4.8/5)", "★★★★☆"), white space tidied.
QString cleanName(const QString &name);

// A page's recipe name without the site's noise around it: a headline written after the word
// "Recipe" ("… Recipe Puts a Spicy Spin on Comfort Food"), a "by <site>" tail and a last part after
// a separator that names the site (siteName or the host's name; either may be empty).
QString withoutSiteNoise(const QString &name, const QString &siteName, const QString &host);

// A recipe's name from a page's <title> or og:title: without a rating, the site's name after a
// separator ("… | Küchenblog", "… - Chefkoch") and a trailing "Recipe" / "Rezept" word. siteName
// may be empty.
QString nameFromPageTitle(const QString &title, const QString &siteName);
