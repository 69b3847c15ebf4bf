#pragma once

#include "core/backup/BackupManifest.h"

#include <QByteArrayView>
#include <QString>

// What a backup archive may hold before it is refused unread: a zip bomb or a damaged directory must
// not fill the memory or the disk.
struct BackupLimits {
    qint64 manifestBytes = 1024 * 1024;
    qint64 fileBytes = 0x7fffffff;        // the data file's offsets are 32-bit
    qint64 ratioFloorBytes = 1024 * 1024; // smaller files are never taken for a bomb
    qint64 compressionRatio = 200;        // recipe texts and pictures stay far below
};

// Writes a zip of every data file that exists in dataDir (ending with '/') with its manifest to
// zipPath: first under a temporary name beside it, then read back and checked whole, then renamed
// into place, so a failure never leaves a file there that looks complete. The caller holds the data
// folder's lock. Throws Error saying why (also when a data file's name holds something other than a
// regular file, such as a folder or a device); returns the manifest written.
BackupManifest writeBackup(const QString &dataDir, const QString &zipPath);

// Checks a backup archive whole: only a manifest and the data files it lists, within the limits,
// each entry's size and SHA-256 as the manifest says. With a folder (ending with '/') given, every
// file is written there and synced as it is checked. Throws Error with the reason.
BackupManifest readBackup(const QString &zipPath, const QString &into = QString(),
                          const BackupLimits &limits = {});
// The same for an archive in memory.
BackupManifest readBackup(QByteArrayView zip, const BackupLimits &limits = {});
