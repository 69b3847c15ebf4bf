#pragma once

#include <QString>
#include <QtGlobal>

// A TCP socket listening on one numeric address and port (0: a free one), owned until taken.
class ListeningSocket {
public:
    // Throws Error when the address is no number or the port cannot be had.
    ListeningSocket(const QString &address, quint16 port);
    ~ListeningSocket();
    ListeningSocket(const ListeningSocket &) = delete;
    ListeningSocket &operator=(const ListeningSocket &) = delete;

    int descriptor() const { return m_socket; }
    const QString &address() const { return m_address; }
    quint16 port() const { return m_port; }

private:
    QString m_address;
    int m_socket = -1;
    quint16 m_port = 0;
};
