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

} // namespace

QString cleanName(const QString &name)
{
    static const QRegularExpression trailingMarks(QStringLiteral("[\\s|\\-–—:·•»]+$"));
    // "Roasted Vegetable Lasagna | Recipes": a few words after a bar name the site or its section.
    static const QRegularExpression barTail(QStringLiteral("\\s+\\|\\s+\\S+(?:\\s+\\S+){0,2}$"));
    QString cleaned = withoutRatings(name).remove(trailingMarks).simplified();
    if (const QRegularExpressionMatch tail = barTail.match(cleaned); tail.hasMatch() && tail.capturedStart() >= 3)
        cleaned.truncate(tail.capturedStart());
    return cleaned;
}

QString nameFromPageTitle(const QString &title, const QString &siteName)
{
    QString text = cleanName(title);
    // "Name | Site", "Name - Site", "Name – Site", "Name :: Site": a last part that is the site, or a
    // last part of few words after a separator with spaces around it, is the site's.
    static const QRegularExpression separator(QStringLiteral("\\s+[|\\-–—:·•»]{1,2}\\s+"));
    for (int round = 0; round < 3; ++round) {
        QRegularExpressionMatch last;
        for (const QRegularExpressionMatch &match : separator.globalMatch(text))
            last = match;
        if (!last.hasMatch())
            break;
        const QString head = text.left(last.capturedStart()).trimmed();
        const QString tail = text.mid(last.capturedEnd()).trimmed();
        const bool isSite = !siteName.isEmpty() && (folded(tail).contains(folded(siteName)) ||
                                                    folded(siteName).contains(folded(tail)));
        const bool looksLikeSite =
            tail.contains(QLatin1Char('.')) || tail.split(QLatin1Char(' ')).size() <= 3;
        if (head.isEmpty() || (!isSite && !looksLikeSite) || head.size() < 3)
            break;
        text = head;
    }
    static const QRegularExpression recipeWord(
        QStringLiteral("\\s+(?:recipe|rezept|recette|ricetta|receta|recept|recepte|opskrift|oppskrift)$"),
        QRegularExpression::CaseInsensitiveOption);
    text.remove(recipeWord);
    static const QRegularExpression leadingWord(QStringLiteral("^(?:rezept|recipe)\\s*:\\s*"),
                                                QRegularExpression::CaseInsensitiveOption);
    text.remove(leadingWord);
    return cleanName(text);
}
