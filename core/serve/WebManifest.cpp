/*
 * Builds the web app manifest as compact JSON: a fixed id, start page, scope, display mode and
 * colours, the page title and language taken from the words, and two PNG icons.
 */
#include "core/serve/WebManifest.h"

#include "core/serve/ServeWords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

QByteArray webManifest(const ServeWords &words)
{
    QJsonArray icons;
    // Each size gives one icon entry; 192, for instance, yields src "/icon-192.png" and sizes
    // "192x192", two of the sizes in kHomeScreenIconSizes.
    for (const int size : {192, 512})
        icons.append(QJsonObject{{QStringLiteral("src"), QStringLiteral("/icon-%1.png").arg(size)},
                                 {QStringLiteral("sizes"), QStringLiteral("%1x%1").arg(size)},
                                 {QStringLiteral("type"), QStringLiteral("image/png")}});
    // With id, start_url and scope all "/", the whole site is one app opened at its root; only
    // name and lang change with the words.
    const QJsonObject manifest{
        {QStringLiteral("id"), QStringLiteral("/")},
        {QStringLiteral("name"), words.title},
        {QStringLiteral("short_name"), QStringLiteral("Saffin")},
        {QStringLiteral("lang"), words.lang},
        {QStringLiteral("start_url"), QStringLiteral("/")},
        {QStringLiteral("scope"), QStringLiteral("/")},
        {QStringLiteral("display"), QStringLiteral("standalone")},
        // The light page's ground and bar, seen while the collection opens.
        {QStringLiteral("background_color"), QStringLiteral("#fffdf8")},
        {QStringLiteral("theme_color"), QStringLiteral("#f4ede2")},
        {QStringLiteral("icons"), icons},
    };
    // Compact output puts no line breaks or indentation in the served bytes.
    return QJsonDocument(manifest).toJson(QJsonDocument::Compact);
}
