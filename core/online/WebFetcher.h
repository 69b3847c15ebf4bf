#pragma once

#include "core/online/HttpClient.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <chrono>

using WebReply = HttpReply;

// The requests of one import (recipe pages and their pictures) on a client of their own: http and
// https only, also after redirects; at most kMaxRedirects redirects; compressed replies accepted; a
// reply larger than the limit (counted after decompression) or a transfer that stalls is refused;
// no cookies kept. A page has kPageSeconds in all, a picture kPictureSeconds, the whole import
// kImportSeconds from the fetcher's making, however slowly the bytes come; a source gets at most
// kMostPicturesPerSource pictures fetched. Every failure is an Error naming the address and, where
// one was hit, the limit.
class WebFetcher {
public:
    static constexpr qint64 kDefaultLimit = qint64(16) * 1024 * 1024;
    static constexpr int kMaxRedirects = 5;
    static constexpr long kStallSeconds = 20; // no byte for this long ends a transfer
    static constexpr long kConnectSeconds = 15;
    static constexpr long kPageSeconds = 60;
    static constexpr long kPictureSeconds = 30;
    static constexpr long kImportSeconds = 300;
    static constexpr int kMostPicturesPerSource = 50;

    // Where a picture may come from: anywhere, or (for a page from the wide world) not from an
    // address of the own network, which the page could otherwise make the import reach.
    enum class Reach { Anywhere, WideWorldOnly };

    WebFetcher();

    WebReply get(const QString &address, qint64 limit = kDefaultLimit);
    // A picture of the source's recipes.
    QByteArray picture(const QString &address, const QString &source, Reach reach);

    void setStallSeconds(long seconds) { m_stallSeconds = seconds; }
    // Other time limits than the defaults (a test's own), the import's counted from now.
    void setTimeLimits(long pageSeconds, long pictureSeconds, long importSeconds);

private:
    using Clock = std::chrono::steady_clock;

    WebReply fetch(const QString &address, qint64 limit, long seconds, Reach reach);

    HttpClient m_http{HttpClient::Cookies::Ignored};
    long m_stallSeconds = kStallSeconds;
    long m_pageSeconds = kPageSeconds;
    long m_pictureSeconds = kPictureSeconds;
    long m_importSeconds = kImportSeconds;
    Clock::time_point m_importEnds;
    QHash<QString, int> m_picturesBySource;
};
