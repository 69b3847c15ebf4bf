/*
 * Produces the HTML of the exchange's community pages in English or German. The default template
 * fills its %1 to %6 placeholders with QString::arg and puts the newest-recipes marker in place as
 * the body of the first box. communityPage later swaps that marker, byte for byte, for a list
 * built from review entries, with names, authors and languages HTML-escaped.
 */
#include "apps/saffin-exchange/CommunityPages.h"

#include "apps/saffin-exchange/ReviewState.h"

namespace {

// Any other language, including an unknown one, gets the English texts.
bool isGerman(const QString &language)
{
    return language == QLatin1String("German");
}

} // namespace

QByteArray defaultCommunityTemplate(const QString &language)
{
    const bool german = isGerman(language);
    QString page = QStringLiteral(R"(<!DOCTYPE html>
<html lang="%1">
<head>
<meta charset="utf-8">
<title>%2</title>
<style>
body { font-family: sans-serif; margin: 2em; color: #3a2a12; background: #fffaf0; }
h1 { color: #b5651d; }
.box { border: 1px solid #e0c9a6; border-radius: 6px; padding: 0.8em 1.2em; margin: 1em 0; background: #fff; }
</style>
</head>
<body>
<h1>%2</h1>
<div class="box">
<h2>%3</h2>
%4
</div>
<div class="box">
<h2>%5</h2>
<p>%6</p>
</div>
</body>
</html>
)");
    // A single multi-argument arg call fills all the placeholders at once, so a % sequence inside
    // a substituted text is not substituted again.
    if (german)
        page = page.arg(QStringLiteral("de"), QStringLiteral("Saffin-Community"),
                        QStringLiteral("Neu im Katalog"), QLatin1String(kNewestRecipesMarker),
                        QStringLiteral("Eigene Rezepte teilen"),
                        QStringLiteral("Auf der Seite „Rezepte online stellen“ ein Rezept ankreuzen und "
                                       "senden: Die Betreuer lesen jedes Rezept und nehmen die guten in den "
                                       "Katalog auf."));
    else
        page = page.arg(
            QStringLiteral("en"), QStringLiteral("Saffin Community"), QStringLiteral("New in the catalogue"),
            QLatin1String(kNewestRecipesMarker), QStringLiteral("Share your recipes"),
            QStringLiteral("Tick a recipe on the \"Rezepte online stellen\" tab and send it: the "
                           "maintainers read every recipe and add the good ones to the catalogue."));
    return page.toUtf8();
}

QByteArray communityPage(const QByteArray &pageTemplate, const QList<ReviewEntry> &newestFirst,
                         const QString &language)
{
    const bool german = isGerman(language);
    QString list;
    // An empty list still replaces the marker, with a "no recipes" line instead of a list.
    if (newestFirst.isEmpty()) {
        list =
            german ? QStringLiteral("<p>Noch keine Rezepte.</p>") : QStringLiteral("<p>No recipes yet.</p>");
    } else {
        list = QStringLiteral("<ul>\n");
        for (const ReviewEntry &entry : newestFirst)
            list += QStringLiteral("<li><b>%1</b> (%2), %3</li>\n")
                        .arg(entry.name.toHtmlEscaped(), entry.author.toHtmlEscaped(),
                             entry.language.toHtmlEscaped());
        list +=
            QStringLiteral("</ul>\n<p>%1</p>")
                .arg(german ? QStringLiteral("„Check for new recipes“ auf der Seite „Datenbank updaten“ "
                                             "zeigt sie an.")
                            : QStringLiteral("Press \"Check for new recipes\" on the \"Datenbank updaten\" "
                                             "tab to see them."));
    }
    QByteArray page = pageTemplate;
    // Every occurrence of the marker is replaced; a template without the marker comes back
    // unchanged.
    page.replace(kNewestRecipesMarker, list.toUtf8());
    return page;
}
