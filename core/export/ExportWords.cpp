/*
 * Holds the export dialog's and the cookbook's texts in German and English as two function-local
 * statics, each built once on first use. The returned reference stays valid for the rest of the
 * program. Members are filled by position, so each list must follow the declaration order of
 * ExportWords. In the same way, the inner braces follow the order of CookbookWords.
 */
#include "core/export/ExportWords.h"

const ExportWords &exportWords(Language language)
{
    // The inner braces fill only the title, count and contents of CookbookWords. Notes, source and
    // nutrition words stay default-constructed and empty here. In "written", %1 takes the count
    // and %2 the target.
    static const ExportWords german{
        {QStringLiteral("Kochbuch"), QStringLiteral("%1 Rezepte"), QStringLiteral("Inhalt")},
        QStringLiteral("Rezepte exportieren"),
        QStringLiteral("Rezepte exportieren"),
        QStringLiteral("Welche Rezepte:"),
        QStringLiteral("Alle Rezepte der Liste"),
        QStringLiteral("Nur das ausgewählte Rezept"),
        QStringLiteral("Format:"),
        QStringLiteral("JSON (ein Ordner je Rezept)"),
        QStringLiteral("HTML-Kochbuch"),
        QStringLiteral("PDF-Kochbuch"),
        QStringLiteral("Ziel:"),
        QStringLiteral("Durchsuchen …"),
        QStringLiteral("%1 Rezepte nach %2 exportiert."),
        QStringLiteral("Nicht exportiert:"),
        QStringLiteral("Der Export nach %1 ist fehlgeschlagen:"),
        QStringLiteral("Es gibt kein Rezept zum Exportieren."),
        QStringLiteral("Bitte ein Ziel angeben."),
    };
    static const ExportWords english{
        {QStringLiteral("Cookbook"), QStringLiteral("%1 recipes"), QStringLiteral("Contents")},
        QStringLiteral("Export recipes"),
        QStringLiteral("Export recipes"),
        QStringLiteral("Which recipes:"),
        QStringLiteral("All recipes of the list"),
        QStringLiteral("Only the selected recipe"),
        QStringLiteral("Format:"),
        QStringLiteral("JSON (one folder per recipe)"),
        QStringLiteral("HTML cookbook"),
        QStringLiteral("PDF cookbook"),
        QStringLiteral("Target:"),
        QStringLiteral("Browse…"),
        QStringLiteral("%1 recipes exported to %2."),
        QStringLiteral("Not exported:"),
        QStringLiteral("The export to %1 failed:"),
        QStringLiteral("There is no recipe to export."),
        QStringLiteral("Please give a target."),
    };
    // Every language other than German gets the English texts.
    return language == Language::German ? german : english;
}
