/*
 * Builds the inputs the exchange tests feed in: zip archives written by libzip into memory, the
 * two-entry upload of a recipe package, generated JPEG pictures, a sample recipe, and upload or
 * plain mails with CR LF line ends. KitFolder gives each test a fresh temporary folder with an
 * exchange folder path and a Maildir holding new, cur and tmp. It runs exchange commands
 * in-process and keeps their output in out and err, which each run overwrites.
 */
#include "tests/apps/saffin-exchange/KitFixture.h"

#include "apps/saffin-exchange/ExchangeCommand.h"
#include "core/common/FileIO.h"
#include "core/pictures/JpegCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>

#include <stdexcept>
#include <zip.h>

QByteArray zipOf(const QList<ZipEntry> &entries)
{
    zip_error_t error;
    zip_error_init(&error);
    // The archive is written into this growable memory buffer. zip_source_keep takes an extra
    // reference so the buffer outlives zip_close, which would otherwise free it together with the
    // archive.
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("zip: cannot open");
    zip_source_keep(buffer);
    for (const ZipEntry &entry : entries) {
        // The buffer source does not copy the entry bytes, so they must stay alive until zip_close
        // writes them; the entries list is held for the whole call.
        zip_source_t *source =
            zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0)
            throw std::runtime_error("zip: cannot add");
        // Compression is set per entry after it is added: deflate by default, and stored when a
        // test asks for deflate = false.
        zip_set_file_compression(archive, zip_uint64_t(index), entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 0);
    }
    if (zip_close(archive) < 0)
        throw std::runtime_error("zip: cannot close");
    // After close the buffer holds the finished archive. Its size is found by seeking to the end,
    // and then the bytes are read from the start.
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    QByteArray bytes(qsizetype(zip_source_tell(buffer)), '\0');
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, bytes.data(), zip_uint64_t(bytes.size()));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

QByteArray uploadOfFiles(const QByteArray &index, const QByteArray &data)
{
    // The index goes into RezList.new and the record data into Rezepte.new.
    return zipOf({{"RezList.new", index}, {"Rezepte.new", data}});
}

QByteArray uploadOf(const QList<PackageRecipe> &recipes)
{
    const PackageFiles files = writePackage(recipes);
    return uploadOfFiles(files.index, files.data);
}

QByteArray jpegPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    // A gradient in both directions, so the image is not uniform; x * 255 / width stays within 0
    // to 254.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 120));
    return encodeJpeg(image, 80);
}

PackageRecipe sampleRecipe(const QByteArray &name, bool withPicture)
{
    PackageRecipe recipe;
    recipe.name = name;
    recipe.author = "Jürgen Weiß";
    // 21 digits, the count the check wants for dimension 4, as the "categories of another
    // dimension" case shows.
    recipe.dimension = "4";
    recipe.categories = "100000000000000000001";
    recipe.language = "German";
    recipe.ingredients = "500 g Kartoffeln\r\n2 Zwiebeln\r\n1 EL Öl";
    recipe.preparation = "Kartoffeln schälen, würfeln.\r\nIn Öl anbraten, bis sie goldbraun sind.";
    if (withPicture)
        recipe.picture = jpegPicture(300, 200);
    return recipe;
}

QByteArray uploadMail(const QByteArray &attachment, const QByteArray &fileName, const QByteArray &from)
{
    // Base64 is wrapped at 76 characters per CR LF line. The attachment's unencoded size appears
    // both in the Subject and in the text part.
    QByteArray encoded = attachment.toBase64();
    QByteArray wrapped;
    for (qsizetype i = 0; i < encoded.size(); i += 76)
        wrapped += encoded.mid(i, 76) + "\r\n";
    const QByteArray size = QByteArray::number(attachment.size());
    return "From: " + from +
           "\r\n"
           "To: <recipes@saffin.invalid>\r\n"
           "Date: Sat, 12 Dec 2026 18:30:00 +0100\r\n"
           "Subject: Dizevadi.dat, Filesize: " +
           size +
           "\r\n"
           "MIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"------------boundary42\"\r\n"
           "\r\n"
           "--------------boundary42\r\n"
           "Content-Type: text/plain; charset=utf-8\r\n"
           "\r\n"
           "Version: 1.1\r\nFilesize: " +
           size +
           "\r\n"
           "--------------boundary42\r\n"
           "Content-Type: application/zip\r\n"
           "Content-Disposition: attachment; filename=\"" +
           fileName +
           "\"\r\n"
           "Content-Transfer-Encoding: base64\r\n"
           "\r\n" +
           wrapped + "--------------boundary42--\r\n";
}

QByteArray plainMail(const QByteArray &body)
{
    return "From: someone@example.invalid\r\nTo: <recipes@saffin.invalid>\r\nSubject: Hello\r\n\r\n" + body +
           "\r\n";
}

KitFolder::KitFolder()
{
    // Only the Maildir is created; the exchange folder is left to the init command, so tests can
    // see whether a command created it.
    for (const char *folder : {"Maildir/new", "Maildir/cur", "Maildir/tmp"})
        QDir(m_dir.path()).mkpath(QLatin1String(folder));
}

void KitFolder::deliver(const QString &key, const QByteArray &message) const
{
    writeFileAtomically(maildir() + QStringLiteral("/new/") + key, message);
}

QStringList KitFolder::maildirFiles(const QString &folder) const
{
    return QDir(maildir() + QLatin1Char('/') + folder).entryList(QDir::Files, QDir::Name);
}

int KitFolder::run(const QString &command, const QStringList &arguments)
{
    // Cleared first so that out and err hold only this run's output.
    out.clear();
    err.clear();
    QTextStream outStream(&out), errStream(&err);
    return runExchangeCommand(QStringList{QStringLiteral("saffin-exchange"), command, exchange()} + arguments,
                              outStream, errStream);
}

QStringList KitFolder::pendingIds()
{
    // This overwrites out and err. For each non-empty line, the text up to the first tab is taken
    // as an id.
    run(QStringLiteral("pending"));
    QStringList ids;
    for (const QString &line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids << line.section(QLatin1Char('\t'), 0, 0);
    return ids;
}

QList<std::tuple<QString, QByteArray, QDateTime>> KitFolder::publishedFiles() const
{
    QList<std::tuple<QString, QByteArray, QDateTime>> files;
    QDirIterator it(file(QStringLiteral("Saffin")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.append({path, readWholeFile(path), QFileInfo(path).lastModified()});
    }
    // Sorted, by path first, so two snapshots compare equal whatever order the directory iteration
    // gave.
    std::sort(files.begin(), files.end());
    return files;
}
