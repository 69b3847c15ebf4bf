#include "core/online/HttpClient.h"
#include "tests/support/ImportServer.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

// One client for every request: the limits travel with each request and none stays for the next.
class HttpRequestLimits : public ::testing::Test {
protected:
    HttpRequestLimits()
    {
        m_server.put(QStringLiteral("page.html"), "<html>page</html>");
        m_server.put(QStringLiteral("k.bin"), QByteArray(1000, 'k'));
        m_server.put(QStringLiteral("zeros.bin"), QByteArray(2 * 1024 * 1024, '\0'));
    }

    HttpResult fetch(const QString &path, const HttpLimits &limits, bool compressed = false)
    {
        HttpRequest request;
        request.address = m_server.address(path);
        request.limits = limits;
        request.userAgent = "Saffin test";
        request.compressed = compressed;
        return m_http.fetch(request);
    }

    static HttpLimits limits(qint64 replyBytes, long redirects = 0, long stallSeconds = 10)
    {
        HttpLimits made;
        made.replyBytes = replyBytes;
        made.stallSeconds = stallSeconds;
        made.redirects = redirects;
        return made;
    }

    ImportServer m_server;
    HttpClient m_http;
};

TEST_F(HttpRequestLimits, TheSizeCapCountsTheUnpackedBodyOfEachRequest)
{
    const HttpResult exact = fetch(QStringLiteral("k.bin"), limits(1000));
    ASSERT_FALSE(exact.failure);
    EXPECT_EQ(exact.reply.body, QByteArray(1000, 'k'));

    const HttpResult over = fetch(QStringLiteral("k.bin"), limits(999));
    ASSERT_TRUE(over.failure);
    EXPECT_EQ(over.failure->kind, TransferFailure::TooLarge);

    // A few KB on the wire that unpack to 2 MB pass a cap of 2 MB and are refused under it.
    EXPECT_FALSE(fetch(QStringLiteral("gzip/zeros.bin"), limits(2 * 1024 * 1024), true).failure);
    const HttpResult bomb = fetch(QStringLiteral("gzip/zeros.bin"), limits(1024 * 1024), true);
    ASSERT_TRUE(bomb.failure);
    EXPECT_EQ(bomb.failure->kind, TransferFailure::TooLarge);

    // The refusal before does not shrink the next request's cap.
    EXPECT_FALSE(fetch(QStringLiteral("k.bin"), limits(1000)).failure);
}

TEST_F(HttpRequestLimits, RedirectsAreFollowedUpToTheRequestsLimit)
{
    const HttpResult followed = fetch(QStringLiteral("redirect/3"), limits(1024, 3));
    ASSERT_FALSE(followed.failure);
    EXPECT_EQ(followed.reply.body, "<html>page</html>");
    EXPECT_EQ(followed.reply.address, m_server.address(QStringLiteral("page.html")));

    const HttpResult tooMany = fetch(QStringLiteral("redirect/4"), limits(1024, 3));
    ASSERT_TRUE(tooMany.failure);
    EXPECT_EQ(tooMany.failure->kind, TransferFailure::TooManyRedirects);

    // Without redirects allowed, the redirect itself is the answer, and no success.
    const HttpResult notFollowed = fetch(QStringLiteral("redirect/1"), limits(1024));
    ASSERT_TRUE(notFollowed.failure);
    EXPECT_EQ(notFollowed.failure->kind, TransferFailure::Status);
    EXPECT_EQ(notFollowed.failure->status, 302);
    EXPECT_EQ(notFollowed.failure->server, serverOfAddress(m_server.address(QString())));
}

TEST_F(HttpRequestLimits, ASilentServerEndsTheTransferAfterTheStallLimit)
{
    QElapsedTimer clock;
    clock.start();
    const HttpResult stalled = fetch(QStringLiteral("stall"), limits(1024 * 1024, 0, 1));
    ASSERT_TRUE(stalled.failure);
    EXPECT_EQ(stalled.failure->kind, TransferFailure::Stalled);
    EXPECT_TRUE(stalled.failure->connected);
    // The server stays silent for 8 s; the limit of 1 s ends it long before.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(fetch(QStringLiteral("page.html"), limits(1024, 0, 1)).failure);
}

TEST_F(HttpRequestLimits, OnlyTheRequestsSchemesAreUsed)
{
    HttpLimits secureOnly = limits(1024);
    secureOnly.schemes = "https";
    const HttpResult refused = fetch(QStringLiteral("page.html"), secureOnly);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->kind, TransferFailure::Other);
    EXPECT_EQ(refused.failure->code, int(CURLE_UNSUPPORTED_PROTOCOL));
    EXPECT_FALSE(refused.failure->libraryText.isEmpty());
    EXPECT_FALSE(fetch(QStringLiteral("page.html"), limits(1024)).failure);
}

} // namespace
