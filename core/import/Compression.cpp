#include "core/import/Compression.h"

#include "core/common/Error.h"
#include "core/import/ImportLimits.h"

#include <QCoreApplication>

#include <memory>

#include <zip.h>
#include <zlib.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Compression", text);
}

Error tooLarge(const QString &what, qint64 limit)
{
    return Error(tr("%1 unpacks to more than the import limit of %2.").arg(what, limitText(limit)));
}

struct ZipDeleter {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileDeleter {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

QByteArray gunzip(QByteArrayView packed, qint64 limit, const QString &what)
{
    z_stream stream{};
    // 32 + MAX_WBITS: the header decides between gzip and zlib.
    if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK)
        throw Error(
            tr("%1 cannot be unpacked: %2").arg(what, QString::fromLatin1(stream.msg ? stream.msg : "zlib")));
    std::unique_ptr<z_stream, int (*)(z_stream *)> guard(&stream, inflateEnd);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    stream.avail_in = uInt(packed.size());
    QByteArray out;
    char buffer[64 * 1024];
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            throw Error(tr("%1 is not readable gzip data: %2")
                            .arg(what, QString::fromLatin1(stream.msg ? stream.msg : "truncated")));
        const qsizetype produced = qsizetype(sizeof buffer - stream.avail_out);
        if (out.size() + produced > limit)
            throw tooLarge(what, limit);
        out.append(buffer, produced);
        if (result == Z_OK && produced == 0 && stream.avail_in == 0)
            throw Error(tr("%1 is not readable gzip data: it ends too early.").arg(what));
    }
    return out;
}

void forEachZipEntry(QByteArrayView archive, qint64 limit, qint64 totalLimit, const QString &what,
                     const std::function<void(const QString &name, const QByteArray &bytes)> &take)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(archive.data(), zip_uint64_t(archive.size()), 0, &error);
    if (!source)
        throw Error(tr("%1 cannot be read: %2").arg(what, QString::fromUtf8(zip_error_strerror(&error))));
    std::unique_ptr<zip_t, ZipDeleter> zip(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!zip) {
        zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw Error(tr("%1 is not a readable zip archive: %2").arg(what, reason));
    }
    zip_error_fini(&error);
    qint64 total = 0;
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(zip.get(), zip_uint64_t(i), 0);
        const QString name = QString::fromUtf8(rawName ? rawName : "");
        if (name.endsWith(QLatin1Char('/')))
            continue;
        std::unique_ptr<zip_file_t, ZipFileDeleter> file(zip_fopen_index(zip.get(), zip_uint64_t(i), 0));
        if (!file)
            throw Error(tr("%1: the entry \"%2\" cannot be read: %3")
                            .arg(what, name, QString::fromUtf8(zip_strerror(zip.get()))));
        // The sizes in the directory may lie; only the bytes read count.
        QByteArray bytes;
        char buffer[64 * 1024];
        for (;;) {
            const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
            if (got < 0)
                throw Error(tr("%1: the entry \"%2\" is damaged: %3")
                                .arg(what, name, QString::fromUtf8(zip_file_strerror(file.get()))));
            if (got == 0)
                break;
            if (bytes.size() + got > limit)
                throw tooLarge(what + QLatin1String(": ") + name, limit);
            total += got;
            if (total > totalLimit)
                throw tooLarge(what, totalLimit);
            bytes.append(buffer, qsizetype(got));
        }
        take(name, bytes);
    }
}
