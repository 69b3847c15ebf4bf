/*
 * Exercises HttpClient::get against local HTTP peers: a Python http.server over a temporary
 * folder, and the ExchangeServer fixture that logs each request's headers. Each test checks either
 * the returned bytes or the text of the Error thrown, read through errorOf. Settings are checked
 * before and after useImportSettings and setReplyLimit, so the order of calls within a test
 * matters.
 */
#include "core/online/HttpClient.h"
#include "core/common/Error.h"
#include "tests/ui/online/OnlinePeers.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Returns the message of the Error that get throws, or an empty string when the call succeeds, so
// an unexpected success shows up as failed contains checks.
QString errorOf(HttpClient &http, const QString &url)
{
    try {
        http.get(url);
    } catch (const Error &error) {
        return error.text();
    }
    return QString();
}

} // namespace

TEST(HttpClient, GetsBodyFromPythonHttpServer)
{
    QTemporaryDir dir;
    // The explicit length of 19 keeps the embedded NUL and the bytes after it: 8 for "line one", 2
    // for CRLF, 4, 1 NUL and 4. This checks that the body comes back byte for byte.
    const QByteArray body("line one\r\nzero\0byte", 19);
    {
        QFile file(dir.filePath(QStringLiteral("file.bin")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    }
    const int port = freePort();
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(pythonProgram(), {QStringLiteral("-m"), QStringLiteral("http.server"), QString::number(port),
                                   QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                                   QStringLiteral("--directory"), dir.path()});
    ASSERT_TRUE(server.waitForStarted());
    // Polls up to 100 times, each a connect of at most 100 ms and then a 50 ms pause, until the
    // server accepts. If it never does, the loop still ends and the get below fails.
    for (int i = 0; i < 100; ++i) {
        QTcpSocket probe;
        probe.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
        if (probe.waitForConnected(100))
            break;
        QThread::msleep(50);
    }
    HttpClient http;
    const QString root = QStringLiteral("http://127.0.0.1:%1/").arg(port);
    EXPECT_EQ(http.get(root + QStringLiteral("file.bin")), body);

    // A missing file must raise an Error naming both the full address and the 404 status.
    const QString missing = errorOf(http, root + QStringLiteral("missing.txt"));
    EXPECT_TRUE(missing.contains(root + QStringLiteral("missing.txt"))) << missing.toStdString();
    EXPECT_TRUE(missing.contains(QStringLiteral("404"))) << missing.toStdString();
    server.kill();
    server.waitForFinished();
}

TEST(HttpClient, SendsHeadersKeepsCookiesAndSwitchesForImports)
{
    ExchangeServer server;
    server.put(QStringLiteral("a.txt"), "a");
    HttpClient http;
    // A fresh client has a connect timeout of 0, and useImportSettings raises it to 10000 ms and
    // changes the agent, so only the third request carries the other agent.
    EXPECT_EQ(http.connectTimeoutMs(), 0);
    http.get(server.root() + QStringLiteral("a.txt"));
    http.get(server.root() + QStringLiteral("a.txt"));
    http.useImportSettings();
    http.get(server.root() + QStringLiteral("a.txt"));
    EXPECT_EQ(http.connectTimeoutMs(), 10000);

    const QList<QJsonObject> requests = server.requests();
    ASSERT_EQ(requests.size(), 3);
    for (const QJsonObject &request : requests)
        EXPECT_EQ(request.value("accept").toString(), QStringLiteral("text/html, */*"));
    EXPECT_EQ(requests[0].value("agent").toString(),
              QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(requests[1].value("agent").toString(),
              QStringLiteral("Mozilla/3.0 (compatible; Indy Library)"));
    EXPECT_EQ(requests[2].value("agent").toString(), QStringLiteral("Saffin"));
    // No cookie on the first request but exchange=kept on the second means the client keeps a
    // cookie across calls on the same object.
    EXPECT_EQ(requests[0].value("cookie").toString(), QString());
    EXPECT_EQ(requests[1].value("cookie").toString(), QStringLiteral("exchange=kept"));
}

TEST(HttpClient, FailuresNameTheAddress)
{
    // With one failure and an empty match, the first request is expected to get 503 and the next
    // one on the same client to succeed.
    ExchangeServer server(1);
    server.put(QStringLiteral("a.txt"), "a");
    HttpClient http;
    const QString failing = errorOf(http, server.root() + QStringLiteral("a.txt"));
    EXPECT_TRUE(failing.contains(QStringLiteral("503"))) << failing.toStdString();
    EXPECT_EQ(http.get(server.root() + QStringLiteral("a.txt")), "a");

    // Nobody listens on a port from freePort, so the connection is refused, and the error must
    // still name the address.
    const QString nobody = QStringLiteral("http://127.0.0.1:%1/Saffin/Rezepte.txt").arg(freePort());
    const QString refused = errorOf(http, nobody);
    EXPECT_TRUE(refused.contains(nobody)) << refused.toStdString();
}

TEST(HttpClient, RefusesRepliesPastTheLimit)
{
    ExchangeServer server;
    server.put(QStringLiteral("small.bin"), QByteArray(1000, 'x'));
    server.put(QStringLiteral("big.bin"), QByteArray(1001, 'x'));
    HttpClient http;
    // The default is 64 * 1024 * 1024 = 67108864 bytes. At a limit of 1000, exactly 1000 bytes
    // pass and 1001 are refused, so the limit is inclusive.
    EXPECT_EQ(http.replyLimit(), 64 * 1024 * 1024);
    http.setReplyLimit(1000);
    EXPECT_EQ(http.get(server.root() + QStringLiteral("small.bin")).size(), 1000);
    const QString refused = errorOf(http, server.root() + QStringLiteral("big.bin"));
    EXPECT_TRUE(refused.contains(server.root() + QStringLiteral("big.bin"))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("refused"))) << refused.toStdString();
}

TEST(HttpClient, RefusesRepliesPastTheDefaultLimit)
{
    ExchangeServer server;
    // One byte past kDefaultReplyLimit, and the message is expected to state the limit as 64 MB.
    server.put(QStringLiteral("huge.bin"), QByteArray(HttpClient::kDefaultReplyLimit + 1, 'x'));
    HttpClient http;
    const QString refused = errorOf(http, server.root() + QStringLiteral("huge.bin"));
    EXPECT_TRUE(refused.contains(QStringLiteral("64 MB"))) << refused.toStdString();
}
