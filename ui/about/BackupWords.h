#pragma once

#include "core/kitchen/Language.h"

#include <QLocale>
#include <QString>

// The words of the backup and restore buttons, per language; the language files have no lines for them.
struct BackupWords {
    QString backup;         // BackupButton
    QString restore;        // RestoreButton
    QString backupTitle;    // title of the file dialog choosing where the backup goes
    QString restoreTitle;   // title of the file dialog choosing the backup to restore
    QString archives;       // file filter of backups
    QString allFiles;       // file filter of every file
    QString backupDone;     // %1 data files were written to %2
    QString backupFailed;   // heading of why a backup was not written
    QString restoreDone;    // %1 was restored; the replaced files are in %2
    QString restoreRefused; // heading of why a backup was not restored
    // Asked before a checked backup replaces the collection: %1 the backup's date, %2 the recipes it
    // holds, %3 the recipes there are now.
    QString restoreQuestion;
    QString dateFormat; // of that date, in the locale's month names
    QLocale locale;
};

const BackupWords &backupWords(Language language);
