#pragma once

#include <QByteArrayView>
#include <QString>

// The most bytes one source (a file, a page, an unpacked archive entry) may have.
inline constexpr qint64 kDefaultImportLimit = 64 * 1024 * 1024;

// The most bytes all entries of one archive may unpack to together.
inline constexpr qint64 kDefaultArchiveLimit = 512 * 1024 * 1024;

// Throws Error naming what and the limit when the bytes are more than the limit.
void checkImportSize(QByteArrayView bytes, qint64 limit, const QString &what);

// "64 MB" style text of a limit, for messages.
QString limitText(qint64 bytes);
