#include "core/common/TextLines.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

QList<QByteArray> split(QByteArrayView bytes, bool stopAtNul)
{
    QList<QByteArray> lines;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    qsizetype i = 0;
    for (; i < size; ++i) {
        const char c = data[i];
        if (c == '\0' && stopAtNul)
            break;
        if (c == '\r' || c == '\n') {
            lines.append(QByteArray(data + start, i - start));
            if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (i > start)
        lines.append(QByteArray(data + start, i - start));
    return lines;
}

} // namespace

qsizetype lineBreakFrom(const char *data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (mask)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    for (; i < size; ++i)
        if (data[i] == '\r' || data[i] == '\n')
            return i;
    return size;
}

qsizetype lineAfter(const char *data, qsizetype lineEnd, qsizetype size)
{
    if (lineEnd + 1 < size && data[lineEnd] == '\r' && data[lineEnd + 1] == '\n')
        return lineEnd + 2;
    return std::min(lineEnd + 1, size);
}

QList<QByteArray> splitLines(QByteArrayView bytes) { return split(bytes, false); }

QList<QByteArray> splitLinesUntilNul(QByteArrayView bytes) { return split(bytes, true); }

QByteArray joinLinesCrLf(const QList<QByteArray> &lines)
{
    qsizetype total = 0;
    for (const QByteArray &line : lines)
        total += line.size() + 2;
    QByteArray out;
    out.reserve(total);
    for (const QByteArray &line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

QStringList splitTextLines(const QString &text)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n' || c == QChar(0x2028)) {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (size > start)
        lines.append(text.mid(start));
    return lines;
}
