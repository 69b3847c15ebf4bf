#pragma once

#include "core/common/Language.h"
#include "core/online/CurlTransfer.h"

#include <QByteArray>
#include <QString>

#include <optional>

class TransferStop;
struct TransferWords;

// What one GET may do: every request carries its own limits.
struct HttpLimits {
    qint64 replyBytes = 0;              // the body, counted after any compression is undone
    long connectMs = 0;                 // 0: the library's own
    long stallSeconds = 0;              // no byte for this long ends the transfer
    long redirects = 0;                 // followed at most; 0: a redirect is an answer that is no success
    const char *schemes = "http,https"; // also after redirects
    CurlTransfer::Deadline deadline = CurlTransfer::Deadline::max(); // the whole transfer ends by then
    bool ownNetwork = true; // false: no request to an address of the own network, also after redirects
};

struct HttpRequest {
    QString address;
    HttpLimits limits;
    QByteArray userAgent;
    QByteArray accept;       // the Accept header; empty: the library's own
    bool compressed = false; // every compression the library undoes is accepted
    const TransferStop *stop = nullptr;
};

// What a GET gives: the body as sent (after any compression is undone), its Content-Type header
// (a page's charset is in there) and the address it came from after redirects.
struct HttpReply {
    QByteArray body;
    QByteArray contentType;
    QString address;
    QString serverAddress; // the numeric address the last request went to
};

// The reply, or why there is none; a status that is not 2xx is a failure.
struct HttpResult {
    HttpReply reply;
    std::optional<TransferFailure> failure;
};

// The one HTTP client: GET under the limits of each request, on one handle that keeps its
// connection (and, if asked, its cookies in memory) for the run. get() is the exchange's GET: its
// limits are the client's settings, and every failure (no connection, time-out, a status that is not
// 2xx, a reply past the limit) is an Error naming the address and saying in plain words what
// happened. A GET may run on a worker thread, one at a time; a stop request ends it with
// TransferCancelled.
class HttpClient {
public:
    static constexpr qint64 kDefaultReplyLimit = qint64(64) * 1024 * 1024;
    static constexpr long kStallSeconds = 30; // no byte for this long ends a transfer

    enum class Cookies { Kept, Ignored };
    explicit HttpClient(Cookies cookies = Cookies::Kept);
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    HttpResult fetch(const HttpRequest &request);

    QByteArray get(const QString &url, const TransferStop *stop = nullptr);

    // What the package import switches to; it stays for every later request of the run.
    void useImportSettings();

    const QByteArray &userAgent() const { return m_userAgent; }
    long connectTimeoutMs() const { return m_connectTimeoutMs; } // 0: the library's default
    qint64 replyLimit() const { return m_replyLimit; }
    void setReplyLimit(qint64 bytes) { m_replyLimit = bytes; }
    long stallSeconds() const { return m_stallSeconds; }
    void setStallSeconds(long seconds) { m_stallSeconds = seconds; }

    // The language of the texts of failures.
    void setLanguage(Language language) { m_language = language; }
    const TransferWords &words() const;

private:
    CurlTransfer m_transfer;
    QByteArray m_userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    long m_connectTimeoutMs = 0;
    qint64 m_replyLimit = kDefaultReplyLimit;
    long m_stallSeconds = kStallSeconds;
    Language m_language = Language::English;
};

// GET, and at once once more when that fails; a stopped transfer is not tried again.
QByteArray getWithOneRetry(HttpClient &http, const QString &url, const TransferStop *stop = nullptr);

// The size of a limit in MB as the failure texts give it: whole where it is whole.
QString megabytes(qint64 bytes);
