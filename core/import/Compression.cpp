/*
 * Unpacks compressed import data under size caps: gunzip inflates a gzip or zlib stream into
 * memory, and forEachZipEntry hands each file of a zip archive to a callback. Both count only the
 * bytes actually produced and throw Error once a cap would be passed.
 */
#include "core/import/Compression.h"

#include "core/common/Error.h"
#include "core/common/ZipArchive.h"
#include "core/import/ImportLimits.h"

#include <QCoreApplication>

#include <memory>

#include <zlib.h>

namespace {

Error tooLarge(const QString &what, qint64 limit)
{
    return Error(QCoreApplication::translate("Compression", "%1 unpacks to more than the import limit of %2.")
                     .arg(what, limitText(limit)));
}

} // namespace

QByteArray gunzip(QByteArrayView packed, qint64 limit, const QString &what)
{
    z_stream stream{};
    // 32 + MAX_WBITS: the header decides between gzip and zlib.
    if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK)
        throw Error(QCoreApplication::translate("Compression", "%1 cannot be unpacked: %2")
                        .arg(what, QString::fromLatin1(stream.msg ? stream.msg : "zlib")));
    // inflateEnd runs on every exit, including the throws below, so zlib's state is always
    // released.
    std::unique_ptr<z_stream, int (*)(z_stream *)> guard(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    stream.avail_in = uInt(packed.size());
    QByteArray out;
    // Output is produced one 64 KiB window at a time and checked against limit before it is
    // appended.
    char buffer[64 * 1024];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            throw Error(QCoreApplication::translate("Compression", "%1 is not readable gzip data: %2")
                            .arg(what, QString::fromLatin1(stream.msg ? stream.msg : "truncated")));
        const qsizetype produced = qsizetype(sizeof buffer - stream.avail_out);
        // With limit 100 000, the first window brings out to 65 536; a second full window would
        // make 131 072, so it throws before appending, and out never grows past limit.
        if (out.size() + produced > limit)
            throw tooLarge(what, limit);
        out.append(buffer, produced);
        // No output, no input left and no stream end means the data stops partway; this ends the
        // loop instead of calling inflate again with nothing to give it.
        if (result == Z_OK && produced == 0 && stream.avail_in == 0)
            throw Error(
                QCoreApplication::translate("Compression", "%1 is not readable gzip data: it ends too early.")
                    .arg(what));
    }
    return out;
}

void forEachZipEntry(QByteArrayView archive, qint64 limit, qint64 totalLimit, const QString &what,
                     const std::function<void(const QString &name, const QByteArray &bytes)> &take)
{
    const ZipReader zip(archive, what, false);
    // Counts unpacked bytes across all entries and is checked for each piece, so totalLimit can
    // stop a read in the middle of an entry.
    qint64 total = 0;
    const qint64 count = zip.entryCount();
    for (qint64 i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip.entryName(i));
        // Names ending in '/' are directory entries, which carry no bytes to hand over.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        // The sizes in the directory may lie; only the bytes read count.
        QByteArray bytes;
        QString reason;
        const ZipReader::Read read = zip.read(
            i, limit,
            [&](QByteArrayView piece) {
                total += piece.size();
                if (total > totalLimit)
                    throw tooLarge(what, totalLimit);
                bytes.append(piece);
            },
            &reason);
        if (read == ZipReader::Read::CannotOpen)
            throw Error(QCoreApplication::translate("Compression", "%1: the entry \"%2\" cannot be read: %3")
                            .arg(what, name, reason));
        if (read == ZipReader::Read::Damaged)
            throw Error(QCoreApplication::translate("Compression", "%1: the entry \"%2\" is damaged: %3")
                            .arg(what, name, reason));
        if (read == ZipReader::Read::PastBound)
            throw tooLarge(what + QLatin1String(": ") + name, limit);
        // take runs only after an entry has been read whole; an exception it throws stops the walk
        // before the remaining entries.
        take(name, bytes);
    }
}
