#pragma once

#include "core/serve/ServeWords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Every page's frame and the escaping of what goes into it. Store texts are never trusted: each one
// goes through text() or attribute() on its way into a page, and through urlPart() into an address.

// Nothing but the server's own style sheet, script and pictures; no frames, no form posting elsewhere.
inline constexpr const char *kContentSecurityPolicy =
    "default-src 'none'; img-src 'self'; style-src 'self'; script-src 'self'; connect-src 'self'; "
    "media-src 'self'; manifest-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

QString text(QStringView plain); // for element content
QString text(QByteArrayView utf8);
QString urlPart(QByteArrayView utf8); // for a query value

// Locked: a page for a device without the key, with neither navigation nor script, as every link
// would only lead back to it.
enum class Section { Recipes, List, Plan, None, Locked };

// The whole page: head (viewport, colour schemes, style sheet, script, the home screen's manifest and
// icon), the navigation and the body.
QByteArray framedPage(const ServeWords &words, const QString &title, Section section, const QString &body);

// A short page with a heading and one paragraph (403, 404, 429, 500).
QByteArray messagePage(const ServeWords &words, const QString &title, const QString &message,
                       Section section = Section::None);
