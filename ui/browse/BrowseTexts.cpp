/*
 * Builds the visible strings of the recipe browser tabs. Most of them look up a fixed English
 * message in the given language through MessagesIn, under the RecipeBrowserTab context, and fill
 * in numbers or names with arg. The recipe count and value labels come from the LanguageTexts
 * tables instead. Names that arrive as QByteArray are decoded as UTF-8.
 */
#include "ui/browse/BrowseTexts.h"

#include "core/common/InterfaceLanguage.h"
#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/store/Categories.h"

// Positions are zero-based, while CategoryLabel takes one-based dimension and value numbers.
// Position 0 therefore yields dimension 1's labels for values 1 to its count. A position outside
// CategoryValueCounts yields an empty list.
QStringList valueLabelsAt(const LanguageTexts &texts, int position)
{
    QStringList labels;
    if (position < 0 || position >= int(CategoryValueCounts.size()))
        return labels;
    for (int value = 1; value <= CategoryValueCounts[size_t(position)]; ++value)
        labels.append(QString::fromUtf8(CategoryLabel(texts, position + 1, value)));
    return labels;
}

QString recipeCountText(int count, const LanguageTexts &texts)
{
    // Exactly one recipe uses text 121 after a literal 1; every other count, zero included, uses
    // text 1 after the number. The round trip through toAnsi and fromAnsi gives the text as the
    // narrow encoding renders it.
    const QString text = count == 1 ? QStringLiteral("1 ") + texts.text(121)
                                    : QString::number(count) + QLatin1Char(' ') + texts.text(1);
    return fromAnsi(toAnsi(text));
}

QString undoDeleteHint(Language language)
{
    return MessagesIn(language).translate("RecipeBrowserTab", "Restore the last deleted recipe (Ctrl+Z)");
}

QString exportHint(Language language)
{
    return MessagesIn(language).translate("RecipeBrowserTab", "Export recipes (JSON, HTML, PDF)");
}

QString narrowedCountText(int shown, int total, Language language)
{
    // The first arg fills %1 with shown and the second fills %2 with total, so 12 and 340 give "12
    // of 340" in English.
    return MessagesIn(language).translate("RecipeBrowserTab", "%1 of %2").arg(shown).arg(total);
}

QString quickFilterPlaceholder(Language language)
{
    return MessagesIn(language).translate("RecipeBrowserTab", "Filter names");
}

QString quickFilterHint(Language language)
{
    return MessagesIn(language).translate(
        "RecipeBrowserTab", "Shows only the recipes whose name contains the text (Esc empties the field)");
}

QString deletedStatusText(const QByteArray &name, Language language)
{
    return MessagesIn(language)
        .translate("RecipeBrowserTab", "Deleted \"%1\" – Ctrl+Z brings it back")
        .arg(QString::fromUtf8(name));
}

QString readingViewHint(Language language)
{
    return MessagesIn(language).translate("RecipeBrowserTab",
                                          "Reading view: the recipe large and clear for cooking");
}

QString scaleLabelText(Language language)
{
    return MessagesIn(language).translate("RecipeBrowserTab", "Amount:");
}

QString scaledIngredientsLine(const QString &factor, Language language)
{
    return MessagesIn(language)
        .translate("RecipeBrowserTab", "(Quantities for %1 times the recipe)")
        .arg(factor);
}

QString allRecipesLabel(Language language)
{
    return MessagesIn(language).translate("RecipeBrowserTab", "All recipes");
}

QString savedStatusText(const QByteArray &name, Language language)
{
    return MessagesIn(language).translate("RecipeBrowserTab", "Saved \"%1\"").arg(QString::fromUtf8(name));
}

QString searchHitsText(int hits, const QString &query, Language language)
{
    // The singular message is used only for exactly one hit. Zero and larger counts use the plural
    // text, where %1 is the count and %2 the query.
    const MessagesIn messages(language);
    if (hits == 1)
        return messages.translate("RecipeBrowserTab", "1 hit for \"%1\" – Esc shows the category again")
            .arg(query);
    return messages.translate("RecipeBrowserTab", "%1 hits for \"%2\" – Esc shows the category again")
        .arg(hits)
        .arg(query);
}

QString recipesAddedText(int added, Language language)
{
    const MessagesIn messages(language);
    // Exactly one recipe gets its own message with no placeholder; other counts, zero included,
    // fill %1 of the plural text.
    return added == 1 ? messages.translate("RecipeBrowserTab", "1 recipe added")
                      : messages.translate("RecipeBrowserTab", "%1 recipes added").arg(added);
}
