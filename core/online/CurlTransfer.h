#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

typedef void CURL;
class TransferStop;
struct TransferWords;

// The sockets of a handle, so that a stopped transfer can cut them: a protocol that says goodbye
// when its connection closes (SMTP's QUIT) then does not wait on a silent server. Watches the
// handle from its construction on and must outlive it.
class OpenSockets {
public:
    explicit OpenSockets(CURL *curl);
    OpenSockets(const OpenSockets &) = delete;
    OpenSockets &operator=(const OpenSockets &) = delete;
    void cut();

private:
    QList<int> m_sockets;
};

// Runs a prepared easy handle to its end and returns libcurl's result. While it runs, a stop
// request ends it at once (or, for a stop that lets the current piece finish, once the server has
// sent nothing for a second) and cuts the sockets, if given; a stopped transfer returns
// CURLE_ABORTED_BY_CALLBACK. stop may be null.
int performTransfer(CURL *curl, const TransferStop *stop, OpenSockets *sockets = nullptr);

// The limits a failure is told against.
struct TransferLimits {
    long connectSeconds = 0; // 0: the library's own
    long stallSeconds = 0;
};

// The server of an address, or of the handle's address, as "host:port", for the texts the user reads.
QString serverOfAddress(const QString &address);
QString serverOf(CURL *curl);

// What went wrong, in plain words naming the server; serverReply is the last line the server
// sent (a mail server's reason). Falls back to the library's words where there are no plainer ones.
QString plainFailure(CURL *curl, int result, const char *libraryText, const TransferWords &words,
                     const TransferLimits &limits, const QByteArray &serverReply = {});
