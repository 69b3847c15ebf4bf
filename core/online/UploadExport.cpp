/*
 * Prepares and sends a recipe upload. exportRecipes writes the chosen recipes into a data file and
 * an index of record lines in the data folder. writeZipArchive packs the files that exist into a
 * zip. sendMailWithAttachment mails such an archive over SMTP on a CurlTransfer of its own, and
 * reports any failure in the words it is given.
 */
#include "core/online/UploadExport.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/TextLines.h"
#include "core/common/ZipArchive.h"
#include "core/online/CurlTransfer.h"
#include "core/online/HttpClient.h"
#include "core/online/SmtpSettings.h"
#include "core/online/TransferStop.h"
#include "core/online/TransferWords.h"
#include "core/store/PictureHandOver.h"
#include "core/store/RecipeRecord.h"
#include "core/store/RecipeStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>

#include <memory>
#include <optional>

namespace {

// Shows paths in the platform's own form, with backslashes on Windows.
QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Keeps the last line the server sent: a mail server gives its reason for a refusal there.
int keepServerLine(CURL *, curl_infotype type, char *data, size_t size, void *lastLine)
{
    // Each incoming server line replaces the one before, so only the last line remains after the
    // transfer. Other kinds of debug data are ignored, and 0 is what libcurl expects back.
    if (type == CURLINFO_HEADER_IN)
        *static_cast<QByteArray *>(lastLine) = QByteArray(data, qsizetype(size)).trimmed();
    return 0;
}

// Used both for the connect time-out and, in a failure text, as the limit that was given.
constexpr long kConnectSeconds = 10;

} // namespace

int exportRecipes(RecipeStore &store, const QString &dataDir, const QList<QByteArray> &names)
{
    const QString dataPath = dataDir + QStringLiteral("Rezepte.new");
    const QString indexPath = dataDir + QStringLiteral("RezList.new");
    removeFileIfExists(dataPath);
    QFile data(dataPath);
    if (!data.open(QIODevice::WriteOnly))
        throw Error(QCoreApplication::translate("UploadExport", "Could not create the file \"%1\": %2")
                        .arg(nativePath(dataPath), data.errorString()));
    // Returns the offset where the bytes start, so placePieces can record where each piece lies in
    // the data file; a short write throws.
    auto append = [&](const QByteArray &bytes) {
        const qint64 offset = data.pos();
        if (data.write(bytes) != bytes.size())
            throw Error(QCoreApplication::translate("UploadExport", "Could not write the file \"%1\": %2")
                            .arg(nativePath(dataPath), data.errorString()));
        return offset;
    };

    QList<QByteArray> lines;
    int written = 0;
    for (const QByteArray &name : names) {
        const std::optional<StoredRecipe> recipe = store.readRecipe(name);
        if (!recipe)
            continue; // left the store since it was listed
        // When hasPicture is set, the picture's bytes are read from the hand-over file in dataDir.
        const std::optional<QByteArray> picture =
            recipe->hasPicture ? std::optional(readWholeFile(pictureHandOverFile(dataDir))) : std::nullopt;
        const RecordPieces pieces = placePieces(append, recipe->preparation, recipe->ingredients, picture);
        // The upload's records are never the receiver's own.
        lines += RecordLines(recipe->name, recipe->author, recipe->dimension, recipe->categories,
                             recipe->language, false, pieces);
        // The data is flushed before the index is rewritten, and the whole index is rewritten
        // atomically after each recipe, so an index on disk names only records whose bytes are
        // already in the data file.
        if (!data.flush())
            throw Error(QCoreApplication::translate("UploadExport", "Could not write the file \"%1\": %2")
                            .arg(nativePath(dataPath), data.errorString()));
        writeFileAtomically(indexPath, joinLinesCrLf(lines));
        // Counts only recipes still found in the store, so a list of names that all left it gives
        // 0.
        ++written;
    }
    data.close();
    return written;
}

