/*
 * Writes and reads Saffin backups: zip archives holding the data folder's files plus a JSON
 * manifest of each file's name, size and SHA-256. writeBackup describes the files and writes a zip
 * under a temporary name beside the target. It then reads the zip back through readBackup, syncs
 * it and renames it into place. readBackup, from a path or from bytes, runs readArchive, which
 * checks the directory and parses the manifest. It then inflates every data entry to compare its
 * hash, staging the files into a folder when one is given. dataFolderFiles and kManifestEntry
 * bound what an archive may hold.
 */
#include "core/backup/BackupArchive.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/ZipArchive.h"
#include "core/store/RestoreSwap.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Pairs an entry with its name, decoded from UTF-8 and cut to 100 characters; the cut name is the
// one checked and shown.
struct EntryStat {
    ZipEntry zip;
    QString name;
};

// Inflates one entry piece by piece into `sink` and returns its SHA-256 (hex). Never more than the
// entry declares is read: a lying header cannot make it grow.
template <typename Sink>
QByteArray inflateEntry(const ZipReader &archive, const EntryStat &entry, Sink &&sink)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    archive.readDeclared(entry.zip, entry.name, [&](QByteArrayView piece) {
        hash.addData(piece);
        sink(piece);
    });
    return hash.result().toHex();
}

// A file written piece by piece and synced, so a restore never stages a file the disk has not kept.
class StagedFile {
public:
    explicit StagedFile(const QString &path) : m_file(path)
    {
        // The file is opened unbuffered, so each piece goes to the descriptor as it is written and
        // the fsync in finish covers it.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            fail(m_file.errorString());
    }
    void write(QByteArrayView bytes)
    {
        if (m_file.write(bytes.data(), bytes.size()) != bytes.size())
            fail(m_file.errorString());
    }
    void finish()
    {
        // fsync runs on the open handle before close, so finish fails if the disk has not kept the
        // bytes.
        if (::fsync(m_file.handle()) != 0)
            fail(QString::fromLocal8Bit(std::strerror(errno)));
        m_file.close();
    }

private:
    [[noreturn]] void fail(const QString &reason) const
    {
        throw Error(QCoreApplication::translate("BackupArchive", "Could not write \"%1\": %2")
                        .arg(shown(m_file.fileName()), reason));
    }
    QFile m_file;
};

// The directory first, every entry checked before anything is inflated.
QList<EntryStat> checkedDirectory(const ZipReader &archive, const BackupLimits &limits)
{
    const qint64 count = archive.entryCount();
    // An archive may hold at most one entry per data file plus the manifest: with five data file
    // names, that is six entries.
    if (count < 0 || count > dataFolderFiles().size() + 1)
        throw Error(QCoreApplication::translate("BackupArchive",
                                                "The archive holds %1 entries; a backup holds at most %2.")
                        .arg(count)
                        .arg(dataFolderFiles().size() + 1));
    QList<EntryStat> entries;
    QSet<QString> seen;
    for (qint64 i = 0; i < count; ++i) {
        const ZipEntry entry = archive.entry(i);
        const QString name = QString::fromUtf8(entry.name).left(100);
        const bool manifest = name == QLatin1String(kManifestEntry);
        // A name outside the known data files, or one already seen, is rejected, so no entry is
        // inflated twice or under an unknown name.
        if ((!manifest && !dataFolderFiles().contains(name)) || seen.contains(name))
            throw Error(
                QCoreApplication::translate(
                    "BackupArchive",
                    "The archive holds \"%1\", which is no file of a Saffin backup or is there twice.")
                    .arg(name));
        seen.insert(name);
        // The size limit passed is manifestBytes for the manifest and fileBytes for data files;
        // the ratio limits and the message are the same for both.
        checkEntry(
            entry, name,
            {manifest ? limits.manifestBytes : limits.fileBytes, limits.ratioFloorBytes,
             limits.compressionRatio,
             QCoreApplication::translate("BackupArchive", "The archive entry \"%1\" is compressed %2 to 1, "
                                                          "more than a cookbook can be: a zip bomb.")});
        entries.append({entry, name});
    }
    return entries;
}

