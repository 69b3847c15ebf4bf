#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

// What a checked backup would put in place, for the question before it replaces the collection.
struct BackupSummary {
    QDateTime created; // when the backup was written
    int recipes = 0;   // the recipes of its index
};

// Replaces the data files in dataDir (ending with '/') by those of the backup at zipPath. The archive
// is checked whole first and its recipe index loaded against its data file; a bad one is refused with
// an Error saying why and nothing in the folder changes. The replaced files are kept in a dated folder
// inside the data folder, whose path is returned. The caller holds the data folder's lock.
// `confirm`, when given, is asked once the archive has passed every check; answering false leaves the
// folder as it was and returns an empty text.
[[nodiscard]] QString restoreBackup(const QString &zipPath, const QString &dataDir,
                                    const std::function<bool(const BackupSummary &)> &confirm = {});
