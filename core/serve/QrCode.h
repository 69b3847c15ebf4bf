#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

// A QR code as rows of dark (true) and light modules, without the quiet zone around it.
struct QrCode {
    int size = 0;
    QList<bool> modules; // row after row

    bool dark(int x, int y) const { return modules[y * size + x]; }
};

// The code of a text (an address), at medium error correction. Throws Error when it cannot be made.
QrCode makeQrCode(QByteArrayView text);

// The code drawn with block characters for a terminal: two module rows per text line, light on
// the terminal's own background kept as a quiet zone of two modules.
QString terminalDrawing(const QrCode &code);
