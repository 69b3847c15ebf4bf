#include "core/online/WebFetcher.h"
#include "core/common/Error.h"
#include "tests/support/ImportServer.h"

#include <QElapsedTimer>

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

// A page that trickles a byte every half second never stalls, yet its time is up after the page's
// own limit; once the whole import's time is up, nothing more is fetched.
TEST_F(WebFetcherTest, APageAndAnImportHaveATotalDeadline)
{
    m_web.setTimeLimits(2, 2, 5);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(refusal(QStringLiteral("trickle")),
              QStringLiteral("\"%1\" was not fetched whole in time and was given up.")
                  .arg(m_server.address(QStringLiteral("trickle"))));
    EXPECT_LT(timer.elapsed(), 10'000);
    refusal(QStringLiteral("trickle"));
    refusal(QStringLiteral("trickle"));
    EXPECT_TRUE(
        refusal(QStringLiteral("page.html")).startsWith(QStringLiteral("The import took its longest time")))
        << refusal(QStringLiteral("page.html")).toStdString();
    EXPECT_LT(timer.elapsed(), 15'000);
}

// A source gets only so many pictures fetched; the ones past that are refused without a request.
TEST_F(WebFetcherTest, PicturesPerSourceAreCapped)
{
    m_server.put(QStringLiteral("dish.jpg"), "jpeg");
    const QString source = QStringLiteral("https://recipes.example/page");
    for (int i = 0; i < WebFetcher::kMostPicturesPerSource; ++i)
        EXPECT_EQ(m_web.picture(m_server.address(QStringLiteral("logged/dish.jpg")), source,
                                WebFetcher::Reach::Anywhere),
                  QByteArray("jpeg"));
    EXPECT_THROW(m_web.picture(m_server.address(QStringLiteral("logged/dish.jpg")), source,
                               WebFetcher::Reach::Anywhere),
                 Error);
    EXPECT_EQ(m_server.loggedRequests().count('\n'), WebFetcher::kMostPicturesPerSource);
    // Another source has its own count.
    EXPECT_EQ(m_web.picture(m_server.address(QStringLiteral("dish.jpg")), QStringLiteral("other.json"),
                            WebFetcher::Reach::Anywhere),
              QByteArray("jpeg"));
}

// A picture of a page from elsewhere is never asked of this computer or its network, whether its
// address names it by number or by a name that resolves there, or a redirect leads there; a page
// that came from there may have its pictures from there.
TEST_F(WebFetcherTest, PicturesOfAPageFromElsewhereNeverReachTheOwnNetwork)
{
    m_server.put(QStringLiteral("secret.jpg"), "camera snapshot");
    const QString numbered = m_server.address(QStringLiteral("logged/secret.jpg"));
    QString named = numbered;
    named.replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost"));
    for (const QString &address : {numbered, named, m_server.address(QStringLiteral("redirect/1"))}) {
        try {
            m_web.picture(address, QStringLiteral("https://recipes.example/page"),
                          WebFetcher::Reach::WideWorldOnly);
            ADD_FAILURE() << address.toStdString();
        } catch (const Error &error) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("own network"))) << error.text().toStdString();
        }
    }
    EXPECT_EQ(m_server.loggedRequests(), QByteArray());
    EXPECT_EQ(m_web.picture(numbered, QStringLiteral("page"), WebFetcher::Reach::Anywhere),
              QByteArray("camera snapshot"));
}

// Quoted input in a message is cut, however long the address.
TEST_F(WebFetcherTest, AHugeAddressIsQuotedShort)
{
    const QString address = QStringLiteral("data:image/png;base64,") + QString(4'000'000, QLatin1Char('A'));
    try {
        m_web.picture(address, QStringLiteral("page"), WebFetcher::Reach::Anywhere);
        FAIL();
    } catch (const Error &error) {
        EXPECT_LT(error.text().size(), 400) << error.text().left(400).toStdString();
        EXPECT_TRUE(error.text().contains(QStringLiteral("data:image/png;base64,AAAA")));
    }
}

} // namespace
