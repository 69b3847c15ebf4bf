/*
 * Escapes store text for HTML and query values and wraps a page body in the shared head and
 * navigation. Callers build body HTML with text() and urlPart() and pass it to framedPage, which
 * inserts it unchanged; messagePage is the one body builder here.
 */
#include "core/serve/PageFrame.h"

#include <QUrl>

QString text(QStringView plain)
{
    QString out;
    out.reserve(plain.size());
    // Five characters are replaced, quotes included, so the result can go into attribute values
    // too: a<b & "c" becomes a&lt;b &amp; &quot;c&quot;.
    for (const QChar c : plain) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += QLatin1String("&#39;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString text(QByteArrayView utf8)
{
    return text(QString::fromUtf8(utf8));
}

QString urlPart(QByteArrayView utf8)
{
    // Every byte outside letters, digits and -._~ is percent-encoded, so "Mac & Cheese" becomes
    // Mac%20%26%20Cheese and cannot end the value early.
    return QString::fromLatin1(QUrl::toPercentEncoding(utf8.toByteArray()));
}

QByteArray framedPage(const ServeWords &words, const QString &title, Section section, const QString &body)
{
    // Marks the link of the current section with aria-current so the navigation shows where the
    // page belongs.
    auto link = [&](const char *href, const QString &label, Section which) {
        return QStringLiteral("<a href=\"%1\"%2>%3</a>")
            .arg(QLatin1String(href), which == section ? QStringLiteral(" aria-current=\"page\"") : QString(),
                 text(label));
    };
    const bool locked = section == Section::Locked;
    // The multi-argument arg() fills all markers in one pass, so a %1 inside a title or body is
    // left as written. Only the title is escaped here; the body must arrive escaped.
    const QString page =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"%1\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<meta name=\"color-scheme\" content=\"light dark\">"
            "<meta name=\"referrer\" content=\"same-origin\">"
            "<meta name=\"theme-color\" content=\"#f4ede2\" media=\"(prefers-color-scheme: light)\">"
            "<meta name=\"theme-color\" content=\"#2a2825\" media=\"(prefers-color-scheme: dark)\">"
            "<link rel=\"manifest\" href=\"/manifest.webmanifest\">"
            "<link rel=\"icon\" href=\"/icon-192.png\" sizes=\"192x192\">"
            "<link rel=\"apple-touch-icon\" href=\"/icon-180.png\">"
            "<title>%2</title><link rel=\"stylesheet\" href=\"/style.css\">%3</head>\n<body>"
            "%4\n<main>%5</main></body></html>\n")
            .arg(words.lang, text(title),
                 locked ? QString() : QStringLiteral("<script src=\"/app.js\" defer></script>"),
                 locked ? QString()
                        : QStringLiteral("<nav>%1%2%3</nav>")
                              .arg(link("/", words.home, Section::Recipes),
                                   link("/list", words.list, Section::List),
                                   link("/plan", words.plan, Section::Plan)),
                 body);
    return page.toUtf8();
}

QByteArray messagePage(const ServeWords &words, const QString &title, const QString &message, Section section)
{
    return framedPage(words, title, section,
                      QStringLiteral("<h1>%1</h1><p>%2</p>").arg(text(title), text(message)));
}
