// What a device of the home network can send without the key, or with it, and what the server must
// hold against it. Each attack is made here, bounded in time and in what it sends.
#include "tests/core/serve/HostileClients.h"
#include "tests/core/serve/ServeFixture.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

using namespace std::chrono_literals;

// Uses the fixture's server, port and request helpers unchanged.
class Hostile : public ServeFixture {};

// 16 << 20 is 16 MiB, the most a flood may send; the tests then require under 1 MiB to have gone,
// so a server that read the whole flood fails by count.
constexpr qint64 kFloodCap = 16 << 20;

TEST_F(Hostile, AHeadPastAFewKilobytesIsCutOffWhileItComesWhateverTheKey)
{
    struct Case {
        const char *what;
        QByteArray head, filler;
        int status;
    };
    // A first line and a Host header with no blank line after, so whatever follows is still part
    // of the head.
    const QByteArray start = "GET / HTTP/1.1\r\nHost: x\r\n";
    // A first line that never ends gives 414; any other head too long gives 431, with or without
    // the key, so the key buys no longer head.
    const QList<Case> cases = {
        {"a first line without end", "GET /?q=", QByteArray(65536, 'a'), 414},
        {"a header line without end", start + "X-Long: ", QByteArray(65536, 'b'), 431},
        {"endless short headers", start, QByteArray("a: b\r\n").repeated(2048), 431},
        {"endless short headers with the key", start + cookie(), QByteArray("a: b\r\n").repeated(2048), 431},
        {"a cookie without end", start + "Cookie: saffin_key=" + m_server->key(), QByteArray(65536, 'd'),
         431},
    };
    // Each case comes from its own loopback address, .2 upward, so one case's connections don't
    // count against the next.
    int address = 2;
    for (const Case &attack : cases) {
        SCOPED_TRACE(attack.what);
        const Flood sent = flood("127.0.0." + QByteArray::number(address++), m_port, attack.head,
                                 attack.filler, kFloodCap, 5s);
        EXPECT_EQ(sent.status, attack.status);
        EXPECT_LT(sent.sent, 1 << 20); // cut off while it came, not read whole
    }
    // After every flood, an ordinary request must still be served.
    EXPECT_EQ(get("/").status, 200);
}

TEST_F(Hostile, AHundredHeaderLinesAndEightKilobytesAreTheMost)
{
    QByteArray lines;
    // 101 header lines, X-0 to X-100, after the head's own lines: over the hundred allowed.
    for (int i = 0; i < 101; ++i)
        lines += "X-" + QByteArray::number(i) + ": 1\r\n";
    const QByteArray head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + cookie();
    EXPECT_EQ(sendRaw(m_port, head + lines + "\r\n").status, 431);
    // Cut before X-96, only X-0 to X-95 remain, 96 lines, which with the head's lines stays within
    // the limit.
    EXPECT_EQ(sendRaw(m_port, head + lines.left(lines.indexOf("X-96:")) + "\r\n").status, 200);
    // Head, "X-Pad: ", the padding and the closing CRLFs come to 8192 - 20 + 7 + 4 = 8183 bytes.
    const QByteArray padded = head + "X-Pad: " + QByteArray(8192 - head.size() - 20, 'p') + "\r\n\r\n";
    EXPECT_EQ(sendRaw(m_port, padded).status, 200);
    // Four bytes taken off, ten p's and the four bytes put back: 8193 bytes, one past 8192.
    EXPECT_EQ(sendRaw(m_port, padded.left(padded.size() - 4) + "pppppppppp\r\n\r\n").status, 431);
}

TEST_F(Hostile, ABodyPastSixteenKilobytesIsRefusedBeforeItIsRead)
{
    // Kept to show the refused posts wrote nothing.
    const QMap<QString, QByteArray> before = folderBytes();
    const QByteArray head = "POST /list/tick HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(m_port) +
                            "\r\nContent-Type: application/x-www-form-urlencoded\r\n" + cookie();
    // A chunk-size line in hex, 4096 bytes and CRLF; repeated, the body grows without end.
    const QByteArray chunk = QByteArray::number(4096, 16) + "\r\n" + QByteArray(4096, 'e') + "\r\n";
    const Flood chunked = flood(
        "127.0.0.2", m_port, head + "Transfer-Encoding: chunked\r\n\r\nline=0&text=", chunk, kFloodCap, 5s);
    EXPECT_EQ(chunked.status, 413);
    EXPECT_LT(chunked.sent, 1 << 20);
    // A declared 2,000,000,000 bytes must be refused from the header alone, before the body is
    // read.
    const Flood declared =
        flood("127.0.0.3", m_port,
              head + "Content-Length: 2000000000\r\n\r\nline=0&text=", QByteArray(65536, 'f'), kFloodCap, 5s);
    EXPECT_EQ(declared.status, 413);
    EXPECT_LT(declared.sent, 1 << 20);
    EXPECT_EQ(folderBytes(), before);
    // A form within the bound is taken as before.
    EXPECT_EQ(post("/list/tick", "line=0&text=" + QByteArray(16000, 'g') + "&ticked=1").status, 303);
}

