/*
 * Builds, once, an MP4 file around the blank H.264 stream from blankFrames: an ftyp box, a moov
 * box that describes one video track, then an mdat box that holds the frames. Every box is put
 * together bottom up from big-endian fields written by u8, u16 and u32 and wrapped by box or
 * fullBox. The sample table points into mdat by an absolute file offset. makeVideo therefore
 * measures the movie box first and builds it a second time with the real offset. awakeVideo keeps
 * the result in a function-local static.
 */
#include "core/serve/AwakeVideo.h"

#include "core/serve/BlankFrames.h"

#include <QList>
#include <QtEndian>

namespace {

constexpr int kWidthInBlocks = 8, kHeightInBlocks = 8; // 128 x 128 pixels
constexpr int kFrames = 4;
constexpr quint32 kTimescale = 1000;  // ticks per second
// With kFrames = 4 frames of 1000 ticks at 1000 ticks a second, the movie lasts 4 seconds.
constexpr quint32 kFrameTicks = 1000; // one frame a second: the picture never changes

QByteArray u8(quint8 v)
{
    return QByteArray(1, char(v));
}
QByteArray u16(quint16 v)
{
    QByteArray out(2, '\0');
    qToBigEndian(v, out.data());
    return out;
}
QByteArray u32(quint32 v)
{
    QByteArray out(4, '\0');
    qToBigEndian(v, out.data());
    return out;
}

// An MP4 box: its size, its four-letter type, its content.
QByteArray box(const char *type, const QByteArray &content)
{
    // The size counts the 8 header bytes as well, so an empty content gives a box of 8 bytes.
    return u32(quint32(8 + content.size())) + QByteArray(type, 4) + content;
}
// A box with a version and flags before its content.
QByteArray fullBox(const char *type, quint32 flags, const QByteArray &content)
{
    // The version byte is always 0 here. It shares one 32-bit word with the 24 flag bits, and the
    // mask keeps the flags from spilling into it.
    return box(type, u32(flags & 0xFFFFFF) + content);
}

QByteArray unitMatrix()
{
    // This is the identity transform in the fixed-point form the format stores its matrices in.
    return u32(0x10000) + u32(0) + u32(0) + u32(0) + u32(0x10000) + u32(0) + u32(0) + u32(0) +
           u32(0x40000000);
}

QByteArray sampleEntry(const BlankFrames &stream)
{
    const QByteArray &sps = stream.sequenceParameters;
    // The avcC record copies the profile, constraint flags and level from bytes 1 to 3 of the
    // sequence set, past its NAL header byte. 0xFF declares 4-byte length prefixes, which match
    // the u32 lengths makeVideo writes before each frame.
    const QByteArray avcConfiguration = u8(1) + sps.mid(1, 3) + u8(0xFF) /* 4-byte lengths */ +
                                        u8(0xE1) /* one sequence set */ + u16(quint16(sps.size())) + sps +
                                        u8(1) + u16(quint16(stream.pictureParameters.size())) +
                                        stream.pictureParameters;
    // The 128 x 128 size here must agree with the size blankFrames writes into the sequence set
    // and with the size in the tkhd box.
    return box("avc1", QByteArray(6, '\0') + u16(1) /* data reference */ + QByteArray(16, '\0') +
                           u16(16 * kWidthInBlocks) + u16(16 * kHeightInBlocks) + u32(0x480000) +
                           u32(0x480000) + u32(0) + u16(1) /* frames per sample */ + QByteArray(32, '\0') +
                           u16(0x18) /* colour depth */ + u16(0xFFFF) + box("avcC", avcConfiguration));
}

QByteArray sampleTable(const BlankFrames &stream, quint32 dataOffset)
{
    const auto count = quint32(stream.frames.size());
    QByteArray sizes;
    // Each sample's size includes its 4-byte length prefix, as the sample lies in mdat.
    for (const QByteArray &frame : stream.frames)
        sizes += u32(quint32(4 + frame.size()));
    // All samples sit in one chunk that starts at dataOffset, so stsc names one chunk of count
    // samples and stco needs a single entry. stts gives every sample the same kFrameTicks.
    return box("stbl", fullBox("stsd", 0, u32(1) + sampleEntry(stream)) +
                           fullBox("stts", 0, u32(1) + u32(count) + u32(kFrameTicks)) +
                           fullBox("stss", 0, u32(1) + u32(1)) /* only the first is a key frame */ +
                           fullBox("stsc", 0, u32(1) + u32(1) + u32(count) + u32(1)) +
                           fullBox("stsz", 0, u32(0) + u32(count) + sizes) +
                           fullBox("stco", 0, u32(1) + u32(dataOffset)));
}

QByteArray movie(const BlankFrames &stream, quint32 dataOffset)
{
    // For 4 frames this gives 4 x 1000 = 4000 ticks, used by mvhd, tkhd and mdhd alike.
    const quint32 duration = quint32(stream.frames.size()) * kFrameTicks;
    const QByteArray header =
        fullBox("mvhd", 0,
                u32(0) + u32(0) + u32(kTimescale) + u32(duration) + u32(0x10000) + u16(0x100) +
                    QByteArray(10, '\0') + unitMatrix() + QByteArray(24, '\0') + u32(2) /* next track */);
    // Track width and height are 16.16 fixed point, so 128 pixels are stored as 128 << 16.
    const QByteArray track =
        fullBox("tkhd", 3 /* enabled, in the movie */,
                u32(0) + u32(0) + u32(1) + u32(0) + u32(duration) + QByteArray(8, '\0') + u16(0) + u16(0) +
                    u16(0) + u16(0) + unitMatrix() + u32(quint32(16 * kWidthInBlocks) << 16) +
                    u32(quint32(16 * kHeightInBlocks) << 16));
    const QByteArray media =
        fullBox("mdhd", 0,
                u32(0) + u32(0) + u32(kTimescale) + u32(duration) + u16(0x55C4) /* "und" */ + u16(0)) +
        fullBox("hdlr", 0, u32(0) + QByteArray("vide") + QByteArray(12, '\0') + QByteArray("Saffin", 7)) +
        box("minf", fullBox("vmhd", 1, QByteArray(8, '\0')) +
                        box("dinf", fullBox("dref", 0, u32(1) + fullBox("url ", 1 /* in this file */, {}))) +
                        sampleTable(stream, dataOffset));
    return box("moov", header + box("trak", track + box("mdia", media)));
}

QByteArray makeVideo()
{
    const BlankFrames stream = blankFrames(kWidthInBlocks, kHeightInBlocks, kFrames);
    const QByteArray type = box("ftyp", QByteArray("isom") + u32(0x200) + QByteArray("isomiso2avc1mp41"));
    QByteArray samples;
    for (const QByteArray &frame : stream.frames)
        samples += u32(quint32(frame.size())) + frame;
    // The movie's size does not depend on where the samples start, so it is measured first.
    const auto movieSize = quint32(movie(stream, 0).size());
    // The 8 bytes skip mdat's own header, so the offset lands on the first sample's length prefix.
    const quint32 dataOffset = quint32(type.size()) + movieSize + 8;
    return type + movie(stream, dataOffset) + box("mdat", samples);
}

} // namespace

const QByteArray &awakeVideo()
{
    // C++ runs this initialisation only once, even when requests on several threads ask for the
    // video at the same moment.
    static const QByteArray video = makeVideo();
    return video;
}
