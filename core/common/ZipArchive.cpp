/*
 * Wraps libzip for reading and writing archives. ZipReader opens an archive from bytes in memory
 * or from a file, lists its entries, and reads one entry in pieces handed to a callback.
 * checkEntry tests an entry's declared metadata against limits before any reading. readDeclared
 * then reads the entry and compares what arrived with the declared size. ZipWriter creates or
 * empties an archive, adds entries from files or memory, and keeps the text of the last failure.
 * Its changes are written by zip_close, and a writer destroyed without a successful close discards
 * them.
 */
#include "core/common/ZipArchive.h"

#include "core/common/Error.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <memory>

#include <zip.h>

namespace {

struct EntryCloser {
    // Lets a unique_ptr close the opened entry on every return path of read.
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

QString errorText(int code)
{
    // Turns a libzip error code, as zip_open reports it, into libzip's text for it.
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString reason = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return reason;
}

// makeSource gives the archive's bytes to libzip, or null with the error set.
template <typename MakeSource>
zip_t *openArchive(MakeSource makeSource, const QString &shownName, bool checked)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = makeSource(&error);
    zip_t *archive =
        source ? zip_open_from_source(source, ZIP_RDONLY | (checked ? ZIP_CHECKCONS : 0), &error) : nullptr;
    if (!archive) {
        // When zip_open_from_source fails, the source still belongs to the caller and is freed
        // here. When it succeeds, the archive owns the source.
        if (source)
            zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(QCoreApplication::translate("ZipArchive", "%1 is not a readable zip archive: %2")
                        .arg(shownName, reason));
    }
    zip_error_fini(&error);
    return archive;
}

} // namespace

ZipReader::ZipReader(QByteArrayView bytes, const QString &shownName, bool consistencyChecked)
    : m_archive(openArchive(
          [bytes](zip_error_t *error) {
              // With flag 0, libzip neither copies nor frees the bytes, so they must outlive the
              // reader.
              return zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, error);
          },
          shownName, consistencyChecked))
{
}

ZipReader::ZipReader(const QString &path, const QString &shownName, bool consistencyChecked)
    : m_archive(openArchive(
          [name = QFile::encodeName(path)](zip_error_t *error) {
              // Start 0 and length 0 make libzip read the whole file.
              return zip_source_file_create(name.constData(), 0, 0, error);
          },
          shownName, consistencyChecked))
{
}

ZipReader::~ZipReader()
{
    // zip_discard closes without writing anything, which is all a read-only archive needs.
    zip_discard(m_archive);
}

qint64 ZipReader::entryCount() const
{
    return zip_get_num_entries(m_archive, 0);
}

QByteArray ZipReader::entryName(qint64 index) const
{
    const char *name = zip_get_name(m_archive, zip_uint64_t(index), 0);
    // An index with no name gives an empty name rather than a null pointer.
    return QByteArray(name ? name : "");
}

ZipEntry ZipReader::entry(qint64 index) const
{
    zip_stat_t stat;
    // The name and both sizes must be present, since checkEntry and readDeclared rely on them.
    if (zip_stat_index(m_archive, zip_uint64_t(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE) || !(stat.valid & ZIP_STAT_COMP_SIZE))
        throw Error(QCoreApplication::translate("ZipArchive", "The archive's directory cannot be read: %1")
                        .arg(QString::fromUtf8(zip_strerror(m_archive))));
    // An encryption method libzip does not report counts as no encryption. A compression method it
    // does not report counts as neither stored nor deflated, so checkEntry refuses the entry.
    const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    const bool storedOrDeflated = (stat.valid & ZIP_STAT_COMP_METHOD) &&
                                  (stat.comp_method == ZIP_CM_STORE || stat.comp_method == ZIP_CM_DEFLATE);
    return {index, QByteArray(stat.name), stat.size, stat.comp_size, encrypted, storedOrDeflated};
}

void checkEntry(const ZipEntry &entry, const QString &shown, const ZipEntryBounds &bounds)
{
    if (entry.encrypted)
        throw Error(
            QCoreApplication::translate("ZipArchive", "The archive entry \"%1\" is encrypted.").arg(shown));
    if (!entry.storedOrDeflated)
        throw Error(QCoreApplication::translate(
                        "ZipArchive", "The archive entry \"%1\" uses a compression other than deflate.")
                        .arg(shown));
    // The declared size is tested before any byte is read.
    if (entry.size > quint64(bounds.size))
        throw Error(QCoreApplication::translate(
                        "ZipArchive", "The archive entry \"%1\" declares %2 bytes, more than the %3 allowed.")
                        .arg(shown)
                        .arg(entry.size)
                        .arg(bounds.size));
    // An integer ratio, with the packed size taken as at least 1 so that an empty packed entry
    // cannot divide by zero. For example, 10,000,000 bytes packed into 5,000 give 2,000. The entry
    // is refused only when its size is also above ratioFloorBytes and 2,000 is above bounds.ratio.
    const quint64 ratio = entry.size / std::max<quint64>(entry.packedSize, 1);
    if (entry.size > quint64(bounds.ratioFloorBytes) && ratio > quint64(bounds.ratio))
        throw Error(bounds.bombText.arg(shown).arg(ratio));
}

ZipReader::Read ZipReader::read(qint64 index, qint64 bound, const std::function<void(QByteArrayView)> &take,
                                QString *reason) const
{
    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(m_archive, zip_uint64_t(index), 0));
    if (!file) {
        *reason = QString::fromUtf8(zip_strerror(m_archive));
        return Read::CannotOpen;
    }
    // One 64 KiB buffer is reused for every piece, so take must not keep the view after its call
    // returns.
    QByteArray piece(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        // One byte past the bound tells an entry that is too large from a whole one.
        const qint64 wanted = std::min<qint64>(piece.size(), bound + 1 - total);
        // With bound 100 and 100 bytes already read, wanted is 1: a zero read then means Whole,
        // and any byte means PastBound.
        const zip_int64_t got = zip_fread(file.get(), piece.data(), zip_uint64_t(wanted));
        if (got < 0) {
            *reason = QString::fromUtf8(zip_file_strerror(file.get()));
            return Read::Damaged;
        }
        // A zero read is the entry's end.
        if (got == 0)
            return Read::Whole;
        // The piece that crosses the bound is not handed to take, so take never receives more than
        // bound bytes.
        if (total + got > bound)
            return Read::PastBound;
        take(QByteArrayView(piece.constData(), got));
        total += got;
    }
}