TEST_F(Hostile, RangesAreIgnoredSoNoAnswerGrows)
{
    // "bytes=0-" and then ",0-" until about 7000 bytes: thousands of ranges, each asking for the
    // whole body.
    QByteArray ranges = "bytes=0-";
    while (ranges.size() < 7000)
        ranges += ",0-";
    for (const QByteArray target :
         {"/recipe?name=Tomato%20soup", "/picture?name=K%C3%A4sesp%C3%A4tzle", "/"}) {
        SCOPED_TRACE(target.constData());
        const HttpAnswer whole = get(target);
        for (const bool withKey : {true, false}) {
            const HttpAnswer ranged =
                sendRaw(m_port, "GET " + target +
                                    " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nRange: " + ranges +
                                    "\r\n" + (withKey ? cookie() : QByteArray()) + "\r\n");
            EXPECT_EQ(ranged.status, withKey ? 200 : 403);
            // The answer is never bigger than the whole body, or 4096 bytes for a short page, so
            // ranges can't multiply it.
            EXPECT_LE(ranged.body.size(), std::max(whole.body.size(), qsizetype(4096)));
        }
        // A single small range is ignored too: the whole body comes back, not 4 bytes.
        EXPECT_EQ(sendRaw(m_port, "GET " + target +
                                      " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                                      "Range: bytes=0-3\r\n" +
                                      cookie() + "\r\n")
                      .body,
                  whole.body);
    }
}

TEST_F(Hostile, AnAddressGetsAFewConnectionsAndTheRestAreClosedAtOnce)
{
    std::vector<std::unique_ptr<RawConnection>> idle;
    // All from one address, so the per-address limit applies to them all.
    for (int i = 0; i < 20; ++i)
        idle.push_back(std::make_unique<RawConnection>("127.0.0.2", m_port));
    // Time for the server to accept and close the surplus.
    QThread::msleep(300);
    int closed = 0;
    for (auto &connection : idle)
        closed += connection->waitClosed(10ms);
    // At least 12 of 20 closed: at most 8 idle connections stay open for one address.
    EXPECT_GE(closed, 12);
    EXPECT_EQ(get("/").status, 200); // the phone, from its own address
}

TEST_F(Hostile, AConnectionWithoutAWholeFirstLineWithinTwoSecondsIsDropped)
{
    // A read timeout longer than the expected cutoff, so the drop must come from the first-line
    // limit; starting with port 0 gives a new port.
    m_server->setReadTimeout(5s);
    m_port = m_server->start(QStringLiteral("127.0.0.1"), 0);
    RawConnection trickling("127.0.0.2", m_port);
    const QByteArray line = "GET /?q=" + QByteArray(100, 'a');
    QElapsedTimer timer;
    timer.start();
    // One byte of the line each turn, cycling through it, until the server closes or six seconds
    // pass.
    for (qsizetype sent = 0; trickling.isOpen() && timer.elapsed() < 6000; ++sent) {
        trickling.sendSome(line.mid(sent % line.size(), 1));
        trickling.waitClosed(300ms); // a byte well within every read's time
    }
    EXPECT_FALSE(trickling.isOpen());
    // Dropped between 1.5 and 3 seconds: the two-second limit, with slack.
    EXPECT_GE(timer.elapsed(), 1500);
    EXPECT_LE(timer.elapsed(), 3000);
}

TEST_F(Hostile, APhoneIsServedWhileTwoHundredSlowConnectionsAndEndlessHeadsComeFromOtherAddresses)
{
    const double memoryBefore = anonymousMemoryMb();
    Crowd crowd(m_port, 200, 20);
    QElapsedTimer gathering;
    gathering.start();
    // Up to three seconds for 210 of the crowd's connections to be open at once.
    while (crowd.open() < 210 && gathering.elapsed() < 3000)
        QThread::msleep(20);
    EXPECT_GE(crowd.open(), 210);
    QElapsedTimer attack;
    attack.start();
    double largestMemory = 0;
    qint64 longestPage = 0;
    // For five seconds, every page is asked for in turn; each must be served, the slowest within
    // one second.
    for (int round = 0; attack.elapsed() < 5000; ++round) {
        for (const QByteArray target :
             {"/", "/recipe?name=K%C3%A4sesp%C3%A4tzle", "/list", "/plan", "/style.css"}) {
            QElapsedTimer page;
            page.start();
            EXPECT_EQ(get(target).status, 200) << target.constData();
            longestPage = std::max(longestPage, page.elapsed());
            largestMemory = std::max(largestMemory, anonymousMemoryMb());
        }
    }
    EXPECT_GT(crowd.made(), 220); // the server cut connections off, and they came again
    EXPECT_LT(longestPage, 1000);
    EXPECT_LT(largestMemory, 200);
    // Memory stays under 200 MB, and grows by under 100 MB from before the crowd.
    EXPECT_LT(largestMemory - memoryBefore, 100);
}

} // namespace
