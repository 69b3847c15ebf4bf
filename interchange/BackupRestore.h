#pragma once

#include <QString>

// Replaces the data files in dataDir (ending with '/') by those of the backup at zipPath. The archive
// is checked whole first and its recipe index loaded against its data file; a bad one is refused with
// an Error saying why and nothing in the folder changes. The replaced files are kept in a dated folder
// inside the data folder, whose path is returned. The caller holds the data folder's lock.
QString restoreBackup(const QString &zipPath, const QString &dataDir);
