#pragma once

#include "core/common/DataFolderFiles.h"

#include <QString>
#include <QStringList>

// Where a restore unpacks an archive: inside the data folder, so that moving the files into place
// takes renames on one file system only. Ends with '/'.
QString restoreStagingFolder(const QString &dataDir);

// Removes what a restore wrote into its staging folder and then the folder, never following a link:
// a link in its place, or anything in it that no restore writes, stays where it is.
void removeRestoreStaging(const QString &dataDir);

// Puts the files staged for a restore (`restored`, names from dataFolderFiles) in place of the current
// ones, which move into a new dated folder inside the data folder. A journal written first lets
// finishInterruptedRestore complete the moves when this is cut off. The caller holds the folder's
// lock. Returns the folder the replaced files went to; throws Error when the moves could not be made.
QString swapInStagedFiles(const QString &dataDir, const QStringList &restored);

// Run by whoever opens a data folder, holding its lock, before reading any file: completes a restore
// whose journal is still there, and removes the staging left by one cut off before it had a journal
// (its current files are then untouched). True when files were moved into place.
bool finishInterruptedRestore(const QString &dataDir);
