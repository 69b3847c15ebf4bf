/*
 * Converts between the editor's fields and a recipe's stored form: category marks to a bit string,
 * line breaks to and from CR LF, a picture file to an image. Saving passes through a temporary
 * JPEG and the picture hand-over.
 */
#include "ui/editor/RecipeEditing.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/pictures/JpegCodec.h"
#include "core/pictures/PictureScaling.h"
#include "core/store/Categories.h"
#include "core/store/PictureHandOver.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

QByteArray savedCategoryBits(const QList<bool> &marks)
{
    // With no mark set, every value gets a '1', e.g. three unmarked values give "111"; an empty
    // list gives an empty string.
    if (std::none_of(marks.begin(), marks.end(), [](bool marked) { return marked; }))
        return QByteArray(marks.size(), '1');
    return CategoryBitString(marks);
}

QByteArray storedText(const QString &fieldText)
{
    QString text = fieldText;
    // CR LF goes first so it stays one break, not two. Then every break becomes a bare LF and
    // finally CR LF, e.g. "a\r\nb\rc" gives "a\r\nb\r\nc".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text.toUtf8();
}

QString fieldText(QByteArrayView stored)
{
    QString text = QString::fromUtf8(stored);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QImage loadPictureFile(const QString &path)
{
    // Read outside the try, so an Error while reading is not rewrapped with the picture's name.
    const QByteArray bytes = readWholeFile(path);
    const QString name = QFileInfo(path).fileName();
    try {
        if (looksLikeJpeg(bytes))
            return decodeJpeg(bytes);
    } catch (const Error &error) {
        throw Error(QCoreApplication::translate("RecipeEditing", "The picture \"%1\" cannot be loaded. %2")
                        .arg(name, error.text()));
    }
    // Other formats go through the toolkit's reader, which takes the format from the bytes, not
    // from the file's suffix.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull())
        throw Error(QCoreApplication::translate("RecipeEditing", "The picture \"%1\" cannot be loaded: %2")
                        .arg(name, reader.errorString()));
    return opaqueRgb888(image);
}

void saveRecipe(RecipeStore &store, const QString &dataDir, NewRecipe recipe, const QImage &picture)
{
    recipe.picture = picture.isNull() ? PictureFrom::Nothing : PictureFrom::HandOverFile;
    if (!picture.isNull()) {
        // Whatever format the picture came in, the scaling reads "temp.jpg" as JPEG.
        const QString page = dataDir + QStringLiteral("temp.jpg");
        writeFileAtomically(page, encodeJpeg(picture, 90));
        ScalePictureFile(page, pictureHandOverFile(dataDir));
    }
    // One change: a save that fails leaves the stored recipe and every file as they were.
    store.replaceRecipe(recipe);
}
