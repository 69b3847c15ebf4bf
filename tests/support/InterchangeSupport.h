#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Test material for the import readers.

QString fixturePath(const QString &name);
QByteArray fixture(const QString &name);

// A JPEG of the given size, filled with one colour.
QByteArray jpegPicture(int width, int height);

// gzip data of the bytes, made with zlib.
QByteArray gzipped(const QByteArray &bytes);

// A zip archive with the entries in order, made with libzip.
QByteArray zipArchive(const QList<QPair<QString, QByteArray>> &entries);
