/*
 * Holds the backup and restore texts in German and English. Each set is built once, on first use,
 * as a function static and returned by reference, so a caller's reference stays valid for the rest
 * of the program.
 */
#include "ui/about/BackupWords.h"

const BackupWords &backupWords(Language language)
{
    // The values follow the field order of BackupWords: captions, dialog titles, filters, result
    // and failure messages, the restore question, then the date format and locale. Swapping two
    // lines would put a text in the wrong place with no compile error.
    static const BackupWords german{
        QStringLiteral("Sicherung erstellen"),
        QStringLiteral("Sicherung zurückspielen"),
        QStringLiteral("Sicherung speichern unter"),
        QStringLiteral("Sicherung zum Zurückspielen wählen"),
        QStringLiteral("Saffin-Sicherungen (*.zip)"),
        QStringLiteral("Alle Dateien (*)"),
        QStringLiteral("%1 Datendateien wurden in %2 gesichert und geprüft."),
        QStringLiteral("Die Sicherung wurde nicht geschrieben:"),
        QStringLiteral("%1 wurde zurückgespielt. Die ersetzten Dateien liegen in %2."),
        QStringLiteral("Die Sicherung wurde nicht zurückgespielt; es wurde nichts geändert:"),
        QStringLiteral("Die ganze Sammlung durch die Sicherung vom %1 ersetzen?\n\nDie Sicherung enthält %2 "
                       "Rezepte, die Sammlung jetzt %3. Die jetzigen Dateien bleiben in einem Ordner "
                       "„Before-restore-…“ im Datenordner erhalten."),
        QStringLiteral("d. MMMM yyyy, HH:mm 'Uhr'"),
        QLocale(QLocale::German, QLocale::Germany),
    };
    static const BackupWords english{
        QStringLiteral("Back up"),
        QStringLiteral("Restore a backup"),
        QStringLiteral("Save the backup as"),
        QStringLiteral("Choose the backup to restore"),
        QStringLiteral("Saffin backups (*.zip)"),
        QStringLiteral("All files (*)"),
        QStringLiteral("%1 data files were backed up to %2 and checked."),
        QStringLiteral("The backup was not written:"),
        QStringLiteral("%1 was restored. The replaced files are in %2."),
        QStringLiteral("The backup was not restored; nothing was changed:"),
        QStringLiteral(
            "Replace the whole collection by the backup of %1?\n\nThe backup holds %2 recipes, the "
            "collection now holds %3. The current files are kept in a folder "
            "\"Before-restore-…\" inside the data folder."),
        QStringLiteral("d MMMM yyyy, HH:mm"),
        QLocale(QLocale::English, QLocale::UnitedKingdom),
    };
    // Every language other than German gets the English set.
    return language == Language::German ? german : english;
}
