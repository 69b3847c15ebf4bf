/*
 * Keeps listeners under ids taken from a counter that only grows, so an id is never handed out
 * twice; notify counts the change, then calls each listener.
 */
#include "core/store/StoreListeners.h"

int StoreListeners::add(std::function<void(const StoreChange &)> listener)
{
    m_listeners.emplace_back(m_nextId, std::move(listener));
    return m_nextId++;
}

void StoreListeners::remove(int id)
{
    std::erase_if(m_listeners, [id](const auto &entry) { return entry.first == id; });
}

void StoreListeners::notify(StoreChange::Kind kind, int record)
{
    ++m_revision;
    const StoreChange change{kind, record};
    for (const auto &entry : m_listeners)
        entry.second(change);
}
