#include "core/serve/BlankFrames.h"

#include <QtGlobal>

namespace {

// Writes the bits of one NAL unit's payload, most significant first.
class BitWriter {
public:
    void bits(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            bit((value >> i) & 1);
    }
    void bit(bool on)
    {
        m_current = quint8(m_current << 1 | (on ? 1 : 0));
        if (++m_used == 8) {
            m_bytes.append(char(m_current));
            m_current = 0;
            m_used = 0;
        }
    }
    // Exp-Golomb codes, the form of most header fields.
    void unsignedCode(quint32 value)
    {
        const quint32 coded = value + 1;
        int length = 0;
        while ((coded >> length) > 1)
            ++length;
        bits(0, length);
        bits(coded, length + 1);
    }
    void signedCode(qint32 value) { unsignedCode(value <= 0 ? quint32(-2 * value) : quint32(2 * value - 1)); }
    // The stop bit and the zeros up to the next byte, then the NAL unit with its header byte; a
    // third byte goes between two zeros and a byte below 4, so no start code can appear inside.
    QByteArray unit(quint8 header)
    {
        bit(true);
        while (m_used != 0)
            bit(false);
        QByteArray out(1, char(header));
        int zeros = 0;
        for (const char byte : std::as_const(m_bytes)) {
            if (zeros == 2 && quint8(byte) <= 3) {
                out.append('\x03');
                zeros = 0;
            }
            out.append(byte);
            zeros = byte == 0 ? zeros + 1 : 0;
        }
        return out;
    }

private:
    QByteArray m_bytes;
    quint8 m_current = 0;
    int m_used = 0;
};

constexpr quint8 kSequenceUnit = 0x67; // reference, type 7
constexpr quint8 kPictureUnit = 0x68;  // reference, type 8
constexpr quint8 kKeyFrameUnit = 0x65; // reference, type 5: instantaneous decoder refresh
constexpr quint8 kFrameUnit = 0x41;    // reference, type 1
constexpr int kFrameNumberBits = 4;

QByteArray sequenceParameters(int widthInBlocks, int heightInBlocks)
{
    BitWriter w;
    w.bits(66, 8);                        // Baseline
    w.bits(0xC0, 8);                      // constrained: a decoder of any profile takes it
    w.bits(30, 8);                        // level 3
    w.unsignedCode(0);                    // this set's number
    w.unsignedCode(kFrameNumberBits - 4); // frame numbers of 4 bits
    w.unsignedCode(2);                    // pictures shown in the order they come
    w.unsignedCode(1);                    // one reference frame
    w.bit(false);                         // no gaps in frame numbers
    w.unsignedCode(quint32(widthInBlocks - 1));
    w.unsignedCode(quint32(heightInBlocks - 1));
    w.bit(true);  // frames only, no fields
    w.bit(true);  // direct 8x8 inference
    w.bit(false); // no cropping
    w.bit(false); // no usability information: the container times the frames
    return w.unit(kSequenceUnit);
}

QByteArray pictureParameters()
{
    BitWriter w;
    w.unsignedCode(0); // this set's number
    w.unsignedCode(0); // its sequence set
    w.bit(false);      // variable-length codes, not arithmetic ones
    w.bit(false);      // no field order
    w.unsignedCode(0); // one slice group
    w.unsignedCode(0); // one reference in either list
    w.unsignedCode(0);
    w.bit(false); // no weighted prediction
    w.bits(0, 2);
    w.signedCode(0); // quantiser 26
    w.signedCode(0);
    w.signedCode(0); // no chroma offset
    w.bit(false);    // the deblocking filter as it comes
    w.bit(false);    // intra prediction from any neighbour
    w.bit(false);    // no redundant pictures
    return w.unit(kPictureUnit);
}

// Every macroblock predicts its luma and chroma from the mean of its neighbours (a middle grey
// where there are none) and adds nothing: 16x16 DC prediction, no coded block, no coefficient.
QByteArray keyFrame(int blocks)
{
    BitWriter w;
    w.unsignedCode(0); // first macroblock
    w.unsignedCode(7); // every slice of the picture intra
    w.unsignedCode(0); // picture parameter set
    w.bits(0, kFrameNumberBits);
    w.unsignedCode(0); // refresh number
    w.bit(false);      // earlier pictures may still be shown
    w.bit(false);      // a short-term reference
    w.signedCode(0);   // quantiser as the picture set says
    for (int i = 0; i < blocks; ++i) {
        w.unsignedCode(3); // intra 16x16, DC prediction, nothing coded
        w.unsignedCode(0); // chroma by DC prediction
        w.signedCode(0);   // quantiser unchanged
        w.bit(true);       // the DC block: no coefficient
    }
    return w.unit(kKeyFrameUnit);
}

// Every macroblock skipped: the picture repeats the one before.
QByteArray repeatedFrame(int blocks, int frameNumber)
{
    BitWriter w;
    w.unsignedCode(0); // first macroblock
    w.unsignedCode(5); // every slice of the picture predicted
    w.unsignedCode(0); // picture parameter set
    w.bits(quint32(frameNumber % (1 << kFrameNumberBits)), kFrameNumberBits);
    w.bit(false);                    // the set's number of references
    w.bit(false);                    // the reference list as it is
    w.bit(false);                    // references marked by the sliding window
    w.signedCode(0);                 // quantiser as the picture set says
    w.unsignedCode(quint32(blocks)); // all of them skipped
    return w.unit(kFrameUnit);
}

} // namespace

BlankFrames blankFrames(int widthInBlocks, int heightInBlocks, int frameCount)
{
    const int blocks = widthInBlocks * heightInBlocks;
    BlankFrames out{
        sequenceParameters(widthInBlocks, heightInBlocks), pictureParameters(), {keyFrame(blocks)}};
    for (int n = 1; n < frameCount; ++n)
        out.frames.append(repeatedFrame(blocks, n));
    return out;
}