BackupManifest readArchive(const ZipReader &archive, const QString &into, const BackupLimits &limits)
{
    const QList<EntryStat> entries = checkedDirectory(archive, limits);
    const auto manifestAt = std::find_if(entries.cbegin(), entries.cend(), [](const EntryStat &entry) {
        return entry.name == QLatin1String(kManifestEntry);
    });
    if (manifestAt == entries.cend())
        throw Error(QCoreApplication::translate("BackupArchive",
                                                "The archive holds no \"%1\": it is no Saffin backup.")
                        .arg(QLatin1String(kManifestEntry)));
    QByteArray json;
    // The manifest is gathered in memory, and its size already went through checkEntry with
    // manifestBytes.
    inflateEntry(archive, *manifestAt, [&json](QByteArrayView piece) { json.append(piece); });
    const BackupManifest manifest = parseManifest(json);
    // entries includes the manifest, hence the minus one: three data entries need a manifest that
    // lists three files.
    if (manifest.files.size() != entries.size() - 1)
        throw Error(QCoreApplication::translate("BackupArchive",
                                                "The archive holds %1 data files, but its manifest lists %2.")
                        .arg(entries.size() - 1)
                        .arg(manifest.files.size()));

    for (const EntryStat &entry : entries) {
        // The manifest is skipped here by its zip index, since it was read above.
        if (entry.zip.index == manifestAt->zip.index)
            continue;
        const auto listed =
            std::find_if(manifest.files.cbegin(), manifest.files.cend(),
                         [&entry](const BackupEntry &file) { return file.name == entry.name; });
        if (listed == manifest.files.cend())
            throw Error(QCoreApplication::translate(
                            "BackupArchive", "The archive holds \"%1\", which its manifest does not list.")
                            .arg(entry.name));
        // The manifest's size is cast to quint64 to compare with the entry's unsigned size.
        if (quint64(listed->size) != entry.zip.size)
            throw Error(
                QCoreApplication::translate(
                    "BackupArchive", "The archive entry \"%1\" holds %2 bytes, but the manifest says %3.")
                    .arg(entry.name)
                    .arg(entry.zip.size)
                    .arg(listed->size));
        std::optional<StagedFile> staged;
        // With an empty folder path the entry is inflated only to check its sum. into is joined to
        // the name directly, so it needs its trailing separator.
        if (!into.isEmpty())
            staged.emplace(into + entry.name);
        const QByteArray sum = inflateEntry(archive, entry, [&staged](QByteArrayView piece) {
            if (staged)
                staged->write(piece);
        });
        // The bytes reach the staged file while the hash is built, and the file is synced only
        // once its sum matches.
        if (sum != listed->sha256)
            throw Error(
                QCoreApplication::translate(
                    "BackupArchive",
                    "The archive entry \"%1\" is damaged: its SHA-256 sum differs from the manifest's.")
                    .arg(entry.name));
        if (staged)
            staged->finish();
    }
    return manifest;
}

BackupEntry describe(const QString &path, const QString &name)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The hash is fed by reading the open file through the device, and the size comes from the
    // same QFile.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw Error(QCoreApplication::translate("BackupArchive", "Could not read \"%1\": %2")
                        .arg(shown(path), file.errorString()));
    return {name, file.size(), hash.result().toHex()};
}

void syncFile(const QString &path)
{
    QFile file(path);
    // The file is opened again only to get a descriptor to fsync.
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        throw Error(QCoreApplication::translate("BackupArchive", "Could not write \"%1\": %2")
                        .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno))));
}

