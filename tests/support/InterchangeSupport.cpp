/*
 * Builds input for the import reader tests: fixture files from the source tree, a one-colour JPEG
 * from the program's own encoder, and gzip and zip containers made in memory with zlib and libzip.
 * A failing library call is reported as a gtest expectation and nothing is thrown, so the test
 * goes on with whatever bytes came out.
 */
#include "tests/support/InterchangeSupport.h"

#include "core/common/FileIO.h"
#include "core/pictures/JpegCodec.h"

#include <QImage>

#include <gtest/gtest.h>
#include <zip.h>
#include <zlib.h>

QString fixturePath(const QString &name)
{
    return QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/") + name;
}

QByteArray fixture(const QString &name)
{
    return readWholeFile(fixturePath(name));
}

QByteArray jpegPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 120, 40));
    return encodeJpeg(image, 85);
}

QByteArray gzipped(const QByteArray &bytes)
{
    z_stream stream{};
    // A windowBits value of 16 + MAX_WBITS makes zlib write a gzip header and trailer instead of
    // the zlib wrapper; the level is 9 and memLevel is 8.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer is sized to deflateBound plus 64 bytes of slack, so that a single Z_FINISH call
    // can end the stream, which the Z_STREAM_END check expects.
    QByteArray out(int(deflateBound(&stream, uLong(bytes.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray zipArchive(const QList<QPair<QString, QByteArray>> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The extra reference keeps the buffer source alive after zip_close frees the archive; the
    // finished archive is read back from it below, and zip_source_free drops the last reference.
    zip_source_keep(target);
    zip_t *archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    EXPECT_NE(archive, nullptr);
    for (const auto &[name, bytes] : entries) {
        // The entry's bytes are not freed by libzip (freep 0) and must stay alive until zip_close
        // writes them, which holds because entries outlives the call.
        zip_source_t *source = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        EXPECT_GE(zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    EXPECT_EQ(zip_close(archive), 0);
    zip_source_open(target);
    // Seeks to the end to learn the archive's size, then back to the start to read it whole.
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    QByteArray out(qsizetype(size), '\0');
    zip_source_read(target, out.data(), zip_uint64_t(size));
    zip_source_close(target);
    zip_source_free(target);
    return out;
}
