#include "core/pictures/ImportPicture.h"

#include "core/common/Error.h"
#include "core/pictures/JpegCodec.h"
#include "core/pictures/PictureScaling.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>

namespace {

constexpr int kBox = 300;
constexpr qint64 kMaxSourcePixels = 80'000'000; // a picture bomb declares a size it never fills

QImage decoded(QByteArrayView picture)
{
    QBuffer buffer;
    buffer.setData(picture.toByteArray());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxSourcePixels)
        throw Error(QCoreApplication::translate("ImportPicture",
                                                "The picture of %1 x %2 pixels is too large to be read.")
                        .arg(size.width())
                        .arg(size.height()));
    if (looksLikeJpeg(picture)) {
        // A photo many times the box is decoded at a fraction of its size (the decoder does that
        // almost for free), still twice the size it gets in the box, so the box is filled as sharply.
        int fraction = 1;
        while (size.isValid() && fraction < 8 &&
               std::max(size.width(), size.height()) / (fraction * 2) >= 2 * kBox)
            fraction *= 2;
        if (fraction > 1) {
            reader.setScaledSize(QSize(size.width() / fraction, size.height() / fraction));
            if (const QImage image = reader.read(); !image.isNull())
                return opaqueRgb888(image);
        }
        return decodeJpeg(picture);
    }
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QCoreApplication::translate("ImportPicture", "The picture cannot be read: %1")
                        .arg(reader.errorString()));
    return opaqueRgb888(image);
}

QSize jpegSize(QByteArrayView picture)
{
    QBuffer buffer;
    buffer.setData(picture.toByteArray());
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer, "jpeg").size();
}

} // namespace

QByteArray storedPicture(QByteArrayView picture)
{
    if (looksLikeJpeg(picture)) {
        const QSize size = jpegSize(picture);
        if (size.isValid() && size.width() <= kBox && size.height() <= kBox) {
            decodeJpeg(picture); // only whole pictures are kept as they are
            return picture.toByteArray();
        }
    }
    // As the editor saves a picture: a JPEG of what was loaded, then fitted into the box.
    QBuffer source;
    source.setData(encodeJpeg(decoded(picture), 90));
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    ScalePicture(source, target, kBox, kBox, QStringLiteral(".jpg"), true);
    return target.data();
}
