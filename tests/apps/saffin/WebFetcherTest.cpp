#include "core/online/WebFetcher.h"
#include "core/common/Error.h"
#include "tests/support/ImportServer.h"

#include <gtest/gtest.h>

namespace {

class WebFetcherTest : public ::testing::Test {
protected:
    WebFetcherTest()
    {
        m_server.put(QStringLiteral("page.html"), importFixture(QStringLiteral("blog-graph.html")));
        m_server.put(QStringLiteral("types.html"), importFixture(QStringLiteral("types-list.html")));
        m_server.put(QStringLiteral("big.html"), QByteArray(3 * 1024 * 1024, 'x'));
    }

    // The reason a fetch is refused.
    QString refusal(const QString &path, qint64 limit = WebFetcher::kDefaultLimit)
    {
        try {
            m_web.get(m_server.address(path), limit);
        } catch (const Error &error) {
            return error.text();
        }
        return QString();
    }

    ImportServer m_server;
    WebFetcher m_web;
};

TEST_F(WebFetcherTest, RedirectsUpToFiveAndCompressedReplies)
{
    const WebReply reply = m_web.get(m_server.address(QStringLiteral("redirect/5")));
    EXPECT_EQ(reply.body, importFixture(QStringLiteral("blog-graph.html")));
    EXPECT_EQ(reply.address, m_server.address(QStringLiteral("page.html")));
    EXPECT_TRUE(refusal(QStringLiteral("redirect/6")).contains(QStringLiteral("more than 5")));
    EXPECT_TRUE(refusal(QStringLiteral("loop")).contains(QStringLiteral("more than 5")));
    const WebReply unpacked = m_web.get(m_server.address(QStringLiteral("gzip/types.html")));
    EXPECT_EQ(unpacked.body, importFixture(QStringLiteral("types-list.html")));
    EXPECT_EQ(unpacked.contentType, QByteArray("text/html; charset=utf-8"));
}

TEST_F(WebFetcherTest, LimitsStallsStatusAndSchemesAreClearMessages)
{
    EXPECT_TRUE(refusal(QStringLiteral("big.html"), 1024 * 1024).contains(QStringLiteral("1 MB")))
        << refusal(QStringLiteral("big.html"), 1024 * 1024).toStdString();
    // A few KB that unpack to 3 MB: the limit counts the unpacked bytes.
    EXPECT_TRUE(refusal(QStringLiteral("gzip/big.html"), 1024 * 1024).contains(QStringLiteral("1 MB")));
    // The server sends a few bytes and then nothing for 8 s: told as a stall, not as a broken reply.
    m_web.setStallSeconds(2);
    EXPECT_TRUE(refusal(QStringLiteral("stall")).contains(QStringLiteral("2 seconds")));
    EXPECT_TRUE(refusal(QStringLiteral("missing.html")).contains(QStringLiteral("404")));
    for (const char *address : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x"}) {
        try {
            m_web.get(QString::fromLatin1(address));
            FAIL() << address;
        } catch (const Error &error) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("http and https"))) << address;
        }
    }
}

} // namespace
