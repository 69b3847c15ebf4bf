/*
 * Opens a non-blocking TCP listening socket for a numeric address and port and records the port
 * actually bound. Any failed step closes what was opened and throws, since the destructor does not
 * run for a constructor that throws.
 */
#include "core/serve/ListeningSocket.h"

#include "core/common/Error.h"

#include <QCoreApplication>

#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

ListeningSocket::ListeningSocket(const QString &address, quint16 port) : m_address(address)
{
    const auto refuse = [&] {
        if (m_socket >= 0)
            ::close(m_socket);
        throw Error(QCoreApplication::translate("HouseholdServer", "Could not listen on %1 port %2.")
                        .arg(address, QString::number(port)));
    };
    addrinfo hints{};
    // The numeric host and service flags keep getaddrinfo from any name lookup; of several results
    // only the first is used.
    hints.ai_flags = AI_PASSIVE | AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (::getaddrinfo(address.toLatin1().constData(), QByteArray::number(port).constData(), &hints, &found) !=
        0)
        refuse();
    const addrinfo first = *found;
    sockaddr_storage at{};
    // The address is copied out before freeaddrinfo releases the list; after that only the family
    // and length of the copied addrinfo are read.
    std::memcpy(&at, first.ai_addr, first.ai_addrlen);
    ::freeaddrinfo(found);
    m_socket = ::socket(first.ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // A port taken by another server is refused, not shared (no SO_REUSEPORT): the household's
    // devices would reach either. SO_REUSEADDR only lets a restart take its port back at once.
    const int yes = 1;
    if (m_socket < 0 || ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes) != 0 ||
        ::bind(m_socket, reinterpret_cast<const sockaddr *>(&at), first.ai_addrlen) != 0 ||
        ::listen(m_socket, SOMAXCONN) != 0)
        refuse();
    // With port 0 the system picks a free port, which getsockname reports back.
    socklen_t size = sizeof at;
    if (::getsockname(m_socket, reinterpret_cast<sockaddr *>(&at), &size) != 0)
        refuse();
    m_port = ntohs(at.ss_family == AF_INET6 ? reinterpret_cast<const sockaddr_in6 &>(at).sin6_port
                                            : reinterpret_cast<const sockaddr_in &>(at).sin_port);
}

ListeningSocket::~ListeningSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
}