void writeZipArchive(const QString &archivePath, const QStringList &files)
{
    ZipWriter archive(archivePath);
    if (!archive.isOpen())
        throw Error(QCoreApplication::translate("UploadExport", "Could not create the archive \"%1\": %2")
                        .arg(nativePath(archivePath), archive.failure()));
    auto fail = [&](const QString &what) {
        return Error(
            QCoreApplication::translate("UploadExport", "Could not write the archive \"%1\" (%2): %3")
                .arg(nativePath(archivePath), what, archive.failure()));
    };
    for (const QString &file : files) {
        // Files that do not exist are left out without a failure, and entries are named by file
        // name alone, without folders.
        if (!QFileInfo::exists(file))
            continue;
        if (!archive.addFile(QFileInfo(file).fileName().toUtf8(), file))
            throw fail(nativePath(file));
    }
    // A failure while closing is reported under the archive's own path.
    if (!archive.close())
        throw fail(nativePath(archivePath));
}

void sendMailWithAttachment(const SmtpSettings &smtp, const QByteArray &subject, const QByteArray &body,
                            const QString &attachmentPath, const TransferWords &words,
                            const TransferStop *stop)
{
    // Each mail gets a handle of its own, so nothing is shared with the HttpClient's handle.
    CurlTransfer transfer;
    CURL *c = transfer.handle();
    const QByteArray url = QStringLiteral("smtp://%1:%2").arg(smtp.host).arg(smtp.port).toUtf8();
    const QByteArray from = '<' + smtp.sender.toUtf8() + '>';
    const QByteArray to = '<' + smtp.recipient.toUtf8() + '>';
    const QByteArray user = smtp.user.toUtf8(), password = smtp.password.toUtf8();

    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> recipients(curl_slist_append(nullptr, to),
                                                                           &curl_slist_free_all);
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    // curl_slist_append returns the list's head, and release followed by reset keeps the
    // unique_ptr owning that head across each append.
    for (const QByteArray &header : {"Subject: " + subject, "From: " + from, "To: " + to})
        headers.reset(curl_slist_append(headers.release(), header.constData()));

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(c), &curl_mime_free);
    // The text part comes first, then the zip as a base64 attachment under its file name.
    curl_mimepart *text = curl_mime_addpart(mime.get());
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=utf-8");
    curl_mimepart *attachment = curl_mime_addpart(mime.get());
    const QByteArray attachmentFile = QFile::encodeName(attachmentPath);
    // A failure here ends the mail before any connection is made.
    if (curl_mime_filedata(attachment, attachmentFile.constData()) != CURLE_OK)
        throw Error(QCoreApplication::translate("UploadExport", "Could not attach the file \"%1\".")
                        .arg(nativePath(attachmentPath)));
    curl_mime_type(attachment, "application/zip");
    curl_mime_encoder(attachment, "base64");
    curl_mime_filename(attachment, QFileInfo(attachmentPath).fileName().toUtf8().constData());

    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // CURLUSESSL_TRY upgrades to TLS when the server offers it and goes on in plain text
    // otherwise.
    curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    // libcurl logs in only when the server offers authentication.
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, recipients.get());
    // For SMTP with a MIME body, libcurl sends these as the mail's own headers.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    QByteArray serverLine;
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L); // hands the server's lines to keepServerLine only
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, &keepServerLine);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &serverLine);
    // No deadline is given, so only a stop request or a stall of kStallSeconds ends a slow send
    // early.
    const std::optional<TransferFailure> failure = transfer.run(stop, HttpClient::kStallSeconds);
    // Closing the handle below may still talk to the server; these locals are gone by then.
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    if (!failure)
        return;
    if (failure->kind == TransferFailure::Cancelled)
        throw TransferCancelled(words.cancelled);
    throw Error(words.mailFailed.arg(
        QString::fromUtf8(url),
        plainFailure(*failure, words, {kConnectSeconds, HttpClient::kStallSeconds}, serverLine)));
}
