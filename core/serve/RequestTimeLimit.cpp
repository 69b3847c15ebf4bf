#include "core/serve/RequestTimeLimit.h"

#include <QDir>

#include <netdb.h>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>

namespace {

constexpr std::chrono::milliseconds kLook{100};

// The local port and the device's numeric address and port of an accepted connection; nullopt for
// any other file or socket.
struct Ends {
    quint16 localPort;
    std::pair<std::string, int> peer;
};

std::optional<Ends> endsOf(int fd)
{
    sockaddr_storage local{}, remote{};
    socklen_t localSize = sizeof local, remoteSize = sizeof remote;
    if (::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localSize) != 0 ||
        (local.ss_family != AF_INET && local.ss_family != AF_INET6) ||
        ::getpeername(fd, reinterpret_cast<sockaddr *>(&remote), &remoteSize) != 0)
        return std::nullopt;
    const quint16 localPort =
        ntohs(local.ss_family == AF_INET ? reinterpret_cast<sockaddr_in &>(local).sin_port
                                         : reinterpret_cast<sockaddr_in6 &>(local).sin6_port);
    // Numbered as the server library names the device.
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (::getnameinfo(reinterpret_cast<sockaddr *>(&remote), remoteSize, host, sizeof host, service,
                      sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
        return std::nullopt;
    return Ends{localPort, {host, std::atoi(service)}};
}

} // namespace

RequestTimeLimit::RequestTimeLimit(quint16 port, std::chrono::milliseconds limit)
    : m_port(port), m_limit(limit), m_watching([this] { watch(); })
{
}

RequestTimeLimit::~RequestTimeLimit()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_watching.join();
}

void RequestTimeLimit::answering(const std::string &address, int port)
{
    const std::lock_guard lock(m_mutex);
    m_deadlines[{address, port}] = Clock::time_point::max();
}

void RequestTimeLimit::answered(const std::string &address, int port)
{
    const std::lock_guard lock(m_mutex);
    m_deadlines[{address, port}] = Clock::now() + m_limit;
}

void RequestTimeLimit::watch()
{
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, kLook, [this] { return m_stopping; })) {
        lock.unlock();
        cutOffLate();
        lock.lock();
    }
}

void RequestTimeLimit::cutOffLate()
{
    // The library hands out no connection, so they are found among the process's open files.
    std::map<Peer, int> open;
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const int fd = name.toInt();
        if (const std::optional<Ends> ends = endsOf(fd); ends && ends->localPort == m_port)
            open[ends->peer] = fd;
    }
    std::map<Peer, int> late;
    {
        const std::lock_guard lock(m_mutex);
        const Clock::time_point now = Clock::now();
        std::erase_if(m_deadlines, [&](const auto &entry) { return !open.contains(entry.first); });
        for (const auto &[peer, fd] : open) {
            const auto at = m_deadlines.try_emplace(peer, now + m_limit).first;
            if (at->second <= now) {
                late[peer] = fd;
                at->second = Clock::time_point::max(); // once is enough
            }
        }
    }
    for (const auto &[peer, fd] : late) {
        // The file may have been closed and its number reused meanwhile: only that device is cut off.
        const std::optional<Ends> ends = endsOf(fd);
        if (ends && ends->localPort == m_port && ends->peer == peer)
            ::shutdown(fd, SHUT_RDWR); // the server's thread then sees the end and lets it go
    }
}
