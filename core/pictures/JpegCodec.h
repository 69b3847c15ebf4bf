#pragma once

#include "core/pictures/JpegRows.h"

#include <QByteArray>
#include <QImage>

// Pictures to and from JPEG, on top of the row decoder.

// Decodes at full size into 24-bit RGB.
QImage decodeJpeg(QByteArrayView bytes);

// Encodes as a baseline (not progressive) 24-bit colour JPEG; quality 1 to 100.
QByteArray encodeJpeg(const QImage &image, int quality);
