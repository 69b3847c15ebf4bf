/*
 * Decodes JPEG bytes into an RGB888 QImage and encodes a QImage as JPEG with libjpeg. For
 * decoding, decodeJpegRows hands its rows to ImageSink, which refuses oversized pictures before
 * allocating. For encoding, the image is converted to RGB888 and written through a destination
 * manager that collects the output in a growing QByteArray. A libjpeg error leaves writeRows by a
 * jump back to its setjmp, and encodeJpeg turns that into an Error carrying the library's message.
 */
#include "core/pictures/JpegCodec.h"

#include "core/pictures/JpegErrors.h"

#include <QCoreApplication>
#include <jerror.h> // after jpeglib.h, which it needs

#include <algorithm>
#include <vector>

namespace {

// Beyond this the decoded picture alone would take more than 300 MB.
constexpr quint64 kMaxPixels = 100'000'000;

class ImageSink : public JpegRowSink {
public:
    void begin(QSize size) override
    {
        // The product is taken in 64 bits, so large sides cannot overflow. For example, 20000 x
        // 6000 is 120,000,000 pixels and is refused.
        if (quint64(size.width()) * quint64(size.height()) > kMaxPixels)
            throw Error(QCoreApplication::translate("JpegCodec", "The picture is too large (%1 x %2 pixels).")
                            .arg(size.width())
                            .arg(size.height()));
        image = QImage(size, QImage::Format_RGB888);
        // A null image here means the allocation failed.
        if (image.isNull())
            throw Error(QCoreApplication::translate(
                            "JpegCodec", "There is not enough memory for the picture (%1 x %2 pixels).")
                            .arg(size.width())
                            .arg(size.height()));
    }
    void row(int y, const uchar *rgb) override
    {
        // Each row is width x 3 bytes of RGB, copied into the matching scan line. begin must have
        // run first to size the image.
        std::copy_n(rgb, size_t(image.width()) * 3, image.scanLine(y));
    }
    QImage image;
};

struct Encoder {
    jpeg_compress_struct info;
    JpegErrorExit exit;
    // Records whether jpeg_create_compress ran, so the destructor only destroys a compressor that
    // exists, also after a jump out of writeRows.
    bool created = false;
    ~Encoder()
    {
        if (created)
            jpeg_destroy_compress(&info);
    }
};

// Collects the encoded bytes in a QByteArray that doubles when full.
struct ByteArrayDestination {
    jpeg_destination_mgr manager;
    // manager must stay the first member: libjpeg keeps a pointer to it, and the callbacks cast
    // that pointer back to the whole struct.
    QByteArray *bytes;
};

void startDestination(j_compress_ptr info)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(info->dest);
    // Starts with 64 KiB, all of it free.
    dest->bytes->resize(64 * 1024);
    dest->manager.next_output_byte = reinterpret_cast<JOCTET *>(dest->bytes->data());
    dest->manager.free_in_buffer = size_t(dest->bytes->size());
}

boolean growDestination(j_compress_ptr info)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(info->dest);
    // libjpeg calls this only when the buffer is full, so the whole current size is used. 64 KiB
    // grows to 128 KiB, and the new upper half is free.
    const qsizetype used = dest->bytes->size();
    bool grown = true;
    try {
        dest->bytes->resize(used * 2);
    } catch (...) {
        grown = false;
    }
    if (!grown) { // the jump must not leave from inside the catch
        // The failure is reported with libjpeg's own out-of-memory code, through the error
        // manager's exit.
        info->err->msg_code = JERR_OUT_OF_MEMORY;
        info->err->msg_parm.i[0] = 0;
        (*info->err->error_exit)(reinterpret_cast<j_common_ptr>(info));
    }
    // The data pointer is taken again after resize, because resizing may move the bytes.
    dest->manager.next_output_byte = reinterpret_cast<JOCTET *>(dest->bytes->data()) + used;
    dest->manager.free_in_buffer = size_t(used);
    return TRUE;
}

void finishDestination(j_compress_ptr info)
{
    auto *dest = reinterpret_cast<ByteArrayDestination *>(info->dest);
    // Cuts off the unwritten tail, leaving exactly the encoded bytes.
    dest->bytes->resize(dest->bytes->size() - qsizetype(dest->manager.free_in_buffer));
}

bool writeRows(Encoder &e, ByteArrayDestination &dest, const QImage &rgb, int quality)
{
    // setjmp returns nonzero when an error comes back by the jump. The work below is then
    // abandoned, and Encoder's destructor releases the compressor.
    if (setjmp(e.exit.jump))
        return false;
    e.info.err = &e.exit.manager;
    jpeg_create_compress(&e.info);
    // Set right after creation, so an error from any later step still leads to the compressor
    // being destroyed.
    e.created = true;
    dest.manager.init_destination = startDestination;
    dest.manager.empty_output_buffer = growDestination;
    dest.manager.term_destination = finishDestination;
    e.info.dest = &dest.manager;
    e.info.image_width = JDIMENSION(rgb.width());
    e.info.image_height = JDIMENSION(rgb.height());
    e.info.input_components = 3;
    e.info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&e.info); // baseline Huffman coding, not progressive
    jpeg_set_quality(&e.info, quality, TRUE);
    jpeg_start_compress(&e.info, TRUE);
    while (e.info.next_scanline < e.info.image_height) {
        // libjpeg takes rows as non-const but only reads them when compressing. The RGB888 rows
        // match 3 input components in JCS_RGB.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(e.info.next_scanline)));
        jpeg_write_scanlines(&e.info, &row, 1);
    }
    jpeg_finish_compress(&e.info);
    return true;
}

} // namespace

QImage decodeJpeg(QByteArrayView bytes)
{
    ImageSink sink;
    decodeJpegRows(bytes, sink);
    return sink.image;
}

QByteArray encodeJpeg(const QImage &image, int quality)
{
    // A null image, or one with a side longer than libjpeg accepts, is refused before any encoding
    // starts.
    if (image.isNull() || image.width() > JPEG_MAX_DIMENSION || image.height() > JPEG_MAX_DIMENSION)
        throw Error(QCoreApplication::translate(
                        "JpegCodec", "The picture cannot be saved as JPEG: its size is %1 x %2 pixels.")
                        .arg(image.width())
                        .arg(image.height()));
    // Every format is converted to RGB888, so any alpha channel is dropped.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    QByteArray bytes;
    Encoder e;
    prepareJpegErrorExit(e.exit);
    // Zero-initialised, so the callbacks and buffer fields start empty before they are assigned.
    ByteArrayDestination dest{};
    dest.bytes = &bytes;
    // Quality is clamped to 1..100: 0 becomes 1 and 150 becomes 100.
    if (!writeRows(e, dest, rgb, std::clamp(quality, 1, 100)))
        throw Error(QCoreApplication::translate("JpegCodec", "The picture could not be encoded as JPEG: %1")
                        .arg(QString::fromLocal8Bit(e.exit.message)));
    return bytes;
}
