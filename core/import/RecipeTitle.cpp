#include "core/import/RecipeTitle.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

QString withoutRatings(QString title)
{
    static const QRegularExpression ratings(QStringLiteral(
        "\\s*[\\(\\[]\\s*\\d+(?:[.,]\\d+)?\\s*(?:/|von|of|out of|sur|su|de)\\s*\\d+\\s*[\\)\\]]|"
        "\\s*[★☆⭐]+(?:\\s*\\(?\\d+(?:[.,]\\d+)?\\)?)?"));
    return title.replace(ratings, QString());
}

QString folded(const QString &text)
{
    QString letters;
    for (const QChar c : text.toCaseFolded())
        if (c.isLetterOrNumber())
            letters += c;
    return letters;
}

// A name as a host spells it: "Landküche" as "landkueche", "Crêpes" as "crepes".
QString spelledAsHost(const QString &name)
{
    QString text = name.toCaseFolded();
    text.replace(u'ä', QLatin1String("ae"))
        .replace(u'ö', QLatin1String("oe"))
        .replace(u'ü', QLatin1String("ue"));
    text.replace(u'ß', QLatin1String("ss"));
    return folded(text.normalized(QString::NormalizationForm_D));
}

// The site's name or the host's ("bakestreet" in "www.bakestreet.example") is what the tail says.
bool namesSite(const QString &tail, const QString &siteName, const QString &host)
{
    const QString said = spelledAsHost(tail);
    if (said.isEmpty())
        return false;
    const QString site = spelledAsHost(siteName);
    if (!site.isEmpty() && (said.contains(site) || site.contains(said)))
        return true;
    QStringList labels = host.toLower().split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (!labels.isEmpty() && labels.first() == QLatin1String("www"))
        labels.removeFirst();
    const QString name = labels.size() >= 2 ? folded(labels.first()) : QString();
    return name.size() >= 4 && (said.contains(name) || name.contains(said));
}

// The last part after a separator with spaces around it, while it names the site; looksLikeSite
// also drops a short part or one holding a dot ("… - kochen.example") that names no known site.
QString withoutSiteTail(QString text, const QString &siteName, const QString &host, bool looksLikeSite)
{
    static const QRegularExpression separator(QStringLiteral("\\s+[|\\-–—:·•»]{1,2}\\s+"));
    for (int round = 0; round < 3; ++round) {
        QRegularExpressionMatch last;
        for (const QRegularExpressionMatch &match : separator.globalMatch(text))
            last = match;
        if (!last.hasMatch())
            break;
        const QString head = text.left(last.capturedStart()).trimmed();
        const QString tail = text.mid(last.capturedEnd()).trimmed();
        const bool shortOrAddress =
            looksLikeSite && (tail.contains(QLatin1Char('.')) || tail.split(QLatin1Char(' ')).size() <= 3);
        if (head.size() < 3 || !(namesSite(tail, siteName, host) || shortOrAddress))
            break;
        text = head;
    }
    return text;
}

} // namespace

QString withoutSiteNoise(const QString &name, const QString &siteName, const QString &host)
{
    // A name longer than any title is no headline to shorten.
    constexpr qsizetype kLongestTitle = 300;
    if (name.size() > kLongestTitle)
        return cleanName(name);
    QString text = withoutSiteTail(name, siteName, host, false);
    // "… by Bake Street Kitchen": a site signs the headline.
    static const QRegularExpression byTail(
        QStringLiteral("\\s+(?:by|von|par|di|por)\\s+(\\S+(?:\\s+\\S+){0,3})$"),
        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch by = byTail.match(text);
        by.hasMatch() && by.capturedStart() >= 3 && namesSite(by.captured(1), siteName, host))
        text.truncate(by.capturedStart());
    // "Chicken Enchilada Casserole Recipe Puts a Spicy Spin on Comfort Food": a headline goes on
    // after the recipe word, where a name would go on with a joining word ("Recipe with Lemon").
    static const QRegularExpression headline(
        QStringLiteral("^(\\S+(?:\\s+\\S+)+?)\\s+(?:recipe|rezept|recette|ricetta|receta)\\s+"
                       "(?!(?:with|for|from|of|and|in|by|mit|für|von|aus|und|avec|pour|de|du|à|au|con|per|di|"
                       "da|e|y|para)\\b)"
                       "(?:\\S+\\s+){2,}\\S+$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (const QRegularExpressionMatch match = headline.match(text); match.hasMatch())
        text = match.captured(1);
    return cleanName(text);
}

QString cleanName(const QString &name)
{
    static const QRegularExpression trailingMarks(QStringLiteral("[\\s|\\-–—:·•»]+$"));
    // "Roasted Vegetable Lasagna | Recipes": a few words after a bar name the site or its section.
    static const QRegularExpression barTail(QStringLiteral("\\s+\\|\\s+\\S+(?:\\s+\\S+){0,2}$"));
    QString cleaned = withoutRatings(name).remove(trailingMarks).simplified();
    if (const QRegularExpressionMatch tail = barTail.match(cleaned);
        tail.hasMatch() && tail.capturedStart() >= 3)
        cleaned.truncate(tail.capturedStart());
    return cleaned;
}

QString nameFromPageTitle(const QString &title, const QString &siteName)
{
    // "Name | Site", "Name - Site", "Name – Site", "Name :: Site": a last part that is the site, or a
    // last part of few words after a separator with spaces around it, is the site's.
    QString text = withoutSiteTail(cleanName(title), siteName, {}, true);
    static const QRegularExpression recipeWord(
        QStringLiteral("\\s+(?:recipe|rezept|recette|ricetta|receta|recept|recepte|opskrift|oppskrift)$"),
        QRegularExpression::CaseInsensitiveOption);
    text.remove(recipeWord);
    static const QRegularExpression leadingWord(QStringLiteral("^(?:rezept|recipe)\\s*:\\s*"),
                                                QRegularExpression::CaseInsensitiveOption);
    text.remove(leadingWord);
    return cleanName(text);
}
