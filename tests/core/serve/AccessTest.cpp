/*
 * Tests how the household server controls access with its key and how it copes with hostile or
 * broken input. The key is made once, kept in Serve.key with owner-only permissions, renewed on
 * request, and checked in one of two places. It can come in the address, where a 303 turns it into
 * a cookie. It can also come as that cookie, which is what ServeFixture's get and post send unless
 * their second argument is false. Requests without the right key get a 403 page that needs nothing
 * behind the key, and repeated wrong keys from one address are held off with 429. The Security
 * tests snapshot the data folder with folderBytes and compare it afterwards, so a refused request
 * is also shown to have written nothing.
 */
#include "core/common/Error.h"
#include "core/serve/AccessKey.h"
#include "core/serve/WrongKeyLimit.h"
#include "tests/core/serve/ServeFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <QUrl>

namespace {

class Access : public ServeFixture {};

// The key is 43 characters because 256 random bits in base64 without padding need ceil(256 / 6) =
// 43 characters.
TEST_F(Access, TheKeyIsMadeOnceWithMoreThan128RandomBits)
{
    const QByteArray key = m_server->key();
    EXPECT_EQ(key.size(), 43); // 256 bits in URL-safe base64
    // The file holds the key followed by a CRLF line end, with nothing else.
    EXPECT_EQ(m_dir.read(QStringLiteral("Serve.key")), key + "\r\n");
    // A second server on the same folder must read the stored key instead of making a new one.
    HouseholdServer second(m_dir.path(), m_dir.path() + QStringLiteral("Languages/"));
    // Port 0 lets the system pick a free port, so this start does not clash with the fixture's
    // server.
    second.start(QStringLiteral("127.0.0.1"), 0);
    EXPECT_EQ(second.key(), key); // the household keeps its key across starts
    // renewKey returns the new key, which must differ from the stored one.
    EXPECT_NE(second.renewKey(), key);
}

TEST_F(Access, TheKeyFileIsTheOwnersAlone)
{
    // These are every group and other bit, so the check below fails if anyone but the owner may
    // read, write or execute the file.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    const QString path = m_dir.path() + QStringLiteral("Serve.key");
    EXPECT_FALSE(QFile::permissions(path) & others);
    EXPECT_TRUE(QFile::permissions(path).testFlags(QFile::ReadOwner | QFile::WriteOwner));
    // Renewing rewrites the file, and the rewritten file must still be closed to others.
    m_server->renewKey();
    EXPECT_FALSE(QFile::permissions(path) & others);
    // A key an earlier version left readable by everyone is kept, and closed.
    const QByteArray key = m_server->key();
    // Opening the file to group and others reproduces a readable key file before the next server
    // starts.
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    HouseholdServer again(m_dir.path(), m_dir.path() + QStringLiteral("Languages/"));
    again.start(QStringLiteral("127.0.0.1"), 0);
    // A loose file is not treated as unusable: its key survives, and the start only takes the
    // extra permission bits away.
    EXPECT_EQ(again.key(), key);
    EXPECT_FALSE(QFile::permissions(path) & others);
}

// The fixture's server already holds m_port, so a second server on it must fail with Error instead
// of sharing the port.
TEST_F(Access, APortInUseIsRefusedNotShared)
{
    HouseholdServer second(m_dir.path(), m_dir.path() + QStringLiteral("Languages/"));
    EXPECT_THROW(second.start(QStringLiteral("127.0.0.1"), m_port), Error);
    EXPECT_FALSE(second.isServing());
    // The refused start leaves the first server answering.
    EXPECT_EQ(get("/").status, 200);
}

TEST_F(Access, WithoutTheRightKeyEveryPageIsRefused)
{
    // Real pages, a static file and an unknown path are all refused the same way without the key,
    // so even /nowhere gets 403 rather than 404.
    for (const QByteArray target : {"/", "/list", "/plan", "/recipe?name=Tomato%20soup",
                                    "/picture?name=K%C3%A4sesp%C3%A4tzle", "/app.js", "/nowhere"}) {
        SCOPED_TRACE(target.constData());
        const HttpAnswer none = get(target, false);
        EXPECT_EQ(none.status, 403);
        // The refusal page tells the user to use the address shown and leaks nothing of the recipe
        // asked for.
        EXPECT_TRUE(none.body.contains("Open the address that Saffin shows"));
        EXPECT_FALSE(none.body.contains("Tomato"));
        // The key is appended with & or ? depending on whether the target already has a query. 43
        // 'A's have the right length, so only the content can make the key wrong.
        const QByteArray wrong = target + (target.contains('?') ? "&" : "?") + "key=" + QByteArray(43, 'A');
        EXPECT_EQ(get(wrong, false).status, 403);
    }
    // Nothing on the refusal needs the key: no links to pages, no script; what it does load (its
    // look, the home screen's files) opens without the key.
    const QByteArray refusal = get("/", false).body;
    // Anchors, navigation, src attributes and scripts would all need the key to load, so none may
    // appear on the refusal page.
    for (const char *needsKey : {"<a ", "<nav", "src=", "<script"})
        EXPECT_FALSE(refusal.contains(needsKey)) << needsKey;
    // Every href left on the refusal page, its stylesheet and home-screen files, must load without
    // the key.
    static const QRegularExpression loaded(QStringLiteral("href=\"([^\"]+)\""));
    for (const QRegularExpressionMatch &link : loaded.globalMatch(QString::fromUtf8(refusal)))
        EXPECT_EQ(get(link.captured(1).toUtf8(), false).status, 200) << link.captured(1).toStdString();
    EXPECT_TRUE(refusal.contains("<h1>"));
}

TEST_F(Access, TheKeyInTheAddressBecomesAStrictCookieAndLeavesTheAddress)
{
    // The key is the last query item, so only it has to be cut off while name stays.
    const HttpAnswer first = get("/recipe?name=Tomato%20soup&key=" + m_server->key(), false);
    EXPECT_EQ(first.status, 303);
    EXPECT_EQ(first.header("location"), "/recipe?name=Tomato%20soup");
    const QByteArray cookie = first.header("set-cookie");
    // The cookie value is exactly the current key and is ended by a semicolon before its
    // attributes.
    EXPECT_TRUE(cookie.startsWith("saffin_key=" + m_server->key() + ";"));
    EXPECT_TRUE(cookie.contains("HttpOnly"));
    EXPECT_TRUE(cookie.contains("SameSite=Strict"));
    // This request goes out with the fixture's cookie and no key in the address.
    EXPECT_EQ(get("/recipe?name=Tomato%20soup").status, 200); // the cookie alone opens the pages
}

TEST_F(Access, TheKeysRedirectStaysOnThisServer)
{
    // Each target is paired with the Location the server must answer with. Repeated and
    // percent-encoded slashes collapse to one, and backslashes, plain or encoded, come back as
    // %5C. A Location that begins with two slashes is read by browsers as another host, so every
    // expected Location starts with a single slash followed by something else.
    const QList<std::pair<QByteArray, QByteArray>> targets = {
        {"//evil.example/", "/evil.example/"},
        {"///evil.example/?q=1", "/evil.example/?q=1"},
        {"/%2F%2Fevil.example/", "/evil.example/"},
        {"/\\evil.example/", "/%5Cevil.example/"},
        {"/%5C%5Cevil.example/", "/%5C%5Cevil.example/"},
        {"/list", "/list"},
    };
    for (const auto &[target, location] : targets) {
        SCOPED_TRACE(target.constData());
        const HttpAnswer answer =
            get(target + (target.contains('?') ? "&" : "?") + "key=" + m_server->key(), false);
        EXPECT_EQ(answer.status, 303);
        EXPECT_EQ(answer.header("location"), location);
    }
}

TEST_F(Access, AnOldKeyOpensNothingAfterANewOne)
{
    // The cookie line is taken before renewal. It ends its own header line, so one more CRLF
    // finishes the request.
    const QByteArray old = cookie();
    m_server->renewKey();
    const HttpAnswer refused =
        sendRaw(m_port, "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + old + "\r\n");
    EXPECT_EQ(refused.status, 403);
    // The fixture's own request, made after the renewal, still passes.
    EXPECT_EQ(get("/").status, 200);
}

TEST_F(Access, TenWrongKeysInAMinuteMakeTheAddressWaitButNeverTheRightKey)
{
    // As another site's page would make the phone send them, from the phone's own address.
    for (int i = 0; i < WrongKeyLimit::kAllowed; ++i)
        EXPECT_EQ(get("/?key=wrong" + QByteArray::number(i), false).status, 403);
    // The address is now held off even without any key, so it cannot keep guessing.
    const HttpAnswer waiting = get("/", false);
    EXPECT_EQ(waiting.status, 429);
    // Retry-After tells the client to wait the full 60 seconds of the counting window.
    EXPECT_EQ(waiting.header("retry-after"), "60");
    EXPECT_EQ(get("/?key=wrong", false).status, 429);
    // A request carrying the right key as cookie or in the address is never held off, even from an
    // address that is.
    EXPECT_EQ(get("/").status, 200); // the phone's cookie
    EXPECT_EQ(get("/list?key=" + m_server->key(), false).status, 303);
}

TEST(WrongKeyLimitTest, CountsWithinAMinutePerAddress)
{
    WrongKeyLimit limit;
    const auto start = WrongKeyLimit::Clock::now();
    // Nine wrong keys, at seconds 0 to 8, stay below the limit.
    for (int i = 0; i < 9; ++i)
        limit.recordWrongKey(QStringLiteral("10.0.0.2"), start + std::chrono::seconds(i));
    EXPECT_FALSE(limit.refuses(QStringLiteral("10.0.0.2"), start + std::chrono::seconds(10)));
    // The tenth wrong key, at second 10, reaches the limit, so the address is refused from second
    // 11.
    limit.recordWrongKey(QStringLiteral("10.0.0.2"), start + std::chrono::seconds(10));
    EXPECT_TRUE(limit.refuses(QStringLiteral("10.0.0.2"), start + std::chrono::seconds(11)));
    EXPECT_FALSE(limit.refuses(QStringLiteral("10.0.0.3"), start + std::chrono::seconds(11)));
    // The first wrong key is a minute old: one more try is allowed.
    EXPECT_FALSE(limit.refuses(QStringLiteral("10.0.0.2"), start + std::chrono::seconds(60)));
}

TEST(AccessKeyTest, MatchesOnlyTheWholeKey)
{
    TempDataDir dir(false);
    AccessKey key(dir.path());
    const QByteArray right = key.loadOrCreate();
    EXPECT_TRUE(key.matches(right));
    // The wrong keys are empty, one character short, one character long, and of full length with
    // the first character changed, so only an exact, whole match passes.
    for (const QByteArray &wrong :
         {QByteArray(), right.left(42), right + "x", QByteArray(right).replace(0, 1, "-")})
        EXPECT_FALSE(key.matches(wrong)) << wrong.constData();
    // A stored value of the wrong length is not used as a key; loadOrCreate writes a new
    // 43-character one instead.
    dir.write(QStringLiteral("Serve.key"), "short\r\n"); // no usable key: a new one is made
    const QByteArray made = key.loadOrCreate();
    EXPECT_EQ(made.size(), 43);
    EXPECT_NE(made, right);
}

class Security : public ServeFixture {};

// kScriptName is a recipe whose texts, as the checks show, hold script, img and b tags. Search,
// category, recipe and cook pages must all show them escaped as text.
TEST_F(Security, StoreTextsAreShownAsTextOnEveryPage)
{
    const QByteArray name = QUrl::toPercentEncoding(QString::fromUtf8(kScriptName));
    const QList<QByteArray> targets = {"/?q=alert", "/category?d=1&v=2", "/recipe?name=" + name,
                                       "/cook?name=" + name + "&step=1"};
    for (const QByteArray &target : targets) {
        SCOPED_TRACE(target.constData());
        const HttpAnswer page = get(target);
        ASSERT_EQ(page.status, 200);
        EXPECT_FALSE(page.body.contains("<script>alert"));
        EXPECT_FALSE(page.body.contains("<img src=x"));
        EXPECT_FALSE(page.body.contains("<b>bold"));
        EXPECT_TRUE(page.body.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    }
    // Adding the recipe to the list copies its ingredient lines there, and the list page must
    // escape them too.
    post("/list/add", "name=" + name);
    const HttpAnswer list = get("/list");
    EXPECT_FALSE(list.body.contains("<b>bold"));
    EXPECT_TRUE(list.body.contains("1 &lt;b&gt;bold&lt;/b&gt; egg"));
}

TEST_F(Security, EveryAnswerCarriesAStrictPolicy)
{
    for (const QByteArray target : {"/", "/list", "/plan", "/nowhere"}) {
        const HttpAnswer page = get(target);
        // Everything is blocked by default and only this server may supply images, styles,
        // scripts, connections, media, the manifest and form targets. base-uri and frame-ancestors
        // are closed entirely.
        EXPECT_EQ(
            page.header("content-security-policy"),
            "default-src 'none'; img-src 'self'; style-src 'self'; script-src 'self'; connect-src 'self'; "
            "media-src 'self'; manifest-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors "
            "'none'");
        EXPECT_EQ(page.header("x-content-type-options"), "nosniff");
        EXPECT_EQ(page.header("referrer-policy"), "same-origin");
    }
    // The refusal sent without the key also carries the policy; only its first 18 characters are
    // compared.
    EXPECT_EQ(get("/", false).header("content-security-policy").left(18), "default-src 'none'");
}

TEST_F(Security, PathTricksReachNoFile)
{
    const QMap<QString, QByteArray> before = folderBytes();
    // The tricks cover plain and encoded dot segments, absolute system paths, names given as query
    // values, a dot segment after a real file, and an encoded NUL after a served name.
    const QList<QByteArray> tricks = {"/../Serve.key",
                                      "/%2e%2e/RezList.dat",
                                      "/%2E%2E%2FServe.key",
                                      "//etc/passwd",
                                      "/etc/passwd",
                                      "/picture?name=../Serve.key",
                                      "/picture?name=%2e%2e%2fRezList.dat",
                                      "/picture?name=/etc/passwd",
                                      "/recipe?name=/etc/passwd",
                                      "/style.css/../Serve.key",
                                      "/app.js%00.key"};
    for (const QByteArray &target : tricks) {
        SCOPED_TRACE(target.constData());
        const HttpAnswer answer = get(target);
        // Every trick must be answered as not found or bad request, never with a file.
        EXPECT_TRUE(answer.status == 404 || answer.status == 400) << answer.status;
        EXPECT_FALSE(answer.body.contains(m_server->key()));
        // "root:" begins the first line of a typical /etc/passwd, so its absence shows that file
        // was not sent.
        EXPECT_FALSE(answer.body.contains("root:"));
    }
    EXPECT_EQ(folderBytes(), before);
}

TEST_F(Security, OversizedRequestsAreRefusedAndChangeNothing)
{
    const QMap<QString, QByteArray> before = folderBytes();
    // The request line is 20000 characters long. A status of 0 means the server closed the
    // connection without answering, which is as acceptable as an error status.
    const HttpAnswer longLine =
        sendRaw(m_port, "GET /?q=" + QByteArray(20000, 'a') + " HTTP/1.1\r\nHost: x\r\n" + cookie() + "\r\n");
    EXPECT_TRUE(longLine.status == 0 || longLine.status >= 400) << longLine.status;
    const HttpAnswer longHeader = sendRaw(
        m_port, "GET / HTTP/1.1\r\nHost: x\r\nX-Big: " + QByteArray(20000, 'b') + "\r\n" + cookie() + "\r\n");
    EXPECT_TRUE(longHeader.status == 0 || longHeader.status >= 400) << longHeader.status;
    // The 100000-byte body would add Tomato soup if it were read. 413 and the unchanged folder
    // show it was refused before anything was written.
    const HttpAnswer bigBody = post("/list/add", "name=Tomato%20soup&pad=" + QByteArray(100000, 'c'));
    EXPECT_EQ(bigBody.status, 413);
    EXPECT_EQ(folderBytes(), before);
}

TEST_F(Security, MalformedRequestsAreRefusedAndTheServerGoesOn)
{
    const QMap<QString, QByteArray> before = folderBytes();
    // The requests include an empty head, no method, an unknown version and method, and broken
    // percent escapes and numbers. They also have negative and overflowing Content-Length, a huge
    // chunk size and a cookie of control bytes.
    const QList<QByteArray> requests = {
        "\r\n\r\n",
        "GARBAGE\r\n\r\n",
        "GET\r\n\r\n",
        "GET / HTTP/9.9\r\nHost: x\r\n" + cookie() + "\r\n",
        "BREW /list HTTP/1.1\r\nHost: x\r\n" + cookie() + "\r\n",
        "GET /?q=%ZZ%%%&from=-5 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + cookie() + "\r\n",
        "GET /?q=%FF%FE%00%C3 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + cookie() + "\r\n",
        "GET /recipe?name=%00&factor=-1e308 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + cookie() + "\r\n",
        "GET /cook?name=Tomato%20soup&step=-2147483648 HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" +
            cookie() + "\r\n",
        "POST /list/tick HTTP/1.1\r\nHost: x\r\nContent-Length: -1\r\n" + cookie() + "\r\n",
        "POST /list/tick HTTP/1.1\r\nHost: x\r\nContent-Length: 99999999999999999999\r\n" + cookie() + "\r\n",
        "POST /list/add HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n" +
            cookie() + "\r\nfffffffffff\r\nx\r\n",
        "GET / HTTP/1.1\r\nHost: x\r\nCookie: saffin_key=\x01\x02\xff;;;=\r\nConnection: close\r\n\r\n",
    };
    for (const QByteArray &request : requests) {
        SCOPED_TRACE(request.toStdString());
        const HttpAnswer answer = sendRaw(m_port, request, 2000);
        // Any status from 0 to 200 or from 400 up is accepted, but a 3xx or other odd answer is
        // not.
        EXPECT_TRUE(answer.status == 0 || answer.status == 200 || answer.status >= 400) << answer.status;
        // After each broken request, a normal one must still be answered.
        EXPECT_EQ(get("/").status, 200); // still serving
    }
    EXPECT_EQ(folderBytes(), before);
}

TEST_F(Security, ASlowClientIsLetGoAndHoldsUpNoOne)
{
    QTcpSocket slow;
    slow.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(slow.waitForConnected(2000));
    // The head is never finished, so the server can only end this by its read timeout.
    slow.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n"); // and then nothing
    slow.waitForBytesWritten(1000);
    EXPECT_EQ(get("/").status, 200); // others are answered meanwhile
    QElapsedTimer timer;
    timer.start();
    // Waits up to 5 seconds in 100 ms slices for the server to hang up; the check below demands it
    // within 4.
    while (slow.state() == QAbstractSocket::ConnectedState && timer.elapsed() < 5000)
        slow.waitForReadyRead(100);
    EXPECT_EQ(slow.state(), QAbstractSocket::UnconnectedState); // the server hung up after its read timeout
    EXPECT_LT(timer.elapsed(), 4000);
}

TEST_F(Security, ATricklingClientIsCutOffWithinTheRequestLimitAndHoldsUpNoOne)
{
    // The request limit is lowered to 1.5 s. Starting again on port 0 gives a new port, which
    // replaces m_port for the rest of the test.
    m_server->setRequestTimeLimit(std::chrono::milliseconds(1500));
    m_port = m_server->start(QStringLiteral("127.0.0.1"), 0);
    // Each byte comes well within the read timeout, and the request never ends.
    QTcpSocket trickling;
    trickling.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(trickling.waitForConnected(2000));
    QElapsedTimer timer;
    timer.start();
    // The head has no blank line at its end, and the loop below starts over with it when it is all
    // sent, so the request can never complete.
    const QByteArray request =
        "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie() + "X-Long: " + QByteArray(100, 'a');
    for (qsizetype sent = 0; trickling.state() == QAbstractSocket::ConnectedState && timer.elapsed() < 6000;
         ++sent) {
        // One byte goes per round. Each round waits at most about 300 ms, so the server's read
        // timeout never runs out between bytes.
        trickling.write(request.mid(sent % request.size(), 1));
        trickling.waitForBytesWritten(100);
        trickling.waitForReadyRead(200);
        // The check runs after a few bytes, while the trickling connection is still open.
        if (sent == 3) {
            EXPECT_EQ(get("/").status, 200); // others are answered meanwhile
        }
    }
    EXPECT_EQ(trickling.state(), QAbstractSocket::UnconnectedState);
    // The cut-off must come between 1 and 3 seconds, which fits the 1500 ms request limit and not
    // the read timeout.
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_GE(timer.elapsed(), 1000);
    EXPECT_EQ(get("/").status, 200);

    // On a kept-alive connection each request has its own time.
    QTcpSocket kept;
    kept.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    ASSERT_TRUE(kept.waitForConnected(2000));
    QByteArray answers;
    // Three requests 700 ms apart take 2100 ms in all, more than the 1500 ms limit. All three are
    // still answered, so the limit runs per request and not per connection.
    for (int i = 1; i <= 3; ++i) {
        QThread::msleep(700);
        kept.write("GET /style.css HTTP/1.1\r\nHost: 127.0.0.1\r\n" + cookie() + "\r\n");
        // Reads until the i-th 200 status line has arrived, or until 2 s pass with nothing new.
        while (answers.count("HTTP/1.1 200 OK") < i && kept.waitForReadyRead(2000))
            answers += kept.readAll();
        EXPECT_EQ(answers.count("HTTP/1.1 200 OK"), i);
    }
}

TEST_F(Security, FormsFromAnotherSiteAreRefused)
{
    const QMap<QString, QByteArray> before = folderBytes();
    // The Origin header names another site, so the add is refused with 403 and nothing in the
    // folder changes.
    const HttpAnswer answer =
        post("/list/add", "name=Tomato%20soup", true, "Origin: http://evil.example\r\n");
    EXPECT_EQ(answer.status, 403);
    EXPECT_EQ(folderBytes(), before);
}

} // namespace
