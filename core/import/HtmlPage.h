#pragma once

#include "core/import/ImportedRecipe.h"

#include <QByteArrayView>
#include <QUrl>

// Where a page came from.
struct HtmlSource {
    QString source;         // the address or file, for messages
    QByteArray contentType; // the reply's Content-Type header (its charset wins); empty for a file
    QUrl base;              // relative picture addresses are resolved against it
};

// The recipes a web page publishes as schema.org Recipe: from its JSON-LD scripts, or where those
// hold none, from its microdata. A page without any gives no recipe and a problem naming it.
// Throws Error when the bytes are over the limit.
ImportBatch readHtmlPage(QByteArrayView bytes, qint64 limit, const HtmlSource &where);
