#include "core/backup/BackupArchive.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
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
#include <memory>
#include <optional>
#include <unistd.h>
#include <zip.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("BackupArchive", text);
}

struct ArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// makeSource gives the archive's bytes to libzip, or null with the error set.
template <typename MakeSource> Archive openArchive(MakeSource makeSource)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = makeSource(&error);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr);
    if (!archive) {
        if (source)
            zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(tr("The file is not a readable zip archive: %1").arg(reason));
    }
    zip_error_fini(&error);
    return archive;
}

// Inflates one entry piece by piece into `sink` and returns its SHA-256 (hex). Never more than the
// entry declares is read: a lying header cannot make it grow.
template <typename Sink>
QByteArray inflateEntry(zip_t *archive, zip_uint64_t index, const QString &name, qint64 size, Sink &&sink)
{
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        throw Error(tr("The archive entry \"%1\" cannot be opened: %2")
                        .arg(name, QString::fromUtf8(zip_strerror(archive))));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 wanted = std::min<qint64>(piece.size(), size - total);
        // One byte past the declared end tells a lying entry from a whole one.
        const zip_int64_t got = zip_fread(file.get(), piece.data(), zip_uint64_t(wanted > 0 ? wanted : 1));
        if (got < 0)
            throw Error(tr("The archive entry \"%1\" is damaged: %2")
                            .arg(name, QString::fromUtf8(zip_file_strerror(file.get()))));
        if (got == 0)
            break;
        if (wanted == 0)
            throw Error(
                tr("The archive entry \"%1\" holds more than the %2 bytes it declares.").arg(name).arg(size));
        hash.addData(QByteArrayView(piece.constData(), got));
        sink(QByteArrayView(piece.constData(), got));
        total += got;
    }
    if (total != size)
        throw Error(
            tr("The archive entry \"%1\" holds %2 bytes but declares %3.").arg(name).arg(total).arg(size));
    return hash.result().toHex();
}

// A file written piece by piece and synced, so a restore never stages a file the disk has not kept.
class StagedFile {
public:
    explicit StagedFile(const QString &path) : m_file(path)
    {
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
        if (::fsync(m_file.handle()) != 0)
            fail(QString::fromLocal8Bit(std::strerror(errno)));
        m_file.close();
    }

private:
    [[noreturn]] void fail(const QString &reason) const
    {
        throw Error(tr("Could not write \"%1\": %2").arg(shown(m_file.fileName()), reason));
    }
    QFile m_file;
};

struct EntryStat {
    zip_uint64_t index;
    QString name;
    qint64 size;
};

// The directory first, every entry checked before anything is inflated.
QList<EntryStat> checkedDirectory(zip_t *archive, const BackupLimits &limits)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > dataFolderFiles().size() + 1)
        throw Error(tr("The archive holds %1 entries; a backup holds at most %2.")
                        .arg(count)
                        .arg(dataFolderFiles().size() + 1));
    QList<EntryStat> entries;
    QSet<QString> seen;
    for (zip_uint64_t i = 0; i < zip_uint64_t(count); ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
            throw Error(tr("The archive's directory cannot be read: %1")
                            .arg(QString::fromUtf8(zip_strerror(archive))));
        const QString name = QString::fromUtf8(stat.name).left(100);
        const bool manifest = name == QLatin1String(kManifestEntry);
        if ((!manifest && !dataFolderFiles().contains(name)) || seen.contains(name))
            throw Error(tr("The archive holds \"%1\", which is no file of a Saffin backup or is there twice.")
                            .arg(name));
        seen.insert(name);
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            throw Error(tr("The archive entry \"%1\" is encrypted.").arg(name));
        if (!(stat.valid & ZIP_STAT_COMP_METHOD) ||
            (stat.comp_method != ZIP_CM_STORE && stat.comp_method != ZIP_CM_DEFLATE))
            throw Error(tr("The archive entry \"%1\" uses a compression other than deflate.").arg(name));
        const qint64 limit = manifest ? limits.manifestBytes : limits.fileBytes;
        if (stat.size > zip_uint64_t(limit))
            throw Error(tr("The archive entry \"%1\" declares %2 bytes, more than the %3 allowed.")
                            .arg(name)
                            .arg(stat.size)
                            .arg(limit));
        const zip_uint64_t ratio = stat.size / std::max<zip_uint64_t>(stat.comp_size, 1);
        if (stat.size > zip_uint64_t(limits.ratioFloorBytes) && ratio > zip_uint64_t(limits.compressionRatio))
            throw Error(
                tr("The archive entry \"%1\" is compressed %2 to 1, more than a cookbook can be: a zip bomb.")
                    .arg(name)
                    .arg(ratio));
        entries.append({i, name, qint64(stat.size)});
    }
    return entries;
}

