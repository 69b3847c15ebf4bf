#include "core/store/RestoreSwap.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/FolderLock.h"
#include "core/store/RecipeDataFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kJournal[] = "Restore.journal";
const char kStaging[] = "Restore.staging";
const char kDataFile[] = "Rezepte.dat";

struct Journal {
    QString replacedFolder; // a folder name inside the data folder
    QStringList restored;
};

QByteArray journalBytes(const Journal &journal)
{
    QJsonObject object;
    object.insert(QStringLiteral("replacedFolder"), journal.replacedFolder);
    object.insert(QStringLiteral("restored"), QJsonArray::fromStringList(journal.restored));
    return QJsonDocument(object).toJson();
}

Journal readJournal(const QString &path)
{
    const QJsonObject object = QJsonDocument::fromJson(readWholeFile(path)).object();
    Journal journal{object.value(QStringLiteral("replacedFolder")).toString(), {}};
    for (const QJsonValue &name : object.value(QStringLiteral("restored")).toArray())
        journal.restored.append(name.toString());
    const bool namesKnown = std::all_of(journal.restored.cbegin(), journal.restored.cend(),
                                        [](const QString &name) { return dataFolderFiles().contains(name); });
    if (journal.replacedFolder.isEmpty() || journal.replacedFolder.contains(QLatin1Char('/')) ||
        journal.replacedFolder.startsWith(QLatin1Char('.')) || !namesKnown)
        throw Error(QCoreApplication::translate(
                        "RestoreSwap",
                        "The restore journal \"%1\" is damaged; the restore it describes cannot be finished.")
                        .arg(QDir::toNativeSeparators(path)));
    return journal;
}

void move(const QString &from, const QString &to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw Error(QCoreApplication::translate("RestoreSwap", "Could not move \"%1\" to \"%2\": %3")
                        .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                             QString::fromLocal8Bit(std::strerror(errno))));
}

// Holds the staged data file's lock while it moves into place, so that a program starting meanwhile
// finds the new data file taken rather than reading it half-restored. Without a staged data file
// there is nothing to hold.
FolderLock lockStagedData(const QString &path)
{
    FolderLock lock(path, FolderLock::Opening::ExistingOnly);
    if (lock.state() == FolderLock::State::HeldElsewhere || lock.state() == FolderLock::State::LockFailed)
        throw StoreLockedError(
            QCoreApplication::translate("RestoreSwap", "Another Saffin is restoring the cookbook in \"%1\".")
                .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    return lock;
}

// Each file is in one of a few states (not moved, the old one aside, the new one in place), and every
// step leads on from any of them, so this may run again after being cut off anywhere.
void completeSwap(const QString &dataDir, const Journal &journal)
{
    const QString staging = restoreStagingFolder(dataDir);
    const QString replaced = dataDir + journal.replacedFolder + QLatin1Char('/');
    if (!QDir().mkpath(replaced))
        throw Error(QCoreApplication::translate("RestoreSwap", "Could not create the folder \"%1\".")
                        .arg(QDir::toNativeSeparators(replaced)));
    const FolderLock lock = lockStagedData(staging + QLatin1String(kDataFile));
    for (const QString &name : dataFolderFiles()) {
        if (keptThroughRestore(name))
            continue;
        const QString current = dataDir + name, staged = staging + name, old = replaced + name;
        const bool incoming = journal.restored.contains(name) && QFile::exists(staged);
        if (!journal.restored.contains(name) || incoming) {
            // Once the old file is aside, a file here was made by an opener meanwhile (an empty data
            // file), never the user's: the staged one replaces it.
            if (QFile::exists(current) && !QFile::exists(old))
                move(current, old);
        }
        if (incoming)
            move(staged, current);
    }
    syncFolder(replaced);
    syncFolder(dataDir);
    removeFileIfExists(dataDir + QLatin1String(kJournal));
    removeRestoreStaging(dataDir);
    syncFolder(dataDir);
}

QString newReplacedFolder(const QString &dataDir)
{
    const QString stem = QStringLiteral("Before-restore-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(dataDir + name); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

} // namespace

QString restoreStagingFolder(const QString &dataDir)
{
    return dataDir + QLatin1String(kStaging) + QLatin1Char('/');
}

void removeRestoreStaging(const QString &dataDir)
{
    // Without the trailing '/', which would follow a link of that name.
    const QByteArray staging = QFile::encodeName(dataDir + QLatin1String(kStaging));
    struct stat found;
    if (::lstat(staging.constData(), &found) != 0 || !S_ISDIR(found.st_mode))
        return;
    // The staged data files, the data file its check makes and the copy of a damaged index it keeps.
    QStringList written = dataFolderFiles();
    written << QStringLiteral("RezList.dat.damaged-*") << QStringLiteral("*.saving-*");
    const QDir folder(QFile::decodeName(staging));
    for (const QString &name : folder.entryList(written, QDir::Files | QDir::NoSymLinks | QDir::Hidden))
        QFile::remove(folder.filePath(name));
    ::rmdir(staging.constData());
}

QString swapInStagedFiles(const QString &dataDir, const QStringList &restored)
{
    const Journal journal{newReplacedFolder(dataDir), restored};
    // Everything that may fail for want of room comes before the journal: until it exists, the
    // current files stand as they are and the staging goes.
    try {
        if (!QDir().mkpath(dataDir + journal.replacedFolder))
            throw Error(QCoreApplication::translate("RestoreSwap", "Could not create the folder \"%1\".")
                            .arg(QDir::toNativeSeparators(dataDir + journal.replacedFolder)));
        syncFolder(restoreStagingFolder(dataDir));
        writeFileAtomically(dataDir + QLatin1String(kJournal), journalBytes(journal));
    } catch (...) {
        removeRestoreStaging(dataDir);
        QDir(dataDir).rmdir(journal.replacedFolder);
        throw;
    }
    completeSwap(dataDir, journal);
    return dataDir + journal.replacedFolder + QLatin1Char('/');
}

bool finishInterruptedRestore(const QString &dataDir)
{
    const QString journalPath = dataDir + QLatin1String(kJournal);
    if (QFile::exists(journalPath)) {
        completeSwap(dataDir, readJournal(journalPath));
        return true;
    }
    removeRestoreStaging(dataDir);
    // A journal cut off while it was written never took effect.
    const QDir folder(dataDir);
    for (const QString &unfinished : folder.entryList({QLatin1String(kJournal) + QStringLiteral(".saving-*")},
                                                      QDir::Files | QDir::NoSymLinks))
        QFile::remove(folder.filePath(unfinished));
    return false;
}
