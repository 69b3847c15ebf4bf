/*
 * Helpers that load the server over raw POSIX sockets instead of Qt. RawConnection binds to a
 * chosen loopback source address, sends and receives without blocking, and records what came back
 * and whether the server closed the connection. flood pushes a head and then filler through one
 * such connection until it is answered, cut off, capped or timed out. Crowd keeps many connections
 * running on its own thread and shares only atomic counters with the test. anonymousMemoryMb reads
 * the process's anonymous resident memory so tests can compare it before and after.
 */
#include "tests/core/serve/HostileClients.h"

#include <QElapsedTimer>
#include <QFile>

#include <arpa/inet.h>
#include <cerrno>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// What one endless head sends at most, so that a server that keeps it all still bounds the test.
constexpr qint64 kEndlessHeadCap = 4 << 20;

// A local port of 0 lets the system choose the source port, so only the source address is fixed.
sockaddr_in loopback(const QByteArray &address, quint16 port)
{
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(port);
    ::inet_pton(AF_INET, address.constData(), &at.sin_addr);
    return at;
}

} // namespace

RawConnection::RawConnection(const QByteArray &from, quint16 port)
{
    // SOCK_CLOEXEC keeps the socket from being inherited by any program the test process starts.
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int small = 16384;
    ::setsockopt(m_socket, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
    const sockaddr_in local = loopback(from, 0), server = loopback("127.0.0.1", port);
    // Binding before connecting makes `from` the source address. If either call fails the socket
    // is closed and set to -1, so isOpen reports false from then on.
    if (::bind(m_socket, reinterpret_cast<const sockaddr *>(&local), sizeof local) != 0 ||
        ::connect(m_socket, reinterpret_cast<const sockaddr *>(&server), sizeof server) != 0) {
        ::close(m_socket);
        m_socket = -1;
    }
}

RawConnection::~RawConnection()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

qsizetype RawConnection::sendSome(QByteArrayView bytes)
{
    if (!isOpen() || bytes.isEmpty())
        return 0;
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, and MSG_DONTWAIT returns at once when
    // the send buffer is full.
    const ssize_t sent = ::send(m_socket, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    // A full buffer (EAGAIN) only means 0 bytes went this time. Any other error means the
    // connection is gone, so what arrived is read first and the connection is then marked closed.
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        receive(); // an answer may have come before the reset
        m_closed = true;
    }
    // A failed send counts as 0 bytes, so callers can add the result to running totals.
    return sent > 0 ? sent : 0;
}

void RawConnection::receive()
{
    if (m_socket < 0)
        return;
    char buffer[4096];
    for (;;) {
        // Reads in 4096-byte pieces until nothing more is waiting.
        const ssize_t got = ::recv(m_socket, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) {
            m_received.append(buffer, got);
            continue;
        }
        // 0 from recv is the server's orderly close. Any error other than "would block" also ends
        // the connection. errno is only read when recv returned a negative value.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            m_closed = true;
        return;
    }
}

bool RawConnection::waitClosed(std::chrono::milliseconds most)
{
    QElapsedTimer timer;
    timer.start();
    // Polls in slices of at most 20 ms and drains input after each, so a close is noticed soon
    // after it happens.
    while (isOpen() && timer.elapsed() < most.count()) {
        pollfd watched{m_socket, POLLIN, 0};
        ::poll(&watched, 1, 20);
        receive();
    }
    return !isOpen();
}

int RawConnection::status() const
{
    // "HTTP/1.x " is 9 characters, so the three status digits sit at 9 to 11; "HTTP/1.1 403
    // Forbidden" gives 403. Nothing received, or a reply that is not HTTP, gives 0.
    return m_received.startsWith("HTTP/1.") ? m_received.mid(9, 3).toInt() : 0;
}

Flood flood(const QByteArray &from, quint16 port, const QByteArray &head, const QByteArray &filler,
            qint64 cap, std::chrono::milliseconds most)
{
    RawConnection connection(from, port);
    Flood flood;
    QElapsedTimer timer;
    timer.start();
    QByteArray pending = head;
    // The loop ends as soon as any answer has arrived, not only when the connection closes.
    while (connection.isOpen() && connection.status() == 0 && flood.sent < cap &&
           timer.elapsed() < most.count()) {
        const qsizetype sent = connection.sendSome(pending);
        flood.sent += sent;
        // Only the part the socket took is dropped, so a partial send is continued next round.
        // Once the head is out, the filler is sent again and again.
        pending = pending.mid(sent);
        if (pending.isEmpty())
            pending = filler;
        // Waits at most 20 ms for room to write or for an answer before the next round.
        pollfd watched{connection.descriptor(), POLLIN | POLLOUT, 0};
        ::poll(&watched, 1, 20);
        connection.receive();
    }
    // A last read catches an answer that came just as the loop ended.
    connection.receive();
    flood.status = connection.status();
    return flood;
}

// The thread starts while the members are initialised. m_attacking is declared after the atomics,
// so they are already set when run begins.
Crowd::Crowd(quint16 port, int slowConnections, int endlessHeads)
    : m_attacking([this, port, slowConnections, endlessHeads] { run(port, slowConnections, endlessHeads); })
{
}

Crowd::~Crowd()
{
    // run checks the flag once per round, so join returns after at most one more round of sends
    // and a 20 ms pause.
    m_stopping = true;
    m_attacking.join();
}

void Crowd::run(quint16 port, int slowConnections, int endlessHeads)
{
    struct Attacker {
        QByteArray from;
        bool slow;
        std::unique_ptr<RawConnection> connection;
        qint64 sent = 0;
    };
    std::vector<Attacker> attackers;
    for (int i = 0; i < slowConnections; ++i)
        attackers.push_back({"127.0.1." + QByteArray::number(2 + i / 5), true, nullptr});
    for (int i = 0; i < endlessHeads; ++i)
        attackers.push_back({"127.0.2." + QByteArray::number(2 + i), false, nullptr});
    // Half the slow ones never finish their first line, the others never finish their head.
    const QByteArray slowLine = "GET /?q=" + QByteArray(1 << 20, 'a');
    // Slow connections come first in the vector, so even indices trickle slowLine and odd ones
    // trickle slowHead. With 1 MiB of text neither ends at one byte per 500 ms.
    const QByteArray slowHead = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: " + QByteArray(1 << 20, 'b');
    const QByteArray endless = QByteArray("X-Endless: ") + QByteArray(65536, 'c');
    QElapsedTimer clock;
    clock.start();
    qint64 lastTrickle = 0;
    while (!m_stopping) {
        // A trickle round comes at most once every 500 ms. The other rounds only read, reconnect
        // and push endless heads.
        const bool trickle = clock.elapsed() - lastTrickle >= 500;
        if (trickle)
            lastTrickle = clock.elapsed();
        int open = 0;
        for (size_t i = 0; i < attackers.size(); ++i) {
            Attacker &a = attackers[i];
            if (a.connection)
                a.connection->receive();
            // A missing or closed connection is made again from the same address, with its byte
            // count reset and m_made raised.
            if (!a.connection || !a.connection->isOpen()) {
                a.connection = std::make_unique<RawConnection>(a.from, port);
                a.sent = 0;
                ++m_made;
                // Endless-head connections send their request line and Host at once, so everything
                // after is header lines.
                if (!a.slow)
                    a.sent += a.connection->sendSome("GET / HTTP/1.1\r\nHost: x\r\n");
            }
            if (a.slow && trickle) {
                // The next byte is taken at sent modulo the text's length, so the text would start
                // over instead of running out.
                const QByteArray &text = i % 2 ? slowHead : slowLine;
                a.sent += a.connection->sendSome(text.mid(a.sent % text.size(), 1));
            } else if (!a.slow && a.sent < kEndlessHeadCap) {
                // Endless heads send 64 KiB per round until kEndlessHeadCap, 4 MiB, is out; past
                // that they only stay open.
                a.sent += a.connection->sendSome(endless);
            }
            open += a.connection->isOpen();
        }
        // The count is published once per round, so open() reads a whole round's result.
        m_open = open;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

double anonymousMemoryMb()
{
    // RssAnon in /proc/self/status is given in kB. Dividing by 1024 gives MB, so "RssAnon: 20480
    // kB" gives 20.
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toDouble() / 1024;
    // No RssAnon line gives 0.
    return 0;
}
