/*
 * Turns the page and picture requests of one import into bounded HTTP requests, and turns every
 * failed transfer into a translated Error that names the quoted address. Both get and picture go
 * through fetch. fetch checks the scheme and the import's end, fills an HttpRequest from the
 * fetcher's limits and hands it to the fetcher's own client. picture also counts fetches per
 * source in a hash that lives as long as the fetcher, so that count and the import's end are
 * shared by every call on one fetcher.
 */
#include "core/online/WebFetcher.h"

#include "core/common/Error.h"
#include "core/common/QuotedInput.h"

#include <QCoreApplication>
#include <QUrl>

#include <algorithm>

// The import's end is fixed when the fetcher is made, so the import's time counts from
// construction, not from the first request.
WebFetcher::WebFetcher() : m_importEnds(Clock::now() + std::chrono::seconds(kImportSeconds)) {}

void WebFetcher::setTimeLimits(long pageSeconds, long pictureSeconds, long importSeconds)
{
    m_pageSeconds = pageSeconds;
    m_pictureSeconds = pictureSeconds;
    m_importSeconds = importSeconds;
    // Restarts the import's end from this call and replaces the one set at construction.
    m_importEnds = Clock::now() + std::chrono::seconds(importSeconds);
}

WebReply WebFetcher::get(const QString &address, qint64 limit)
{
    return fetch(address, limit, m_pageSeconds, Reach::Anywhere);
}

QByteArray WebFetcher::picture(const QString &address, const QString &source, Reach reach)
{
    // operator[] inserts 0 for a source not seen before, and the reference lets the increment
    // below update the hash entry directly.
    int &fetched = m_picturesBySource[source];
    if (fetched >= kMostPicturesPerSource)
        throw Error(QCoreApplication::translate("WebFetcher",
                                                "%1 asked for more than %2 pictures; \"%3\" was not fetched.")
                        .arg(quotedInput(source))
                        .arg(kMostPicturesPerSource)
                        .arg(quotedInput(address)));
    // The count rises before the fetch, so a picture that then fails still uses up one of the
    // source's allowance. With 50, the 51st call for a source throws without any request.
    ++fetched;
    return fetch(address, kDefaultLimit, m_pictureSeconds, reach).body;
}

WebReply WebFetcher::fetch(const QString &address, qint64 limit, long seconds, Reach reach)
{
    const QString shown = quotedInput(address);
    const QUrl url(address);
    // An address without a scheme can still be valid to QUrl, but its scheme is empty, so it is
    // refused here along with file:, ftp: and the like.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw Error(
            QCoreApplication::translate(
                "WebFetcher", "\"%1\" is no web address: only http and https addresses can be fetched.")
                .arg(shown));
    const Clock::time_point now = Clock::now();
    // Once the import's end has passed, no request starts, whatever its own page or picture limit.
    if (now >= m_importEnds)
        throw Error(
            QCoreApplication::translate(
                "WebFetcher", "The import took its longest time of %1 seconds; \"%2\" was not fetched.")
                .arg(m_importSeconds)
                .arg(shown));
    HttpRequest request;
    // toEncoded percent-encodes the address, so the Latin-1 conversion only ever sees ASCII.
    request.address = QString::fromLatin1(url.toEncoded());
    request.limits.replyBytes = limit;
    request.limits.connectMs = kConnectSeconds * 1000;
    request.limits.stallSeconds = m_stallSeconds;
    request.limits.redirects = kMaxRedirects;
    // The request ends at whichever comes first, its own limit or the import's end. For example, a
    // 60 s page limit with 20 s of the import left gives a 20 s deadline, and running past it
    // reports Deadline.
    request.limits.deadline = std::min(m_importEnds, now + std::chrono::seconds(seconds));
    // get always passes Reach::Anywhere. WideWorldOnly leaves ownNetwork false, which is the case
    // the OwnNetwork failure below reports.
    request.limits.ownNetwork = reach == Reach::Anywhere;
    request.userAgent = "Saffin recipe import";
    request.compressed = true;
    HttpResult result = m_http.fetch(request);
    // On success the reply is moved out of the result, and only failures go on to the switch.
    if (!result.failure)
        return std::move(result.reply);
    const TransferFailure &failure = *result.failure;
    // Every case throws, so fetch never returns after a failure. Each message names the limit that
    // was hit, where there is one.
    switch (failure.kind) {
    case TransferFailure::TooLarge:
        throw Error(QCoreApplication::translate(
                        "WebFetcher", "\"%1\" is larger than the import limit of %2 MB and was refused.")
                        .arg(shown, megabytes(limit)));
    case TransferFailure::TooManyRedirects:
        throw Error(
            QCoreApplication::translate("WebFetcher", "\"%1\" redirects more than %2 times and was given up.")
                .arg(shown)
                .arg(kMaxRedirects));
    case TransferFailure::Stalled:
        throw Error(QCoreApplication::translate("WebFetcher", "\"%1\" stalled: no data came for %2 seconds.")
                        .arg(shown)
                        .arg(m_stallSeconds));
    case TransferFailure::Deadline:
        throw Error(QCoreApplication::translate("WebFetcher",
                                                "\"%1\" was not fetched whole in time and was given up.")
                        .arg(shown));
    case TransferFailure::OwnNetwork:
        throw Error(QCoreApplication::translate(
                        "WebFetcher", "\"%1\" leads to this computer or its own network, which a page from "
                                      "elsewhere may not make the import reach; it was not fetched.")
                        .arg(shown));
    case TransferFailure::Status:
        throw Error(QCoreApplication::translate("WebFetcher",
                                                "Could not fetch \"%1\": the server answered with status %2.")
                        .arg(shown)
                        .arg(failure.status));
    // Any other kind of failure falls back to the client library's own text.
    default:
        throw Error(QCoreApplication::translate("WebFetcher", "Could not fetch \"%1\": %2")
                        .arg(shown, failure.libraryText));
    }
}
