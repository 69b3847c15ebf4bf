#include "core/online/WebFetcher.h"

#include "core/common/Error.h"
#include "core/online/HttpClient.h"

#include <QCoreApplication>
#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("WebFetcher", text);
}

QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024.0), 'f', bytes % (1024 * 1024) ? 2 : 0);
}

using Clock = std::chrono::steady_clock;

struct Body {
    QByteArray bytes;
    qint64 limit = 0;
    bool tooLarge = false;
    std::chrono::seconds stallTime{0};
    Clock::time_point lastByte = Clock::now();
    bool stalled = false;
};

size_t collect(char *data, size_t size, size_t count, void *userData)
{
    auto *body = static_cast<Body *>(userData);
    const qint64 bytes = qint64(size * count);
    if (body->bytes.size() + bytes > body->limit) {
        body->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    body->bytes.append(data, bytes);
    body->lastByte = Clock::now();
    return size_t(bytes);
}

// Called by the library while it waits, so a silent server is noticed on time (a speed limit
// would average over several seconds and notice late).
int watchStall(void *userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto *body = static_cast<Body *>(userData);
    if (Clock::now() - body->lastByte < body->stallTime)
        return 0;
    body->stalled = true;
    return 1; // ends the transfer
}

} // namespace

WebFetcher::WebFetcher()
{
    ensureCurlInitialised();
    m_curl = curl_easy_init();
    if (!m_curl)
        throw Error(tr("The network library could not be started."));
}

WebFetcher::~WebFetcher()
{
    curl_easy_cleanup(m_curl);
}

WebReply WebFetcher::get(const QString &address, qint64 limit)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw Error(
            tr("\"%1\" is no web address: only http and https addresses can be fetched.").arg(address));
    const QByteArray encoded = url.toEncoded();
    Body body;
    body.limit = limit;
    body.stallTime = std::chrono::seconds(m_stallSeconds);
    char errorText[CURL_ERROR_SIZE] = {};

    CURL *c = m_curl;
    curl_easy_reset(c);
    curl_easy_setopt(c, CURLOPT_URL, encoded.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Saffin recipe import");
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, long(kMaxRedirects));
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, ""); // every compression the library undoes
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &watchStall);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &body);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode result = curl_easy_perform(c);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, nullptr);

    if (body.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        throw Error(tr("\"%1\" is larger than the import limit of %2 MB and was refused.")
                        .arg(address, megabytes(limit)));
    if (result == CURLE_TOO_MANY_REDIRECTS)
        throw Error(
            tr("\"%1\" redirects more than %2 times and was given up.").arg(address).arg(kMaxRedirects));
    if (body.stalled)
        throw Error(tr("\"%1\" stalled: no data came for %2 seconds.").arg(address).arg(m_stallSeconds));
    if (result != CURLE_OK) {
        const QString reason =
            errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl_easy_strerror(result));
        throw Error(tr("Could not fetch \"%1\": %2").arg(address, reason));
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        throw Error(
            tr("Could not fetch \"%1\": the server answered with status %2.").arg(address).arg(status));
    WebReply reply;
    reply.body = std::move(body.bytes);
    char *contentType = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
        reply.contentType = contentType;
    char *effective = nullptr;
    reply.address = curl_easy_getinfo(c, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective
                        ? QString::fromUtf8(effective)
                        : address;
    return reply;
}
