/*
 * Cuts off connections whose request arrives too slowly. A watcher thread, started by the
 * constructor, wakes every kLook under the mutex and shuts down each socket whose deadline has
 * passed. Server threads move each connection's deadline: opened and answered start the first-line
 * limit, firstLineIn widens it to the whole limit, answering lifts it and closed forgets the
 * connection. waitForAnswers sleeps on m_answered, which answered and closed signal.
 */
#include "core/serve/RequestTimeLimit.h"

#include <algorithm>
#include <sys/socket.h>

namespace {

// How often the watcher looks, so a deadline may be acted on up to this much late.
constexpr std::chrono::milliseconds kLook{100};

} // namespace

// The first-line limit is clamped to the whole one: firstLine 10 s with whole 5 s gives a
// first-line deadline of 5 s. m_watching is declared last, so its thread starts only after every
// other member exists.
RequestTimeLimit::RequestTimeLimit(std::chrono::milliseconds firstLine, std::chrono::milliseconds whole)
    : m_firstLine(std::min(firstLine, whole)), m_whole(whole), m_watching([this] { watch(); })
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

void RequestTimeLimit::startRequest(Watched &watched, Clock::time_point now) const
{
    watched.started = now;
    watched.deadline = now + m_firstLine;
    watched.answering = false;
}

void RequestTimeLimit::opened(Connection connection, int socket)
{
    const std::lock_guard lock(m_mutex);
    Watched &watched = m_watched[connection];
    watched.socket = socket;
    startRequest(watched, Clock::now());
}

void RequestTimeLimit::firstLineIn(Connection connection)
{
    const std::lock_guard lock(m_mutex);
    // The deadline counts from the request's start, not from now, so the wait for the first line
    // uses up part of the whole limit; an unknown connection is ignored.
    if (const auto found = m_watched.find(connection); found != m_watched.end())
        found->second.deadline = found->second.started + m_whole;
}

void RequestTimeLimit::answering(Connection connection)
{
    const std::lock_guard lock(m_mutex);
    if (const auto found = m_watched.find(connection); found != m_watched.end()) {
        found->second.deadline = Clock::time_point::max();
        found->second.answering = true;
    }
}

void RequestTimeLimit::answered(Connection connection)
{
    {
        const std::lock_guard lock(m_mutex);
        if (const auto found = m_watched.find(connection); found != m_watched.end())
            startRequest(found->second, Clock::now());
    }
    m_answered.notify_all();
}

void RequestTimeLimit::closed(Connection connection)
{
    {
        const std::lock_guard lock(m_mutex);
        m_watched.erase(connection);
    }
    m_answered.notify_all();
}

// Callers must hold m_mutex.
bool RequestTimeLimit::anyAnswering() const
{
    return std::any_of(m_watched.begin(), m_watched.end(),
                       [](const auto &entry) { return entry.second.answering; });
}

void RequestTimeLimit::waitForAnswers(std::chrono::milliseconds most)
{
    std::unique_lock lock(m_mutex);
    m_answered.wait_for(lock, most, [this] { return !anyAnswering(); });
}

void RequestTimeLimit::watch()
{
    std::unique_lock lock(m_mutex);
    // wait_for returns true only once m_stopping is set; a timeout returns false and leads to a
    // pass over the deadlines.
    while (!m_wake.wait_for(lock, kLook, [this] { return m_stopping; })) {
        const Clock::time_point now = Clock::now();
        for (auto &[connection, watched] : m_watched)
            if (watched.deadline <= now) {
                // Under the lock: the server closes the socket only after closed() has returned.
                ::shutdown(watched.socket, SHUT_RDWR);       // its thread then sees the end and lets it go
                watched.deadline = Clock::time_point::max(); // once is enough
            }
    }
}
