#include "apps/saffin-exchange/UploadMail.h"

#include "core/common/Error.h"
#include "apps/saffin-exchange/TextCheck.h"

#include <QCoreApplication>

// GLib has struct members named "signals", a word Qt defines as a macro.
#undef signals
#include <gmime/gmime.h>

#include <memory>

namespace {

struct Unref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
template <class T> using GObjectPtr = std::unique_ptr<T, Unref>;

void initialiseOnce()
{
    static const bool done = [] {
        g_mime_init();
        return true;
    }();
    (void)done;
}

struct Attachments {
    QList<GMimePart *> found;
};

void collect(GMimeObject *, GMimeObject *part, gpointer data)
{
    if (!GMIME_IS_PART(part))
        return;
    const char *fileName = g_mime_part_get_filename(GMIME_PART(part));
    if (fileName && qstrcmp(fileName, "Upload.zip") == 0)
        static_cast<Attachments *>(data)->found.append(GMIME_PART(part));
}

QString senderOf(GMimeMessage *message)
{
    InternetAddressList *from = g_mime_message_get_from(message);
    if (!from || internet_address_list_length(from) == 0)
        return QString();
    char *text = internet_address_list_to_string(from, nullptr, FALSE);
    const QString sender = printable(text ? QByteArrayView(text) : QByteArrayView(), 200);
    g_free(text);
    return sender;
}

} // namespace

UploadMail readUploadMail(QByteArrayView bytes, qint64 archiveLimit)
{
    initialiseOnce();
    GObjectPtr<GMimeStream> stream(g_mime_stream_mem_new_with_buffer(bytes.data(), size_t(bytes.size())));
    GObjectPtr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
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

    GMimeDataWrapper *content = g_mime_part_get_content(attachments.found.first());
    if (!content)
        throw Error(QCoreApplication::translate("UploadMail", "The attachment \"Upload.zip\" is empty."));
    GObjectPtr<GMimeStream> decoded(g_mime_stream_mem_new());
    if (g_mime_data_wrapper_write_to_stream(content, decoded.get()) < 0)
        throw Error(
            QCoreApplication::translate("UploadMail", "The attachment \"Upload.zip\" cannot be decoded."));
    GByteArray *array = g_mime_stream_mem_get_byte_array(GMIME_STREAM_MEM(decoded.get()));
    if (qint64(array->len) > archiveLimit)
        throw Error(QCoreApplication::translate(
                        "UploadMail", "The attachment \"Upload.zip\" is %1 bytes, more than the %2 allowed.")
                        .arg(array->len)
                        .arg(archiveLimit));

    UploadMail mail;
    mail.archive = QByteArray(reinterpret_cast<const char *>(array->data), qsizetype(array->len));
    mail.sender = senderOf(message.get());
    if (GDateTime *date = g_mime_message_get_date(message.get()))
        mail.date = QDateTime::fromSecsSinceEpoch(g_date_time_to_unix(date), Qt::UTC);
    return mail;
}
