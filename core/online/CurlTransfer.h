#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <curl/curl.h>

#include <chrono>
#include <optional>

class TransferStop;
struct TransferWords;

// Why a transfer ended without its result, for the caller to tell in its own words.
struct TransferFailure {
    enum Kind {
        Cancelled,        // the user asked for it
        Stalled,          // nothing moved for the stall limit
        TooLarge,         // the reply passed its size cap
        TooManyRedirects, // the reply redirected past its limit
        Deadline,         // the whole transfer took longer than it was given
        OwnNetwork,       // the address (or a redirect's) was on the own network, which it was not allowed
        Status,           // the server answered, but not with success
        Other,            // what libcurl reports in `code`
    };
    Kind kind = Other;
    int code = 0;           // libcurl's result
    long status = 0;        // the HTTP status, for Status
    bool connected = false; // a connection was made before the end
    QString server;         // "host:port" of the last address
    QString libraryText;    // the library's own words
};

// One libcurl easy handle with what every transfer of the program shares: the library started once,
// the sockets watched so that a stop can cut them (a protocol that says goodbye when its connection
// closes, SMTP's QUIT, then does not wait on a silent server), and one loop that runs the transfer
// while it watches the stop request and the stall limit.
class CurlTransfer {
public:
    CurlTransfer(); // throws Error when the library cannot be started
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer &) = delete;
    CurlTransfer &operator=(const CurlTransfer &) = delete;

    CURL *handle() const { return m_curl; }

    using Deadline = std::chrono::steady_clock::time_point;

    // Runs the prepared handle to its end; nullopt when libcurl reports success. A stop request ends
    // it at once (or, for a stop that lets the current piece finish, once the server has sent nothing
    // for a second); so does a stall of stallSeconds without a byte moved, and the deadline, however
    // the bytes trickle. stop may be null.
    std::optional<TransferFailure> run(const TransferStop *stop, long stallSeconds,
                                       Deadline deadline = Deadline::max());

private:
    void cutSockets();

    QList<int> m_sockets; // outlives the handle, whose closing still reports sockets
    CURL *m_curl = nullptr;
    char m_errorText[CURL_ERROR_SIZE] = {};
};

// The limits a failure is told against.
struct TransferLimits {
    long connectSeconds = 0; // 0: the library's own
    long stallSeconds = 0;
};

// The server of an address, as "host:port", for the texts the user reads.
QString serverOfAddress(const QString &address);

// What went wrong, in plain words naming the server; serverReply is the last line the server
// sent (a mail server's reason). Falls back to the library's words where there are no plainer ones.
QString plainFailure(const TransferFailure &failure, const TransferWords &words, const TransferLimits &limits,
                     const QByteArray &serverReply = {});
