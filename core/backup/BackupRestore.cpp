#include "core/backup/BackupRestore.h"

#include "core/backup/BackupArchive.h"
#include "core/common/Error.h"
#include "core/store/RecipeStore.h"
#include "core/store/RestoreSwap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// The store's own loading on the staged copy: the index must load whole, every record's pieces
// inside the staged data file. Returns how many recipes it holds.
int checkStagedStore(const QString &staging)
{
    RecipeStore store(staging);
    store.openData();
    store.loadIndex();
    if (store.damageReport().isEmpty())
        return store.recordCount();
    QStringList damaged;
    for (int r = 0; r < store.recordCount(); ++r)
        if (store.namedInDamageReport(r))
            damaged << QString::fromUtf8(store.line(r, FieldName));
    throw Error(damaged.isEmpty()
                    ? QCoreApplication::translate(
                          "BackupRestore",
                          "The recipe index in the backup is damaged: its last lines make no whole recipe.")
                    : QCoreApplication::translate(
                          "BackupRestore",
                          "The recipe index in the backup is damaged: these recipes point outside its data "
                          "file or have damaged number lines: %1")
                          .arg(damaged.join(QStringLiteral(", "))));
}

} // namespace

QString restoreBackup(const QString &zipPath, const QString &dataDir,
                      const std::function<bool(const BackupSummary &)> &confirm)
{
    const QString staging = restoreStagingFolder(dataDir);
    QStringList restored;
    try {
        // A fresh folder of our own: whatever else stands under its name is never written through.
        removeRestoreStaging(dataDir);
        if (::mkdir(QFile::encodeName(staging).constData(), 0777) != 0)
            throw Error(QCoreApplication::translate("BackupRestore", "Could not create the folder \"%1\".")
                            .arg(QDir::toNativeSeparators(staging)));
        const BackupManifest manifest = readBackup(zipPath, staging);
        for (const BackupEntry &file : manifest.files)
            restored << file.name;
        const BackupSummary summary{manifest.created, checkStagedStore(staging)};
        // The check opens a data file also where the backup has none; none is restored then.
        if (!restored.contains(QStringLiteral("Rezepte.dat")))
            QFile::remove(staging + QStringLiteral("Rezepte.dat"));
        if (confirm && !confirm(summary)) {
            QDir(staging).removeRecursively();
            return QString();
        }
    } catch (...) {
        removeRestoreStaging(dataDir);
        throw;
    }
    return swapInStagedFiles(dataDir, restored);
}
