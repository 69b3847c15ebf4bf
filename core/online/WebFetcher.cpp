#include "core/online/WebFetcher.h"

#include "core/common/Error.h"

#include <QCoreApplication>
#include <QUrl>

WebReply WebFetcher::get(const QString &address, qint64 limit)
{
    const QUrl url(address);
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        throw Error(
            QCoreApplication::translate(
                "WebFetcher", "\"%1\" is no web address: only http and https addresses can be fetched.")
                .arg(address));
    HttpRequest request;
    request.address = QString::fromLatin1(url.toEncoded());
    request.limits.replyBytes = limit;
    request.limits.connectMs = kConnectSeconds * 1000;
    request.limits.stallSeconds = m_stallSeconds;
    request.limits.redirects = kMaxRedirects;
    request.userAgent = "Saffin recipe import";
    request.compressed = true;
    HttpResult result = m_http.fetch(request);
    if (!result.failure)
        return std::move(result.reply);
    const TransferFailure &failure = *result.failure;
    switch (failure.kind) {
    case TransferFailure::TooLarge:
        throw Error(QCoreApplication::translate(
                        "WebFetcher", "\"%1\" is larger than the import limit of %2 MB and was refused.")
                        .arg(address, megabytes(limit)));
    case TransferFailure::TooManyRedirects:
        throw Error(
            QCoreApplication::translate("WebFetcher", "\"%1\" redirects more than %2 times and was given up.")
                .arg(address)
                .arg(kMaxRedirects));
    case TransferFailure::Stalled:
        throw Error(QCoreApplication::translate("WebFetcher", "\"%1\" stalled: no data came for %2 seconds.")
                        .arg(address)
                        .arg(m_stallSeconds));
    case TransferFailure::Status:
        throw Error(QCoreApplication::translate("WebFetcher",
                                                "Could not fetch \"%1\": the server answered with status %2.")
                        .arg(address)
                        .arg(failure.status));
    default:
        throw Error(QCoreApplication::translate("WebFetcher", "Could not fetch \"%1\": %2")
                        .arg(address, failure.libraryText));
    }
}
