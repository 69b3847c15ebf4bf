#pragma once

#include "core/serve/HouseholdList.h"

#include <QObject>

#include <deque>
#include <mutex>

// Carries the pages' edits of the shopping list to the thread of a home object, where the keeper
// applies them, each page waiting until its edit is applied.
class ListEditRelay {
public:
    explicit ListEditRelay(QObject &home) : m_home(home) {}

    void setKeeper(HouseholdList::Keeper keeper) { m_keeper = std::move(keeper); }
    bool hasKeeper() const { return bool(m_keeper); }

    // On a server thread: returns once the edit is applied; throws what the keeper threw.
    void keep(const HouseholdList::Edit &edit);
    // On the home object's thread: applies the edits waiting, also while its events do not run.
    void applyWaiting();

private:
    struct WaitingEdit;

    QObject &m_home;
    HouseholdList::Keeper m_keeper;
    std::mutex m_mutex;
    std::deque<WaitingEdit *> m_waiting;
};
