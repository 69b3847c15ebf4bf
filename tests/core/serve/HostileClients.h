#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <thread>

// Connections from other devices of the home network, made as an attacker makes them: raw sockets
// bound to a loopback address of the test's choosing (127.0.0.2 and on), so that the server counts
// them per address as it would count phones.
class RawConnection {
public:
    // Connected to 127.0.0.1:port from `from`; a small send buffer, so that what the server leaves
    // unread stays with the sender.
    RawConnection(const QByteArray &from, quint16 port);
    ~RawConnection();
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool isOpen() const { return m_socket >= 0 && !m_closed; }
    // Sends what the socket takes now, without waiting; how much that was.
    qsizetype sendSome(QByteArrayView bytes);
    // Takes what came in, without waiting; notes when the server closed the connection.
    void receive();
    // Waits up to `most` for the server to close the connection; whether it did.
    bool waitClosed(std::chrono::milliseconds most);
    // The status of the answer that came, 0 before one.
    int status() const;
    int descriptor() const { return m_socket; }

private:
    int m_socket = -1;
    bool m_closed = false;
    QByteArray m_received;
};

// Sends `head`, then `filler` over and over, until the server answers or closes the connection,
// `cap` bytes are out or `most` has passed.
struct Flood {
    int status = 0; // of the server's answer; 0 without one
    qint64 sent = 0;
};
Flood flood(const QByteArray &from, quint16 port, const QByteArray &head, const QByteArray &filler,
            qint64 cap, std::chrono::milliseconds most);

// A household's worth of attack kept up on a thread of its own while it lives: slow connections
// that send a byte now and then and never finish their request, five from each address, and
// connections that send an endless head, one from each further address. Every connection the
// server cuts off is made again.
class Crowd {
public:
    Crowd(quint16 port, int slowConnections, int endlessHeads);
    ~Crowd();

    int open() const { return m_open; }    // connections open now
    qint64 made() const { return m_made; } // connections made in all

private:
    void run(quint16 port, int slowConnections, int endlessHeads);

    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_open = 0;
    std::atomic<qint64> m_made = 0;
    std::thread m_attacking;
};

// The memory the process holds of its own (not mapped files), in MB.
double anonymousMemoryMb();
