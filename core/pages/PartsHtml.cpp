/*
 * Builds the HTML fragments of a recipe's parts, each ending in CRLF, for callers to join in their
 * own order. Every text taken from the parts passes through escapedText. factsHtml also pulls in
 * the computed nutrition from NutritionFacts. Empty parts give an empty string for introduction,
 * facts, notes and source, and a section holding only its heading for ingredients and steps.
 */
#include "core/pages/PartsHtml.h"

#include <QUrl>

QString escapedText(const QString &text)
{
    // Escaping runs before the replace, so the inserted <br> is not escaped itself: "a<b\nc"
    // becomes "a&lt;b<br>c".
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString introductionHtml(const RecipeParts &parts)
{
    QString html;
    for (const QString &paragraph : parts.introduction)
        html += QStringLiteral("<p class=\"intro\">%1</p>\r\n").arg(escapedText(paragraph));
    return html;
}

QString factsHtml(const RecipeParts &parts, Language language, const NutritionWords &words)
{
    QStringList facts;
    for (const QString &fact : parts.facts)
        facts.append(QStringLiteral("<span>%1</span>").arg(escapedText(fact)));
    // The computed nutrition is formatted only when there is one. Otherwise an empty
    // NutritionTexts keeps the not-counted paragraph below from appearing.
    const std::optional<NutritionEstimate> computed = computedNutritionOf(parts, language);
    const NutritionTexts nutrition = computed ? nutritionTexts(*computed, words) : NutritionTexts{};
    if (computed)
        facts.append(QStringLiteral("<span class=\"computed\">%1</span>").arg(escapedText(nutrition.fact)));
    // A recipe with no facts and no computed nutrition gets no paragraph at all.
    if (facts.isEmpty())
        return {};
    QString html =
        QStringLiteral("<p class=\"facts\">%1</p>\r\n").arg(facts.join(QStringLiteral(" \u00B7 ")));
    // The lines that were not counted go in their own aside after the facts line.
    if (!nutrition.notCounted.isEmpty())
        html += QStringLiteral("<p class=\"aside not-counted\">%1</p>\r\n")
                    .arg(escapedText(nutrition.notCounted));
    return html;
}

QString ingredientsHtml(const RecipeParts &parts, const QString &heading,
                        const std::function<QString(const QString &line)> &item)
{
    QString html =
        QStringLiteral("<section class=\"ingredients-part\"><h2>%1</h2>\r\n").arg(escapedText(heading));
    for (const IngredientGroup &group : parts.ingredients) {
        if (!group.heading.isEmpty())
            html += QStringLiteral("<h3>%1</h3>\r\n").arg(escapedText(group.heading));
        for (const QString &note : group.notes)
            html += QStringLiteral("<p class=\"aside\">%1</p>\r\n").arg(escapedText(note));
        // A group with only a heading or notes gets no empty list.
        if (group.lines.isEmpty())
            continue;
        html += QStringLiteral("<ul class=\"ingredients\">\r\n");
        for (const QString &line : group.lines)
            html += item ? item(line) : QStringLiteral("<li>%1</li>\r\n").arg(escapedText(line));
        html += QStringLiteral("</ul>\r\n");
    }
    return html + QStringLiteral("</section>\r\n");
}

QString stepsHtml(const RecipeParts &parts, const QString &heading)
{
    QString html = QStringLiteral("<section class=\"steps-part\"><h2>%1</h2>\r\n").arg(escapedText(heading));
    // Numbering runs on across sections. With 3 steps in the first section, the second list starts
    // at 4.
    int number = 1;
    for (const StepSection &section : parts.sections) {
        if (!section.heading.isEmpty())
            html += QStringLiteral("<h3>%1</h3>\r\n").arg(escapedText(section.heading));
        // A section without steps keeps its heading but does not advance the number.
        if (section.steps.isEmpty())
            continue;
        // The first list needs no start attribute, because lists count from 1 by default.
        html += number == 1 ? QStringLiteral("<ol class=\"steps\">\r\n")
                            : QStringLiteral("<ol class=\"steps\" start=\"%1\">\r\n").arg(number);
        for (const QString &step : section.steps)
            html += QStringLiteral("<li>%1</li>\r\n").arg(escapedText(step));
        html += QStringLiteral("</ol>\r\n");
        number += int(section.steps.size());
    }
    return html + QStringLiteral("</section>\r\n");
}

QString notesHtml(const RecipeParts &parts, const QString &heading)
{
    // A recipe without notes gets no section at all, unlike the ingredients and steps.
    if (parts.notes.isEmpty())
        return {};
    QString html = QStringLiteral("<section class=\"notes\"><h2>%1</h2>\r\n").arg(escapedText(heading));
    for (const QString &note : parts.notes)
        html += QStringLiteral("<p>%1</p>\r\n").arg(escapedText(note));
    return html + QStringLiteral("</section>\r\n");
}

QString sourceHtml(const RecipeParts &parts, const QString &label)
{
    const QUrl address(parts.source);
    // Only a source whose scheme starts with "http" becomes a link; any other source shows
    // nothing.
    if (parts.source.isEmpty() || !address.scheme().startsWith(QLatin1String("http")))
        return {};
    // The href is fully encoded and then escaped for the attribute. The link text is the host, or
    // the whole source when the address has no host.
    return QStringLiteral("<p class=\"source\">%1: <a href=\"%2\">%3</a></p>\r\n")
        .arg(escapedText(label), address.toString(QUrl::FullyEncoded).toHtmlEscaped(),
             escapedText(address.host().isEmpty() ? parts.source : address.host()));
}
