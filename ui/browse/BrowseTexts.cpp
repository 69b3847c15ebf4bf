#include "ui/browse/BrowseTexts.h"

#include "core/common/LanguageTexts.h"
#include "core/common/TextEncoding.h"
#include "core/store/Categories.h"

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
    const QString text = count == 1 ? QStringLiteral("1 ") + texts.text(121)
                                    : QString::number(count) + QLatin1Char(' ') + texts.text(1);
    return fromAnsi(toAnsi(text));
}

QString undoDeleteHint(Language language)
{
    return language == Language::German ? QStringLiteral("Zuletzt gelöschtes Rezept wiederherstellen (Strg+Z)")
                                        : QStringLiteral("Restore the last deleted recipe (Ctrl+Z)");
}

QString exportHint(Language language)
{
    return language == Language::German ? QStringLiteral("Rezepte exportieren (JSON, HTML, PDF)")
                                        : QStringLiteral("Export recipes (JSON, HTML, PDF)");
}

QString narrowedCountText(int shown, int total, Language language)
{
    return (language == Language::German ? QStringLiteral("%1 von %2") : QStringLiteral("%1 of %2"))
        .arg(shown)
        .arg(total);
}

QString quickFilterPlaceholder(Language language)
{
    return language == Language::German ? QStringLiteral("Namen filtern") : QStringLiteral("Filter names");
}

QString quickFilterHint(Language language)
{
    return language == Language::German
               ? QStringLiteral("Zeigt nur die Rezepte, deren Name den Text enthält (Esc leert das Feld)")
               : QStringLiteral("Shows only the recipes whose name contains the text (Esc empties the field)");
}

QString deletedStatusText(const QByteArray &name, Language language)
{
    return (language == Language::German ? QStringLiteral("„%1“ gelöscht – Strg+Z holt es zurück")
                                         : QStringLiteral("Deleted \"%1\" – Ctrl+Z brings it back"))
        .arg(QString::fromUtf8(name));
}

QString readingViewHint(Language language)
{
    return language == Language::German ? QStringLiteral("Leseansicht: das Rezept groß und klar zum Kochen")
                                        : QStringLiteral("Reading view: the recipe large and clear for cooking");
}
