#pragma once

#include "core/online/HttpClient.h"

#include <QByteArray>
#include <QString>

using WebReply = HttpReply;

// The requests of imports (recipe pages and their pictures) on a client of their own: http and https
// only, also after redirects; at most kMaxRedirects redirects; compressed replies accepted; a reply
// larger than the limit (counted after decompression) or a transfer that stalls is refused; no
// cookies kept. Every failure is an Error naming the address and, where one was hit, the limit.
class WebFetcher {
public:
    static constexpr qint64 kDefaultLimit = qint64(16) * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;
    static constexpr long kStallSeconds = 20; // no byte for this long ends a transfer
    static constexpr long kConnectSeconds = 15;

    WebReply get(const QString &address, qint64 limit = kDefaultLimit);

    void setStallSeconds(long seconds) { m_stallSeconds = seconds; }

private:
    HttpClient m_http{HttpClient::Cookies::Ignored};
    long m_stallSeconds = kStallSeconds;
};
