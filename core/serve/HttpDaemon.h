#pragma once

#include "core/serve/HttpMessage.h"

#include <chrono>
#include <functional>
#include <memory>

class ListeningSocket;
class RequestTimeLimit;
struct MHD_Connection;
struct MHD_Daemon;

// The household pages' HTTP side, on libmicrohttpd. It reads each head into a fixed amount of memory
// per connection, refusing a longer one while it comes in (414, 431), takes a few connections per
// address and a bounded number in all, and waits on slow connections without holding a thread, so no
// device, with or without the key, can take the memory or the threads the household's phones need.
// Requests are answered on its own threads.
class HttpDaemon {
public:
    struct Limits {
        unsigned threads = 24;              // a household's devices, each with a few connections
        unsigned connectionsPerAddress = 8; // a browser opens six to a server
        unsigned connections = 256;
        size_t connectionMemory = 16384; // a head past it is refused while it comes in
        qsizetype headBytes = 8192;      // a longer head that fits is refused once in
        int headLines = 100;
        qsizetype bodyBytes = 16384; // the largest form the pages send is a line of the list
        std::chrono::milliseconds idle{5000};
        std::chrono::milliseconds firstLine{2000};
        std::chrono::milliseconds wholeRequest{10000};
    };
    struct Handlers {
        // On the head, before any body is read: false when the response filled in is the answer.
        std::function<bool(const HttpRequest &, HttpResponse &)> admit;
        // On the whole request.
        std::function<void(const HttpRequest &, HttpResponse &)> answer;
        // On every response before it goes out, the daemon's own refusals included.
        std::function<void(HttpResponse &)> finish;
    };

    // Serves on the socket until destroyed. Throws Error when the library cannot start.
    HttpDaemon(std::unique_ptr<ListeningSocket> socket, const Limits &limits, Handlers handlers);
    ~HttpDaemon(); // waits for the answers under way (no longer than the idle time), then closes every
                   // connection
    HttpDaemon(const HttpDaemon &) = delete;
    HttpDaemon &operator=(const HttpDaemon &) = delete;

    // From now on connections are refused at once and the port is free; those open are served on.
    void stopListening();

private:
    struct Callbacks;
    struct PendingRequest;

    void readHead(MHD_Connection *connection, PendingRequest &pending);
    void readForm(MHD_Connection *connection, PendingRequest &pending) const;
    void send(MHD_Connection *connection, HttpResponse &response) const;

    Limits m_limits;
    Handlers m_handlers;
    std::unique_ptr<ListeningSocket> m_socket;
    std::unique_ptr<RequestTimeLimit> m_requestTimes;
    MHD_Daemon *m_daemon = nullptr;
};
