/*
 * Keeps, per address and under one mutex, the times of its recent wrong keys, oldest first; each
 * call drops those a window old before it counts.
 */
#include "core/serve/WrongKeyLimit.h"

void WrongKeyLimit::forgetOld(QList<Clock::time_point> &times, Clock::time_point now) const
{
    while (!times.isEmpty() && now - times.first() >= kWindow)
        times.removeFirst();
}

bool WrongKeyLimit::refuses(const QString &address, Clock::time_point now)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_wrong.find(address);
    if (found == m_wrong.end())
        return false;
    forgetOld(*found, now);
    if (found->isEmpty()) {
        m_wrong.erase(found);
        return false;
    }
    return found->size() >= kAllowed;
}

void WrongKeyLimit::recordWrongKey(const QString &address, Clock::time_point now)
{
    const std::lock_guard lock(m_mutex);
    QList<Clock::time_point> &times = m_wrong[address];
    forgetOld(times, now);
    // The list stops at kAllowed, so a refused address is let in once its oldest time is a minute
    // old.
    if (times.size() < kAllowed)
        times.append(now);
}
