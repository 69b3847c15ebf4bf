#pragma once

#include <QString>
#include <QUrl>

#include <gumbo.h>

// What a page says about itself in its head: the facts a recipe on it is completed from.
struct PageFacts {
    QString language;       // <html lang>
    QString title;          // <title>
    QString openGraphTitle; // og:title
    QString siteName;       // og:site_name or application-name
    QString description;    // og:description or the description meta
    QString picture;        // og:image, as written
    QUrl canonical;         // <link rel=canonical>, as written
    QUrl openGraphAddress;  // og:url
    QUrl base;              // <base href>, as written
};

PageFacts pageFacts(const GumboNode *root);
