#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Unpacks gzip (or zlib) data; throws Error naming what when it is damaged or would unpack to more
// than limit bytes, so a small bomb never fills the memory.
QByteArray gunzip(QByteArrayView packed, qint64 limit, const QString &what);

// Calls take(name, bytes) for every file in a zip archive, in archive order. An entry over the
// limit, or all entries together over totalLimit, throws Error; so does a damaged archive.
void forEachZipEntry(QByteArrayView archive, qint64 limit, qint64 totalLimit, const QString &what,
                     const std::function<void(const QString &name, const QByteArray &bytes)> &take);
