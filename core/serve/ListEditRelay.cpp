/*
 * Hands edits from server threads to the home object's thread through a mutex-guarded queue of
 * pointers to waiting edits held on the callers' stacks. keep queues its edit, posts applyWaiting
 * to the home object and blocks on the promise; applyWaiting drains the whole queue, so one posted
 * call may apply several callers' edits and later calls find it empty.
 */
#include "core/serve/ListEditRelay.h"

#include <future>

struct ListEditRelay::WaitingEdit {
    const HouseholdList::Edit &edit;
    std::promise<void> done;
};

void ListEditRelay::applyWaiting()
{
    for (;;) {
        WaitingEdit *waiting = nullptr;
        {
            const std::lock_guard lock(m_mutex);
            if (m_waiting.empty())
                return;
            waiting = m_waiting.front();
            m_waiting.pop_front();
        }
        try {
            // The keeper runs outside the lock, so other threads can queue edits while this one is
            // applied.
            m_keeper(waiting->edit);
            waiting->done.set_value();
        } catch (...) {
            waiting->done.set_exception(std::current_exception());
        }
    }
}

void ListEditRelay::keep(const HouseholdList::Edit &edit)
{
    WaitingEdit waiting{edit, {}};
    std::future<void> applied = waiting.done.get_future();
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(&waiting);
    }
    QMetaObject::invokeMethod(
        &m_home, [this] { applyWaiting(); }, Qt::QueuedConnection);
    applied.get();
}