void ZipReader::readDeclared(const ZipEntry &entry, const QString &shown,
                             const std::function<void(QByteArrayView)> &take) const
{
    // total counts what take received, so it can be compared with the declared size once the read
    // ends.
    qint64 total = 0;
    QString reason;
    switch (read(
        entry.index, qint64(entry.size), [&](QByteArrayView piece) { total += piece.size(), take(piece); },
        &reason)) {
    case Read::CannotOpen:
        throw Error(QCoreApplication::translate("ZipArchive", "The archive entry \"%1\" cannot be opened: %2")
                        .arg(shown, reason));
    case Read::Damaged:
        throw Error(QCoreApplication::translate("ZipArchive", "The archive entry \"%1\" is damaged: %2")
                        .arg(shown, reason));
    case Read::PastBound:
        throw Error(QCoreApplication::translate(
                        "ZipArchive", "The archive entry \"%1\" holds more than the %2 bytes it declares.")
                        .arg(shown)
                        .arg(entry.size));
    case Read::Whole:
        break;
    }
    // Read::Whole with fewer bytes than declared still fails here, so an entry that ends early is
    // refused rather than read short.
    if (quint64(total) != entry.size)
        throw Error(QCoreApplication::translate("ZipArchive",
                                                "The archive entry \"%1\" holds %2 bytes but declares %3.")
                        .arg(shown)
                        .arg(total)
                        .arg(entry.size));
}

ZipWriter::ZipWriter(const QString &path)
{
    int code = 0;
    // ZIP_TRUNCATE empties an existing archive instead of adding to it. On failure, the reason is
    // kept in m_failure and m_archive stays null.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!m_archive)
        m_failure = errorText(code);
}

ZipWriter::~ZipWriter()
{
    // Discarding drops everything that was added, so an archive that was not closed successfully
    // is not written.
    if (m_archive)
        zip_discard(m_archive);
}

void ZipWriter::keepFailure()
{
    // Takes the archive's last error text, which the failing libzip call has left there.
    m_failure = QString::fromUtf8(zip_strerror(m_archive));
}

bool ZipWriter::add(const QByteArray &name, void *source, int deflateLevel)
{
    auto *zipSource = static_cast<zip_source_t *>(source);
    const zip_int64_t index =
        zipSource ? zip_file_add(m_archive, name.constData(), zipSource, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8)
                  : -1;
    // A null source means zip_source_file or zip_source_buffer failed. A failed zip_file_add
    // leaves the source with the caller, so it is freed here; after success the archive owns it.
    if (index < 0) {
        keepFailure();
        if (zipSource)
            zip_source_free(zipSource);
        return false;
    }
    // A level of 0 or less leaves the entry at libzip's default compression.
    if (deflateLevel > 0 && zip_set_file_compression(m_archive, zip_uint64_t(index), ZIP_CM_DEFLATE,
                                                     zip_uint32_t(deflateLevel)) != 0) {
        keepFailure();
        return false;
    }
    return true;
}

bool ZipWriter::addFile(const QByteArray &name, const QString &path, int deflateLevel)
{
    // libzip reads the file only when close writes the archive, so the file must still exist then.
    return add(name, zip_source_file(m_archive, QFile::encodeName(path).constData(), 0, 0), deflateLevel);
}

bool ZipWriter::addBytes(const QByteArray &name, QByteArrayView bytes, int deflateLevel)
{
    // libzip neither copies nor frees these bytes, so they must stay valid until close.
    return add(name, zip_source_buffer(m_archive, bytes.data(), zip_uint64_t(bytes.size()), 0), deflateLevel);
}

bool ZipWriter::close()
{
    // After a failed zip_close the archive stays open, so the destructor still discards it.
    if (zip_close(m_archive) != 0) {
        keepFailure();
        return false;
    }
    m_archive = nullptr; // zip_close freed it
    return true;
}
