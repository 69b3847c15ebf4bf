/*
 * Splits byte and wide text into lines and joins byte lines with CR LF. lineBreakFrom finds each
 * break, and lineAfter steps past it. Because of this, CR LF counts as one break, and a lone CR or
 * a lone LF counts as one break each.
 */
#include "core/common/TextLines.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

qsizetype lineBreakFrom(const char *data, qsizetype from, qsizetype size)
{
    qsizetype i = from;
#ifdef __SSE2__
    // With SSE2, sixteen bytes are compared with CR and with LF at once. The movemask gives one
    // bit for each byte that matched, and the lowest set bit is the first break: a mask of 0b1000
    // means the break is at i + 3. Bytes after the last full block go to the plain loop below.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const int mask =
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(block, cr), _mm_cmpeq_epi8(block, lf)));
        if (mask)
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    for (; i < size; ++i)
        if (data[i] == '\r' || data[i] == '\n')
            return i;
    return size;
}

QList<QByteArray> splitLines(QByteArrayView bytes)
{
    QList<QByteArray> lines;
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    // Empty input gives no lines. "a\r\n\r\nb" gives "a", "" and "b", since each break ends
    // exactly one line.
    for (qsizetype start = 0; start < size;) {
        const qsizetype end = lineBreakFrom(data, start, size);
        lines.append(QByteArray(data + start, end - start));
        start = lineAfter(data, end, size);
    }
    return lines;
}

QList<QByteArray> splitLinesUntilNul(QByteArrayView bytes)
{
    // Bytes from the first NUL on are dropped before splitting.
    const qsizetype nul = bytes.indexOf('\0');
    return splitLines(nul < 0 ? bytes : bytes.first(nul));
}

QByteArray joinLinesCrLf(const QList<QByteArray> &lines)
{
    // The size is counted first, two bytes of CR LF per line, so the output is reserved once.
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
    forEachLine<LineSeparator::Break>(
        text, [&lines](QStringView line, QStringView) { lines.append(line.toString()); });
    return lines;
}
