/*
 * Converts between Unicode and the Windows-1252 code page, and reads text that may start with a
 * byte-order mark. A single table gives the characters for bytes 0x80 to 0x9F, and every other
 * byte maps to the code point of the same value. Encoding keeps those same-value characters as
 * they are and looks every other character up in a reverse hash built once from the table. Bytes
 * the table leaves undefined decode to C1 controls and encode back to the same bytes. Text without
 * a mark is read as this code page.
 */
#include "core/common/TextEncoding.h"

#include <QHash>
#include <QStringDecoder>

namespace {

// Bytes 0x80 to 0x9F of Windows-1252; 0 marks the five undefined positions.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char16_t decodeByte(unsigned char b)
{
    if (b >= 0x80 && b <= 0x9F) {
        const char16_t mapped = kHighControls[b - 0x80];
        return mapped ? mapped : char16_t(b); // undefined bytes pass through as C1 controls
    }
    return char16_t(b);
}

const QHash<char16_t, char> &encodeTable()
{
    // Built once, on first use. Undefined positions are left out, so only defined characters can
    // be found in it.
    static const QHash<char16_t, char> table = [] {
        QHash<char16_t, char> t;
        for (int i = 0; i < 32; ++i)
            if (kHighControls[i])
                t.insert(kHighControls[i], char(0x80 + i));
        return t;
    }();
    return table;
}

} // namespace

QByteArray toAnsi(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        // The five undefined bytes decode to C1 controls; they go back to the same bytes.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF) || (c >= 0x80 && c <= 0x9F && !kHighControls[c - 0x80])) {
            out.append(char(c));
        } else {
            const auto it = encodeTable().constFind(c);
            out.append(it != encodeTable().constEnd() ? *it : '?');
        }
    }
    return out;
}

QString fromAnsi(QByteArrayView bytes)
{
    // Always one QChar per byte, so the string is made at full size and filled in place.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(decodeByte(static_cast<unsigned char>(bytes[i])));
    return out;
}

QString decodeWithByteOrderMark(QByteArrayView bytes)
{
    // Compares the first bytes with a mark; false when there are fewer bytes than the mark has.
    auto startsWith = [&](std::initializer_list<unsigned char> mark) {
        if (bytes.size() < qsizetype(mark.size()))
            return false;
        qsizetype i = 0;
        for (unsigned char m : mark)
            if (static_cast<unsigned char>(bytes[i++]) != m)
                return false;
        return true;
    };
    // The mark is sliced off before decoding, so it never becomes part of the text.
    if (startsWith({0xFF, 0xFE}))
        return QStringDecoder(QStringDecoder::Utf16LE)(bytes.sliced(2));
    if (startsWith({0xFE, 0xFF}))
        return QStringDecoder(QStringDecoder::Utf16BE)(bytes.sliced(2));
    if (startsWith({0xEF, 0xBB, 0xBF}))
        return QString::fromUtf8(bytes.sliced(3));
    // Without a mark the bytes are read as Windows-1252, so a UTF-8 file that lacks its mark shows
    // each non-ASCII letter as two or more characters.
    return fromAnsi(bytes);
}

QByteArray encodeUtf16LeWithMark(const QString &text)
{
    QByteArray out;
    out.reserve(2 + text.size() * 2);
    // The mark comes first, then each UTF-16 unit low byte before high byte; for example "A"
    // (U+0041) gives 41 00.
    out.append(char(0xFF)).append(char(0xFE));
    for (QChar c : text) {
        const char16_t u = c.unicode();
        out.append(char(u & 0xFF)).append(char(u >> 8));
    }
    return out;
}
