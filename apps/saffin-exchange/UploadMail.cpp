/*
 * Turns a raw mail into an UploadMail. A cheap count of multipart boundaries on the raw bytes
 * refuses messages with too many parts before GMime parses anything. GMime then builds the
 * message, every leaf part named "Upload.zip" is collected, and the single match is decoded into
 * memory and size-checked. Sender and date come from the parsed headers. The GMime objects sit in
 * GObjectPtr, so each is unreferenced when the function leaves, whether by return or by throw.
 */
#include "apps/saffin-exchange/UploadMail.h"

#include "apps/saffin-exchange/TextCheck.h"
#include "core/common/Error.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

// GLib has struct members named "signals", a word Qt defines as a macro.
#undef signals
#include <gmime/gmime.h>

#include <memory>

namespace {

// unique_ptr never calls its deleter on null, so g_object_unref only ever receives real objects.
struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T> using GObjectPtr = std::unique_ptr<T, Unref>;

void initialiseOnce()
{
    // A function-local static is initialised once and thread-safely, so g_mime_init runs on the
    // first mail only.
    static const bool done = [] {
        g_mime_init();
        return true;
    }();
    (void)done;
}

struct Attachments {
    QList<GMimePart *> found;
};

// Fits the g_mime_message_foreach callback; containers are skipped, and only leaf parts are asked
// for a file name.
void collect(GMimeObject *, GMimeObject *part, gpointer data)
{
    if (!GMIME_IS_PART(part))
        return;
    const char *fileName = g_mime_part_get_filename(GMIME_PART(part));
    // The name is compared exactly and case-sensitively, so "upload.zip" is not collected.
    if (fileName && qstrcmp(fileName, "Upload.zip") == 0)
        static_cast<Attachments *>(data)->found.append(GMIME_PART(part));
}

QString senderOf(GMimeMessage *message)
{
    InternetAddressList *from = g_mime_message_get_from(message);
    if (!from || internet_address_list_length(from) == 0)
        return QString();
    // Gives the address list as display text; g_free releases the string once printable has
    // decoded it into a QString.
    char *text = internet_address_list_to_string(from, nullptr, FALSE);
    // Shortened to 200 characters with control characters masked, since the header is outside
    // text.
    const QString sender = printable(text ? QByteArrayView(text) : QByteArrayView(), 200);
    g_free(text);
    return sender;
}

// An upload is a text and an attachment; a message of more parts than this is refused before the
// parser builds them, since millions of empty parts fit in a few megabytes.
constexpr int kMostParts = 32;

// How many parts the message's multipart boundaries open, counted on the raw lines; stops counting
// past the most allowed.
int partsOpened(QByteArrayView message)
{
    // Captures the boundary value, quoted or bare, stopping at a quote, a semicolon or a line end.
    static const QRegularExpression declared(QStringLiteral("boundary\\s*=\\s*\"?([^\";\\r\\n]+)"),
                                             QRegularExpression::CaseInsensitiveOption);
    QSet<QByteArray> boundaries;
    // Latin-1 maps each byte to one character, so any bytes can be matched without decoding
    // errors.
    const QString text = QString::fromLatin1(message);
    for (const QRegularExpressionMatch &match : declared.globalMatch(text)) {
        boundaries.insert("--" + match.captured(1).trimmed().toLatin1());
        // More distinct boundaries than the parts allowed already exceeds the limit, so counting
        // stops here.
        if (boundaries.size() > kMostParts)
            return int(boundaries.size());
    }
    // A message that declares no boundary is a single part.
    if (boundaries.isEmpty())
        return 1;
    int parts = 0;
    // Counting stops once past kMostParts, so a flood of delimiter lines costs no more than that.
    for (qsizetype start = 0; start < message.size() && parts <= kMostParts;) {
        qsizetype end = message.indexOf('\n', start);
        if (end < 0)
            end = message.size();
        const QByteArrayView line = message.sliced(start, end - start);
        // With boundary="abc", the line "--abc\r" trims to "--abc" and counts as one part. The
        // closing "--abc--" matches nothing and is not counted.
        if (line.startsWith("--") && boundaries.contains(line.trimmed().toByteArray()))
            ++parts;
        start = end + 1;
    }
    return parts;
}

} // namespace

UploadMail readUploadMail(QByteArrayView bytes, qint64 archiveLimit)
{
    // This runs before any GMime object exists, so the parser never builds an oversized tree of
    // parts.
    if (partsOpened(bytes) > kMostParts)
        throw Error(QCoreApplication::translate("UploadMail",
                                                "The message has more than %1 parts; an upload has two.")
                        .arg(kMostParts));
    initialiseOnce();
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), size_t(bytes.size())));
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    // Null when the bytes do not form a message.
    GObjectPtr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
    if (!message)
        throw Error(
            QCoreApplication::translate("UploadMail", "The message cannot be read as a mail message."));

    Attachments attachments;
    g_mime_message_foreach(message.get(), collect, &attachments);
    if (attachments.found.isEmpty())
        throw Error(
            QCoreApplication::translate("UploadMail", "The message has no attachment \"Upload.zip\"."));
    if (attachments.found.size() > 1)
        throw Error(QCoreApplication::translate(
                        "UploadMail", "The message has %1 attachments \"Upload.zip\"; an upload has one.")
                        .arg(attachments.found.size()));

    // Exactly one part matched, so first() is that part.
    GMimeDataWrapper *content = g_mime_part_get_content(attachments.found.first());
    if (!content)
        throw Error(QCoreApplication::translate("UploadMail", "The attachment \"Upload.zip\" is empty."));
    GObjectPtr<GMimeStream> decoded(g_mime_stream_mem_new());
    if (g_mime_data_wrapper_write_to_stream(content, decoded.get()) < 0)
        throw Error(
            QCoreApplication::translate("UploadMail", "The attachment \"Upload.zip\" cannot be decoded."));
    GByteArray *array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded.get()));
    // The limit applies to the decoded bytes, after the transfer encoding has been undone.
    if (qint64(array->len) > archiveLimit)
        throw Error(QCoreApplication::translate(
                        "UploadMail", "The attachment \"Upload.zip\" is %1 bytes, more than the %2 allowed.")
                        .arg(array->len)
                        .arg(archiveLimit));

    UploadMail mail;
    // Copies the stream's bytes into the QByteArray before decoded is released at return.
    mail.archive = QByteArray(reinterpret_cast<const char *>(array->data), qsizetype(array->len));
    mail.sender = senderOf(message.get());
    // Without a Date header, mail.date stays invalid; when present, the date is kept in UTC.
    if (GDateTime *date = g_mime_message_get_date(message.get()))
        mail.date = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date), Qt::UTC);
    return mail;
}
