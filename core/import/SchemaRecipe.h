#pragma once

#include "core/import/ImportedRecipe.h"

#include <QByteArrayView>
#include <QJsonValue>
#include <QUrl>

// Where schema.org data was found: what a recipe takes from its surroundings.
struct SchemaSource {
    QString source;            // the file or address, for messages and ImportedRecipe::source
    QString language;          // the page's declared language, used when a recipe has no inLanguage
    QUrl base;                 // relative picture addresses are resolved against it
    bool htmlText = false;     // texts are HTML (JSON-LD in a page): tags and entities are decoded
    bool keepNameless = false; // a recipe without a name is kept, for a page to name it
};

// Every schema.org Recipe in a JSON-LD value: a Recipe object, an array of them, a @graph (whose
// nodes may refer to each other by @id), in any mix; "@type" may be a list.
ImportBatch recipesFromJsonLd(const QJsonValue &value, const SchemaSource &where);

// A schema.org JSON file. Throws Error when the bytes are over the limit or not JSON.
ImportBatch readSchemaJson(QByteArrayView bytes, qint64 limit, const SchemaSource &where);