// A unique name beside the target, taken before libzip writes there.
QString temporaryNameBeside(const QString &path)
{
    // mkstemp creates the file, so the name is reserved. The empty file is closed, and libzip
    // later writes under that name.
    QByteArray name = QFile::encodeName(path) + ".saving-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw Error(QCoreApplication::translate("BackupArchive", "Could not write \"%1\": %2")
                        .arg(shown(path), QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    return QFile::decodeName(name);
}

void writeArchive(const QString &dataDir, const QString &path, const BackupManifest &manifest)
{
    ZipWriter archive(path);
    // Builds an Error carrying the archive's own failure text; each failed step below throws it.
    const auto fail = [&] {
        return Error(QCoreApplication::translate("BackupArchive", "Could not write \"%1\": %2")
                         .arg(shown(path), archive.failure()));
    };
    if (!archive.isOpen())
        throw fail();
    // The fastest deflate: the pictures, most of the bytes, hardly shrink at any level.
    constexpr int kDeflateLevel = 1;
    const QByteArray json = manifestJson(manifest);
    // The manifest goes in first, then each listed file, read from dataDir.
    if (!archive.addBytes(kManifestEntry, json, kDeflateLevel))
        throw fail();
    for (const BackupEntry &entry : manifest.files)
        if (!archive.addFile(entry.name.toUtf8(), dataDir + entry.name, kDeflateLevel))
            throw fail();
    if (!archive.close())
        throw fail();
}

} // namespace

BackupManifest writeBackup(const QString &dataDir, const QString &zipPath)
{
    BackupManifest manifest{
        QStringLiteral("Saffin"), QStringLiteral(SAFFIN_VERSION), QDateTime::currentDateTimeUtc(), {}};
    for (const QString &name : dataFolderFiles()) {
        const QFileInfo file(dataDir + name);
        // For each name from dataFolderFiles, a regular file, or a link to one, is described and a
        // missing name is left out; anything else stops the backup. isSymLink catches a dangling
        // link, for which exists() is false.
        if (file.isFile())
            manifest.files.append(describe(dataDir + name, name));
        else if (file.exists() || file.isSymLink())
            // A backup without it would restore a cookbook that is not this one.
            throw Error(
                QCoreApplication::translate(
                    "BackupArchive", "The data file \"%1\" is not a regular file, so it cannot be backed up.")
                    .arg(shown(file.filePath())));
    }

    // The temporary name is taken before the try, so if reserving it fails there is nothing to
    // remove.
    const QString temporary = temporaryNameBeside(zipPath);
    try {
        writeArchive(dataDir, temporary, manifest);
        // Read back whole: what lands under the name is what the manifest promises.
        const BackupManifest written = readBackup(temporary);
        // The read-back manifest's files are compared with those described, so the zip must hold
        // what the folder held when each file was hashed.
        if (written.files != manifest.files)
            throw Error(QCoreApplication::translate(
                            "BackupArchive", "The backup \"%1\" read back differs from the data files.")
                            .arg(shown(zipPath)));
        // The zip is synced before the rename, so the name never points at bytes the disk has not
        // kept.
        syncFile(temporary);
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(zipPath).constData()) != 0)
            throw Error(QCoreApplication::translate("BackupArchive", "Could not write \"%1\": %2")
                            .arg(shown(zipPath), QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        // On any failure the temporary is removed before the Error goes on.
        QFile::remove(temporary);
        throw;
    }
    // The folder sync makes the rename itself durable.
    syncFolder(QFileInfo(zipPath).absolutePath());
    return manifest;
}

BackupManifest readBackup(const QString &zipPath, const QString &into, const BackupLimits &limits)
{
    return readArchive(ZipReader(zipPath, QCoreApplication::translate("BackupArchive", "The file"), true),
                       into, limits);
}

// Checks a backup held in memory; the empty folder path means nothing is staged.
BackupManifest readBackup(QByteArrayView zip, const BackupLimits &limits)
{
    return readArchive(ZipReader(zip, QCoreApplication::translate("BackupArchive", "The file"), true),
                       QString(), limits);
}
