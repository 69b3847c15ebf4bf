/*
 * Runs HTTP GETs on the one CurlTransfer handle the client owns. fetch sets every per-request
 * option, runs the transfer, then clears the options that point at its locals, and turns the
 * outcome into either a reply or a TransferFailure. Two libcurl callbacks feed it: collect gathers
 * the body against the size cap, and beforeRequest refuses own-network addresses when the request
 * forbids them. Each callback sets a flag so that fetch can name the failure. get fills a request
 * from the client's settings and throws each failure as an Error with plain words, and
 * getWithOneRetry adds one immediate second try.
 */
#include "core/online/HttpClient.h"

#include "core/common/Error.h"
#include "core/online/OwnNetwork.h"
#include "core/online/TransferStop.h"
#include "core/online/TransferWords.h"

#include <memory>

namespace {

// Shared by fetch and collect for one transfer: the bytes so far, the cap taken from
// HttpLimits::replyBytes, and whether collect refused a chunk.
struct Body {
    QByteArray bytes;
    qint64 limit = 0;
    bool tooLarge = false;
};

size_t collect(char *data, size_t size, size_t count, void *userData)
{
    auto *body = static_cast<Body *>(userData);
    const qint64 bytes = qint64(size * count);
    // The check comes before the append, so the body never passes the cap: with a limit of 100 and
    // 90 bytes held, a chunk of 20 gives 110 and is refused, while a chunk of 10 is kept.
    if (body->bytes.size() + bytes > body->limit) {
        body->tooLarge = true;
        return 0; // makes libcurl end the transfer with a write error
    }
    body->bytes.append(data, bytes);
    return size_t(bytes);
}

// Called before every request is sent, on a new connection or a kept one, also after each redirect,
// with the address the name resolved to.
struct Reach {
    bool ownNetwork = true;
    bool refused = false;
};

// When Reach::ownNetwork is true, own-network addresses are allowed and the address is not even
// read. Otherwise any address that counts as own, including one that cannot be read, aborts the
// request and leaves refused set for fetch.
int beforeRequest(void *data, char *serverAddress, char *, int, int)
{
    auto *reach = static_cast<Reach *>(data);
    if (reach->ownNetwork || !isOwnNetworkAddress(QString::fromLatin1(serverAddress)))
        return CURL_PREREQFUNC_OK;
    reach->refused = true;
    return CURL_PREREQFUNC_ABORT;
}

QString infoText(CURL *curl, CURLINFO info)
{
    char *text = nullptr;
    return curl_easy_getinfo(curl, info, &text) == CURLE_OK && text ? QString::fromUtf8(text) : QString();
}

} // namespace

QString megabytes(qint64 bytes)
{
    // Gives two decimals unless the size is a whole number of MiB: 67108864 gives "64" and 1572864
    // gives "1.50".
    return QString::number(bytes / (1024 * 1024.0), 'f', bytes % (1024 * 1024) ? 2 : 0);
}

HttpClient::HttpClient(Cookies cookies)
{
    // An empty cookie file switches the cookie engine on without reading a file: cookies live
    // on this handle for the run.
    if (cookies == Cookies::Kept)
        curl_easy_setopt(m_transfer.handle(), CURLOPT_COOKIEFILE, "");
}

