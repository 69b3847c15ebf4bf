/*
 * Runs the backup and restore commands, each inside the data folder's store lock, and reports what
 * was done on out. Each returns what runUnderStoreLock returns for its work.
 */
#include "apps/saffin/cli/BackupCommand.h"

#include "apps/saffin/cli/CommandLineExit.h"
#include "apps/saffin/cli/StoreLock.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupRestore.h"
#include "core/store/RecipeStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include <functional>

namespace {

// Runs the work while this process holds the data folder's lock, as the window does while it runs.
int underLock(const QString &dataDir, QTextStream &err, const std::function<void()> &work)
{
    // A missing data folder is created before the store is opened on it.
    QDir().mkpath(dataDir);
    RecipeStore store(dataDir);
    return runUnderStoreLock(store, err, work);
}

} // namespace

int runBackup(const QString &zipPath, const QString &dataDir, QTextStream &out, QTextStream &err)
{
    return underLock(dataDir, err, [&] {
        // The manifest lists the files written, and their count is reported.
        const BackupManifest manifest = writeBackup(dataDir, zipPath);
        out << QCoreApplication::translate("BackupCommand", "Backed up %1 files to %2")
                   .arg(manifest.files.size())
                   .arg(QDir::toNativeSeparators(zipPath))
            << '\n';
    });
}

int runRestore(const QString &zipPath, const QString &dataDir, QTextStream &out, QTextStream &err)
{
    return underLock(dataDir, err, [&] {
        // restoreBackup gives the folder that now holds the replaced files, and it is shown so the
        // user can find them.
        const QString replaced = restoreBackup(zipPath, dataDir);
        out << QCoreApplication::translate("BackupCommand", "Restored %1; the replaced files are in %2")
                   .arg(QDir::toNativeSeparators(zipPath), QDir::toNativeSeparators(replaced))
            << '\n';
    });
}
