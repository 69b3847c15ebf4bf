/*
 * Returns the import controls' fixed texts: German for Language::German, English for every other
 * value, each in a set whose order follows the fields of ImportWords.
 */
#include "ui/editor/ImportWords.h"

const ImportWords &importWords(Language language)
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const ImportWords german{
        QStringLiteral("Rezept aus dem Web oder aus einer Datei übernehmen"),
        QStringLiteral("Rezept übernehmen"),
        QStringLiteral("Adresse einer Rezeptseite oder eine Datei:"),
        QStringLiteral("Durchsuchen …"),
        QStringLiteral("Rezeptdateien (%1)"),
        QStringLiteral("Alle Dateien (*)"),
        QStringLiteral("%2 enthält %1 Rezepte.\nAlle zu den eigenen Rezepten hinzufügen?"),
        QStringLiteral("Rezepte werden hinzugefügt …"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("%1 von %2 Rezepten aus %3 hinzugefügt."),
        QStringLiteral("Nicht hinzugefügt:"),
        QStringLiteral("Abgebrochen: die übrigen Rezepte wurden nicht hinzugefügt."),
        QStringLiteral("In %1 wurde kein Rezept gefunden."),
        QStringLiteral("%1 konnte nicht übernommen werden:"),
    };
    static const ImportWords english{
        QStringLiteral("Import a recipe from the web or from a file"),
        QStringLiteral("Import a recipe"),
        QStringLiteral("Address of a recipe page, or a file:"),
        QStringLiteral("Browse…"),
        QStringLiteral("Recipe files (%1)"),
        QStringLiteral("All files (*)"),
        QStringLiteral("%2 holds %1 recipes.\nAdd them all to your own recipes?"),
        QStringLiteral("Adding recipes…"),
        QStringLiteral("Cancel"),
        QStringLiteral("%1 of %2 recipes from %3 added."),
        QStringLiteral("Not added:"),
        QStringLiteral("Cancelled: the remaining recipes were not added."),
        QStringLiteral("No recipe was found in %1."),
        QStringLiteral("%1 could not be imported:"),
    };
    // In askAll "%2" comes before "%1" in the text, but arg() fills the lowest number first, so
    // callers pass the count and then the source, e.g. count 3 and "book.xml" give "book.xml holds
    // 3 recipes."
    return language == Language::German ? german : english;
}