HttpResult HttpClient::fetch(const HttpRequest &request)
{
    const QByteArray address = request.address.toUtf8();
    const HttpLimits &limits = request.limits;
    Body body;
    body.limit = limits.replyBytes;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
    if (!request.accept.isEmpty())
        headers.reset(curl_slist_append(nullptr, ("Accept: " + request.accept).constData()));

    // Every option a request decides is set on every request: nothing is left from the one before.
    CURL *c = m_transfer.handle();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_USERAGENT, request.userAgent.constData());
    // An empty string accepts every encoding the library can undo, and nullptr switches decoding
    // off again after a request that had it.
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, request.compressed ? "" : nullptr);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectMs);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, limits.schemes);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, limits.schemes);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, limits.redirects > 0 ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits.redirects);
    // When the server announces a length above the cap, libcurl refuses the reply before any body
    // arrives; collect covers replies that announce no length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limits.replyBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    Reach reach{limits.ownNetwork};
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, &beforeRequest);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, &reach);

    HttpResult result;
    result.failure = m_transfer.run(request.stop, limits.stallSeconds, limits.deadline);
    // The header list and reach are locals of this call, so clearing the pointers now keeps a
    // later request, or the handle's closing, from reaching them.
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, nullptr);
    curl_easy_setopt(c, CURLOPT_PREREQDATA, nullptr);
    curl_easy_setopt(c, CURLOPT_PREREQFUNCTION, nullptr);
    if (result.failure) {
        if (body.tooLarge)
            result.failure->kind = TransferFailure::TooLarge;
        // This is checked after tooLarge, so a refused own-network address wins if both flags are
        // set; the rest of the failure stays as run filled it.
        if (reach.refused)
            result.failure->kind = TransferFailure::OwnNetwork;
        return result;
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    const QString effective = infoText(c, CURLINFO_EFFECTIVE_URL);
    // With redirects at 0, a 3xx reply also lands here and becomes a Status failure naming the
    // server it came from.
    if (status < 200 || status > 299) {
        TransferFailure &failure = result.failure.emplace();
        failure.kind = TransferFailure::Status;
        failure.status = status;
        failure.connected = true;
        failure.server = serverOfAddress(effective);
        return result;
    }
    result.reply.body = std::move(body.bytes);
    result.reply.contentType = infoText(c, CURLINFO_CONTENT_TYPE).toUtf8();
    result.reply.address = effective.isEmpty() ? request.address : effective;
    result.reply.serverAddress = infoText(c, CURLINFO_PRIMARY_IP);
    return result;
}

void HttpClient::useImportSettings()
{
    m_userAgent = "Saffin";
    m_connectTimeoutMs = 10000;
}

const TransferWords &HttpClient::words() const
{
    return transferWords(m_language);
}

QByteArray HttpClient::get(const QString &url, const TransferStop *stop)
{
    HttpRequest request;
    request.address = url;
    // get leaves redirects at 0 and own-network addresses allowed, so any redirect ends as a
    // failure and any address may be reached.
    request.limits.replyBytes = m_replyLimit;
    request.limits.connectMs = m_connectTimeoutMs;
    request.limits.stallSeconds = m_stallSeconds;
    request.userAgent = m_userAgent;
    request.accept = "text/html, */*";
    request.stop = stop;
    const HttpResult result = fetch(request);
    if (!result.failure)
        return result.reply.body;
    const TransferFailure &failure = *result.failure;
    const TransferWords &w = words();
    switch (failure.kind) {
    case TransferFailure::Cancelled:
        throw TransferCancelled(w.cancelled);
    case TransferFailure::TooLarge:
        throw Error(w.tooLarge.arg(url, megabytes(m_replyLimit)));
    case TransferFailure::Status:
        throw Error(w.downloadFailed.arg(url, w.statusAnswer.arg(failure.server).arg(failure.status)));
    default:
        // The connect time is rounded up to whole seconds for the text: 10000 ms gives 10, 1500 ms
        // gives 2, and 0 stays 0 for the library's own.
        throw Error(w.downloadFailed.arg(
            url, plainFailure(failure, w, {(m_connectTimeoutMs + 999) / 1000, m_stallSeconds})));
    }
}

// TransferCancelled derives from Error, so it is caught first and passed on. Any other Error gets
// one more try at once, and a second failure propagates.
QByteArray getWithOneRetry(HttpClient &http, const QString &url, const TransferStop *stop)
{
    try {
        return http.get(url, stop);
    } catch (const TransferCancelled &) {
        throw;
    } catch (const Error &) {
        return http.get(url, stop);
    }
}