BackupManifest readArchive(zip_t *archive, const QString &into, const BackupLimits &limits)
{
    const QList<EntryStat> entries = checkedDirectory(archive, limits);
    const auto manifestAt = std::find_if(entries.cbegin(), entries.cend(), [](const EntryStat &entry) {
        return entry.name == QLatin1String(kManifestEntry);
    });
    if (manifestAt == entries.cend())
        throw Error(
            tr("The archive holds no \"%1\": it is no Saffin backup.").arg(QLatin1String(kManifestEntry)));
    QByteArray json;
    inflateEntry(archive, manifestAt->index, manifestAt->name, manifestAt->size,
                 [&json](QByteArrayView piece) { json.append(piece); });
    const BackupManifest manifest = parseManifest(json);
    if (manifest.files.size() != entries.size() - 1)
        throw Error(tr("The archive holds %1 data files, but its manifest lists %2.")
                        .arg(entries.size() - 1)
                        .arg(manifest.files.size()));

    for (const EntryStat &entry : entries) {
        if (entry.index == manifestAt->index)
            continue;
        const auto listed =
            std::find_if(manifest.files.cbegin(), manifest.files.cend(),
                         [&entry](const BackupEntry &file) { return file.name == entry.name; });
        if (listed == manifest.files.cend())
            throw Error(tr("The archive holds \"%1\", which its manifest does not list.").arg(entry.name));
        if (listed->size != entry.size)
            throw Error(tr("The archive entry \"%1\" holds %2 bytes, but the manifest says %3.")
                            .arg(entry.name)
                            .arg(entry.size)
                            .arg(listed->size));
        std::optional<StagedFile> staged;
        if (!into.isEmpty())
            staged.emplace(into + entry.name);
        const QByteArray sum =
            inflateEntry(archive, entry.index, entry.name, entry.size, [&staged](QByteArrayView piece) {
                if (staged)
                    staged->write(piece);
            });
        if (sum != listed->sha256)
            throw Error(
                tr("The archive entry \"%1\" is damaged: its SHA-256 sum differs from the manifest's.")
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
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw Error(tr("Could not read \"%1\": %2").arg(shown(path), file.errorString()));
    return {name, file.size(), hash.result().toHex()};
}

void syncFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || ::fsync(file.handle()) != 0)
        throw Error(
            tr("Could not write \"%1\": %2").arg(shown(path), QString::fromLocal8Bit(std::strerror(errno))));
}

// A unique name beside the target, taken before libzip writes there.
QString temporaryNameBeside(const QString &path)
{
    QByteArray name = QFile::encodeName(path) + ".saving-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        throw Error(
            tr("Could not write \"%1\": %2").arg(shown(path), QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    return QFile::decodeName(name);
}

void writeArchive(const QString &dataDir, const QString &path, const BackupManifest &manifest)
{
    int code = 0;
    Archive archive(zip_open(QFile::encodeName(path).constData(), ZIP_TRUNCATE, &code));
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(tr("Could not write \"%1\": %2").arg(shown(path), reason));
    }
    const QByteArray json = manifestJson(manifest);
    auto add = [&](const char *name, zip_source_t *source) {
        const zip_int64_t index = source ? zip_file_add(archive.get(), name, source, ZIP_FL_ENC_UTF_8) : -1;
        // The fastest deflate: the pictures, most of the bytes, hardly shrink at any level.
        if (index < 0 ||
            zip_set_file_compression(archive.get(), zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0) {
            if (source && index < 0)
                zip_source_free(source);
            throw Error(tr("Could not write \"%1\": %2")
                            .arg(shown(path), QString::fromUtf8(zip_strerror(archive.get()))));
        }
    };
    add(kManifestEntry, zip_source_buffer(archive.get(), json.constData(), zip_uint64_t(json.size()), 0));
    for (const BackupEntry &entry : manifest.files)
        add(entry.name.toUtf8().constData(),
            zip_source_file(archive.get(), QFile::encodeName(dataDir + entry.name).constData(), 0, 0));
    if (zip_close(archive.get()) != 0)
        throw Error(tr("Could not write \"%1\": %2")
                        .arg(shown(path), QString::fromUtf8(zip_strerror(archive.get()))));
    archive.release(); // closed: zip_close freed it
}

} // namespace

BackupManifest writeBackup(const QString &dataDir, const QString &zipPath)
{
    BackupManifest manifest{
        QStringLiteral("Saffin"), QStringLiteral(SAFFIN_VERSION), QDateTime::currentDateTimeUtc(), {}};
    for (const QString &name : dataFolderFiles()) {
        const QFileInfo file(dataDir + name);
        if (file.isFile())
            manifest.files.append(describe(dataDir + name, name));
        else if (file.exists() || file.isSymLink())
            // A backup without it would restore a cookbook that is not this one.
            throw Error(tr("The data file \"%1\" is not a regular file, so it cannot be backed up.")
                            .arg(shown(file.filePath())));
    }

    const QString temporary = temporaryNameBeside(zipPath);
    try {
        writeArchive(dataDir, temporary, manifest);
        // Read back whole: what lands under the name is what the manifest promises.
        const BackupManifest written = readBackup(temporary);
        if (written.files != manifest.files)
            throw Error(tr("The backup \"%1\" read back differs from the data files.").arg(shown(zipPath)));
        syncFile(temporary);
        if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(zipPath).constData()) != 0)
            throw Error(tr("Could not write \"%1\": %2")
                            .arg(shown(zipPath), QString::fromLocal8Bit(std::strerror(errno))));
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
    syncFolder(QFileInfo(zipPath).absolutePath());
    return manifest;
}

BackupManifest readBackup(const QString &zipPath, const QString &into, const BackupLimits &limits)
{
    const QByteArray path = QFile::encodeName(zipPath);
    const Archive archive = openArchive(
        [&path](zip_error_t *error) { return zip_source_file_create(path.constData(), 0, 0, error); });
    return readArchive(archive.get(), into, limits);
}

BackupManifest readBackup(QByteArrayView zip, const BackupLimits &limits)
{
    const Archive archive = openArchive([zip](zip_error_t *error) {
        return zip_source_buffer_create(zip.data(), zip_uint64_t(zip.size()), 0, error);
    });
    return readArchive(archive.get(), QString(), limits);
}
