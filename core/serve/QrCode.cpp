/*
 * Encodes text as a QR code through libqrencode and draws it with half-block characters for a
 * terminal.
 */
#include "core/serve/QrCode.h"

#include "core/common/Error.h"

#include <QCoreApplication>

#include <qrencode.h>

QrCode makeQrCode(QByteArrayView text)
{
    const QByteArray zeroEnded = text.toByteArray();
    // Version 0 lets the library pick the smallest version that fits; toByteArray gives the
    // zero-ended copy the call reads.
    QRcode *made = QRcode_encodeString8bit(zeroEnded.constData(), 0, QR_ECLEVEL_M);
    if (!made)
        throw Error(QCoreApplication::translate("QrCode", "The QR code could not be made."));
    QrCode code;
    code.size = made->width;
    code.modules.reserve(qsizetype(made->width) * made->width);
    for (int i = 0; i < made->width * made->width; ++i)
        code.modules.append(made->data[i] & 1);
    QRcode_free(made);
    return code;
}

QString terminalDrawing(const QrCode &code)
{
    // Dark modules are drawn as spaces on a light ground, so the code reads on dark terminals too.
    constexpr int kQuiet = 2;
    const int span = code.size + 2 * kQuiet;
    auto dark = [&](int x, int y) {
        x -= kQuiet;
        y -= kQuiet;
        return x >= 0 && y >= 0 && x < code.size && y < code.size && code.dark(x, y);
    };
    QString out;
    for (int y = 0; y < span; y += 2) {
        for (int x = 0; x < span; ++x) {
            // A text line holds rows y and y+1; when span is odd, the last line's lower row is
            // treated as light.
            const bool top = dark(x, y), bottom = y + 1 < span && dark(x, y + 1);
            out += top ? (bottom ? QChar(u' ') : QChar(u'▄')) : (bottom ? QChar(u'▀') : QChar(u'█'));
        }
        out += u'\n';
    }
    return out;
}
