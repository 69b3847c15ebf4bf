/*
 * Checks and tidies outside bytes for text use. textProblem decodes strict UTF-8 and names the
 * first control character. printable decodes leniently and masks control characters with '?'. Both
 * use isControl.
 */
#include "apps/saffin-exchange/TextCheck.h"

#include <QCoreApplication>
#include <QStringDecoder>

namespace {

// Covers everything below 0x20, DEL and the C1 range, so 0x7F through 0x9F all count.
bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString textProblem(QByteArrayView bytes, bool allowLineBreaks)
{
    // Stateless: each call decodes the bytes whole, and hasError reports any invalid sequence.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return QCoreApplication::translate("TextCheck", "is not valid UTF-8");
    for (const char32_t c : text.toUcs4())
        if (isControl(c) && !(allowLineBreaks && (c == '\r' || c == '\n')))
            return QCoreApplication::translate("TextCheck", "holds the control character U+%1")
                .arg(uint(c), 4, 16, QLatin1Char('0'));
    return QString();
}

QString printable(QByteArrayView bytes, int maxCharacters)
{
    // Takes at most four bytes per wanted character, the longest UTF-8 sequence, so the default of
    // 80 characters decodes at most 320 bytes.
    QString text = QString::fromUtf8(bytes.first(std::min<qsizetype>(bytes.size(), maxCharacters * 4)));
    for (QChar &c : text)
        if (isControl(c.unicode()))
            c = QLatin1Char('?');
    if (text.size() > maxCharacters)
        text = text.left(maxCharacters) + QStringLiteral("...");
    return text;
}
