#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// Cuts off the connections whose request has not come in whole in time: its first line within a
// short time, the whole head and body within the limit. The server library bounds each read only,
// so a device sending a byte now and then would otherwise hold its connection for ever. A request's
// time starts when its connection opens, or with the previous answer on a kept-alive one, and stops
// once the request is in and being answered. Connections are known by the socket the server
// reports, so cutting one needs no descriptor of its own.
class RequestTimeLimit {
public:
    using Connection = const void *;

    RequestTimeLimit(std::chrono::milliseconds firstLine, std::chrono::milliseconds whole);
    ~RequestTimeLimit(); // stops watching

    // From the server's threads. The socket stays open until closed() has returned.
    void opened(Connection connection, int socket);
    void firstLineIn(Connection connection);
    void answering(Connection connection); // no limit while answering
    void answered(Connection connection);  // the next request's time starts
    void closed(Connection connection);

    // Waits until no request is being answered, or at most that long.
    void waitForAnswers(std::chrono::milliseconds most);

private:
    using Clock = std::chrono::steady_clock;
    struct Watched {
        int socket;
        Clock::time_point started;  // of the request under way or awaited
        Clock::time_point deadline; // max: none
        bool answering = false;
    };

    void watch();
    void startRequest(Watched &watched, Clock::time_point now) const;
    bool anyAnswering() const;

    std::chrono::milliseconds m_firstLine, m_whole;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_answered;
    bool m_stopping = false;
    std::map<Connection, Watched> m_watched;
    std::thread m_watching;
};
