/*
 * Turns JPEG bytes into RGB rows for a JpegRowSink and turns every libjpeg fatal error into a
 * thrown Error. decodeJpegRows owns the Decoder and prepares its error exit, then runs
 * startDecoding for the header and readRows for the pixels. Each step sets its own jump point
 * before calling libjpeg, because a longjmp lands at the latest setjmp.
 */
#include "core/pictures/JpegRows.h"

#include "core/pictures/JpegErrors.h"

#include <QCoreApplication>
#include <jerror.h> // after jpeglib.h, which it needs
#include <vector>

namespace {

// Rows asked for per jpeg_read_scanlines call; the call may return fewer, so each batch takes its
// first row index from output_scanline.
constexpr unsigned kBatchRows = 16;

// The detail is the text libjpeg's format_message wrote into the exit's buffer, read as local
// 8-bit.
Error decodeError(const char *detail)
{
    return Error(QCoreApplication::translate("JpegCodec", "The picture is not a readable JPEG file: %1")
                     .arg(QString::fromLocal8Bit(detail)));
}

struct Decoder {
    jpeg_decompress_struct info;
    JpegErrorExit exit;
    bool created = false;
    // created is set only after jpeg_create_decompress, so this destructor, which also runs when
    // an Error leaves decodeJpegRows, destroys only a created object.
    ~Decoder()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

bool startDecoding(Decoder &d, const unsigned char *data, unsigned long size)
{
    if (setjmp(d.exit.jump))
        return false;
    d.info.err = &d.exit.manager;
    jpeg_create_decompress(&d.info);
    d.created = true;
    jpeg_mem_src(&d.info, data, size);
    jpeg_read_header(&d.info, TRUE);
    // CMYK and YCCK are requested as CMYK and converted below; grey and every other colour space
    // are requested as RGB.
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    return true;
}

// Decodes a few rows at a time into a small buffer, so a large picture never needs a whole-size copy.
bool readRows(Decoder &d, JpegRowSink &sink, unsigned char *batch, unsigned char *rgb)
{
    if (setjmp(d.exit.jump))
        return false;
    jpeg_start_decompress(&d.info);
    const bool cmyk = d.info.out_color_space == JCS_CMYK;
    const bool inverted = d.info.saw_Adobe_marker; // Adobe writes CMYK inverted (0 = full ink)
    const size_t stride = size_t(d.info.output_width) * size_t(d.info.output_components);
    JSAMPROW rows[kBatchRows];
    for (unsigned i = 0; i < kBatchRows; ++i)
        rows[i] = batch + i * stride;
    while (d.info.output_scanline < d.info.output_height) {
        const unsigned first = d.info.output_scanline;
        const unsigned count = jpeg_read_scanlines(&d.info, rows, kBatchRows);
        for (unsigned i = 0; i < count; ++i) {
            if (!cmyk) {
                sink.row(int(first + i), rows[i]);
                continue;
            }
            const unsigned char *in = rows[i];
            unsigned char *out = rgb;
            for (unsigned x = 0; x < d.info.output_width; ++x, in += 4, out += 3) {
                // Example: an Adobe pixel (255, 0, 255, 255) gives k 255 and RGB (255, 0, 255),
                // while a plain pixel of four zeros gives white.
                const int k = inverted ? in[3] : 255 - in[3];
                for (int c = 0; c < 3; ++c)
                    out[c] = uchar(((inverted ? in[c] : 255 - in[c]) * k + 127) / 255);
            }
            sink.row(int(first + i), rgb);
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

} // namespace

bool looksLikeJpeg(QByteArrayView bytes)
{
    return bytes.size() >= 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

void decodeJpegRows(QByteArrayView bytes, JpegRowSink &sink)
{
    Decoder d;
    prepareJpegErrorExit(d.exit);
    if (!startDecoding(d, reinterpret_cast<const unsigned char *>(bytes.data()), (unsigned long)bytes.size()))
        throw decodeError(d.exit.message);
    sink.begin(QSize(int(d.info.image_width), int(d.info.image_height)));
    const size_t width = d.info.image_width;
    // Four bytes per pixel fits batches of both three-component RGB and CMYK; rgb is written only
    // for CMYK rows.
    std::vector<unsigned char> batch(width * 4 * kBatchRows), rgb(width * 3);
    if (!readRows(d, sink, batch.data(), rgb.data()))
        throw decodeError(d.exit.message);
}
