/*
 * Turns fetched HTML bytes into text by choosing a charset: the Content-Type's charset, else a
 * byte-order mark, else the first charset a <meta> tag names near the top. Latin-1 and ASCII names
 * go to the Windows-1252 reader, and other known names go to QStringDecoder. Unknown names are
 * read as UTF-8; with no name at all, invalid UTF-8 falls back to Windows-1252.
 */
#include "core/import/HtmlCharset.h"

#include "core/common/TextEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>

namespace {

constexpr qsizetype kMetaScanBytes = 4096; // browsers look for the <meta> in the first 1024

QByteArray charsetIn(const QString &text)
{
    // The capture stops at a quote, space, semicolon or ">", so `text/html; charset="UTF-8"`
    // yields "utf-8" once lowered.
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?\\s*([A-Za-z0-9._:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = charset.match(text);
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QByteArray metaCharset(QByteArrayView bytes)
{
    static const QRegularExpression meta(QStringLiteral("<meta\\b[^>]*>"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps every byte to one character, so the tag search works whatever the real encoding
    // is.
    const QString head = QString::fromLatin1(bytes.first(std::min(bytes.size(), kMetaScanBytes)));
    auto matches = meta.globalMatch(head);
    while (matches.hasNext()) {
        // Both <meta charset> and an http-equiv content value contain "charset=", so one pattern
        // catches either form.
        const QByteArray charset = charsetIn(matches.next().captured(0));
        if (!charset.isEmpty())
            return charset;
    }
    return {};
}

bool isWindows1252(const QByteArray &charset)
{
    static const QByteArray names[] = {"windows-1252", "cp1252", "x-cp1252",  "iso-8859-1",
                                       "iso8859-1",    "latin1", "l1",        "iso_8859-1",
                                       "us-ascii",     "ascii",  "iso-ir-100"};
    return std::find(std::begin(names), std::end(names), charset) != std::end(names);
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QString decodeHtml(QByteArrayView bytes, QByteArrayView contentType)
{
    const QByteArray header = charsetIn(QString::fromLatin1(contentType));
    // A header charset outranks a byte-order mark; the mark decides only when the header names
    // none.
    if (header.isEmpty() &&
        (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")))
        return decodeWithByteOrderMark(bytes);
    const QByteArray charset = header.isEmpty() ? metaCharset(bytes) : header;
    if (isWindows1252(charset))
        return fromAnsi(bytes);
    if (!charset.isEmpty() && charset != "utf-8" && charset != "utf8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    // A named charset, whether UTF-8 or one QStringDecoder does not know, is read as UTF-8 even
    // from invalid bytes. Only unnamed bytes are tested: "caf\xE9" fails as UTF-8 and is read as
    // Windows-1252, giving "café".
    if (!charset.isEmpty() || isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return fromAnsi(bytes);
}
