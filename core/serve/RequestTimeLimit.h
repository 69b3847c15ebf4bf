#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

// Cuts off the server's connections whose request has not come in whole within the limit: the
// server library bounds each read only, so a device sending a byte now and then would hold a thread
// for ever. A request's time starts when its connection is first seen, or with the previous answer
// on a kept-alive one; it stops once the request is in and being answered.
class RequestTimeLimit {
public:
    RequestTimeLimit(quint16 port, std::chrono::milliseconds limit); // watches that local port
    ~RequestTimeLimit();                                             // stops watching

    // From the server's threads, by the device's numeric address and port.
    void answering(const std::string &address, int port); // the request is in: no limit while answering
    void answered(const std::string &address, int port);  // the next request's time starts

private:
    using Clock = std::chrono::steady_clock;
    using Peer = std::pair<std::string, int>;

    void watch();
    void cutOffLate();

    quint16 m_port;
    std::chrono::milliseconds m_limit;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::map<Peer, Clock::time_point> m_deadlines;
    std::thread m_watching;
};
