#include "core/store/SearchLowering.h"

#include <QChar>
#include <QList>

#include <array>

namespace {

void appendUtf8(QByteArray &out, char32_t c)
{
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// QChar leaves the dotted capital I as it is, the one letter whose full lower case takes two
// characters; its simple mapping, the one every other letter gets here, is "i".
char32_t simpleLower(char32_t c)
{
    return c == 0x130 ? U'i' : QChar::toLower(c);
}

// The two-byte characters (Latin, Greek, Cyrillic: most letters of recipe texts) are looked up.
struct TwoByteTable {
    struct Lowered {
        char bytes[4];
        quint8 size;
    };
    std::array<Lowered, 0x800> entries{};
    TwoByteTable()
    {
        for (char32_t c = 0x80; c < 0x800; ++c) {
            QByteArray bytes;
            appendUtf8(bytes, simpleLower(c));
            Lowered &entry = entries[c];
            entry.size = quint8(bytes.size());
            std::copy(bytes.begin(), bytes.end(), entry.bytes);
        }
    }
};

bool continuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

void appendSearchLowered(QByteArray &out, QByteArrayView utf8)
{
    static const TwoByteTable twoBytes;
    const auto *text = reinterpret_cast<const unsigned char *>(utf8.data());
    const qsizetype size = utf8.size();
    const qsizetype start = out.size();
    // Lower case never takes more than three bytes for two, nor more than the original otherwise.
    out.resize(start + size + size / 2 + 4);
    char *dst = out.data() + start;
    qsizetype i = 0;
    while (i < size) {
        const unsigned char lead = text[i];
        if (lead < 0x80) {
            *dst++ = char(lead >= 'A' && lead <= 'Z' ? lead + 32 : lead);
            ++i;
            continue;
        }
        char32_t c = 0;
        qsizetype length = 0;
        if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && continuation(text[i + 1])) {
            const auto &entry = twoBytes.entries[((lead & 0x1F) << 6) | (text[i + 1] & 0x3F)];
            for (int b = 0; b < entry.size; ++b)
                *dst++ = entry.bytes[b];
            i += 2;
            continue;
        }
        if (lead >= 0xE0 && lead <= 0xEF && i + 2 < size && continuation(text[i + 1]) &&
            continuation(text[i + 2])) {
            c = char32_t((lead & 0x0F) << 12 | (text[i + 1] & 0x3F) << 6 | (text[i + 2] & 0x3F));
            length = c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? 3 : 0;
        } else if (lead >= 0xF0 && lead <= 0xF4 && i + 3 < size && continuation(text[i + 1]) &&
                   continuation(text[i + 2]) && continuation(text[i + 3])) {
            c = char32_t((lead & 0x07) << 18 | (text[i + 1] & 0x3F) << 12 | (text[i + 2] & 0x3F) << 6 |
                         (text[i + 3] & 0x3F));
            length = c >= 0x10000 && c <= 0x10FFFF ? 4 : 0;
        }
        if (length == 0) {
            // Not UTF-8: the rest goes the slow way, decoded as everywhere else (U+FFFD for bad bytes).
            out.resize(dst - out.constData());
            out += searchLoweredText(QString::fromUtf8(utf8.sliced(i)));
            return;
        }
        const char32_t lower = simpleLower(c);
        if (lower == c) {
            for (qsizetype b = 0; b < length; ++b)
                *dst++ = char(text[i + b]);
        } else {
            QByteArray bytes;
            appendUtf8(bytes, lower);
            for (char b : bytes)
                *dst++ = b;
        }
        i += length;
    }
    out.resize(dst - out.constData());
}

QByteArray searchLowered(QByteArrayView utf8)
{
    QByteArray out;
    appendSearchLowered(out, utf8);
    return out;
}

QByteArray searchLoweredText(const QString &text)
{
    QList<uint> characters = text.toUcs4();
    for (uint &c : characters)
        c = simpleLower(char32_t(c));
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), characters.size())
        .toUtf8();
}
