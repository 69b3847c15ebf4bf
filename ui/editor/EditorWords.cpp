/*
 * Returns one of two fixed sets of the editor's question and refusal texts: German for
 * Language::German, English for every other value.
 */
#include "ui/editor/EditorWords.h"

const EditorWords &editorWords(Language language)
{
    // Each set is built on the first call and lives until the program ends, so the returned
    // reference stays valid; the strings follow the field order of EditorWords, so a new field
    // needs a string at the same place in both sets.
    static const EditorWords german{
        QStringLiteral("Rezept nicht gespeichert"),
        QStringLiteral("Im Editor steht ein Rezept, das noch nicht gespeichert ist.\n"
                       "Soll es durch das Rezept aus %1 ersetzt werden?"),
        QStringLiteral("Ersetzen"),
        QStringLiteral("Behalten"),
        QStringLiteral("Das Rezept im Editor ist noch nicht gespeichert.\nVor dem Beenden speichern?"),
        QStringLiteral("Speichern"),
        QStringLiteral("Verwerfen"),
        QStringLiteral("Abbrechen"),
        QStringLiteral("Das Rezept hat keinen Namen und wurde nicht gespeichert.\n"
                       "Bitte geben Sie ihm zuerst einen Namen."),
    };
    static const EditorWords english{
        QStringLiteral("Recipe not saved"),
        QStringLiteral("The editor holds a recipe that is not saved yet.\n"
                       "Replace it with the recipe from %1?"),
        QStringLiteral("Replace"),
        QStringLiteral("Keep"),
        QStringLiteral("The recipe in the editor is not saved yet.\nSave it before closing?"),
        QStringLiteral("Save"),
        QStringLiteral("Discard"),
        QStringLiteral("Cancel"),
        QStringLiteral("The recipe has no name and was not saved.\nPlease give it a name first."),
    };
    return language == Language::German ? german : english;
}
