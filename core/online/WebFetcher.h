#pragma once

#include <QByteArray>
#include <QString>

typedef void CURL;

// What a fetch gives: the body as sent (after any compression is undone), its Content-Type header
// (the page's charset is in there) and the address it came from after redirects.
struct WebReply {
    QByteArray body;
    QByteArray contentType;
    QString address;
};

// The web client of imports (recipe pages and their pictures), with its own rules beside the
// exchange's HttpClient: http and https only, also after redirects; at most kMaxRedirects
// redirects; compressed replies accepted; a reply larger than the limit (counted after
// decompression) or a transfer that stalls is refused. Every failure is an Error naming the
// address and, where one was hit, the limit.
class WebFetcher {
public:
    static constexpr qint64 kDefaultLimit = qint64(16) * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;
    static constexpr long kStallSeconds = 20; // no byte for this long ends a transfer
    static constexpr long kConnectSeconds = 15;

    WebFetcher();
    ~WebFetcher();
    WebFetcher(const WebFetcher &) = delete;
    WebFetcher &operator=(const WebFetcher &) = delete;

    WebReply get(const QString &address, qint64 limit = kDefaultLimit);

    void setStallSeconds(long seconds) { m_stallSeconds = seconds; }

private:
    CURL *m_curl;
    long m_stallSeconds = kStallSeconds;
};
