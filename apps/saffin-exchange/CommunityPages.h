#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct ReviewEntry;

// Where the list of newest recipes goes in a community page template.
inline constexpr char kNewestRecipesMarker[] = "<!-- saffin-exchange: newest recipes -->";

// The page a new exchange starts with, in English or German, holding the marker.
QByteArray defaultCommunityTemplate(const QString &language);

// The template with its marker replaced by the newest published recipes (newest first), names
// and authors escaped: they come from uploads, and the community view runs JavaScript.
QByteArray communityPage(const QByteArray &pageTemplate, const QList<ReviewEntry> &newestFirst,
                         const QString &language);
