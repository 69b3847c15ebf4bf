#pragma once

#include <QtGlobal>

#include <functional>
#include <utility>
#include <vector>

// What changed in the index, for those who keep something derived from it.
struct StoreChange {
    enum Kind { Reloaded, Added, Removed };
    Kind kind;
    int record; // the added record (the last one) or the position the removed one had; -1 for Reloaded
};

// Those told of every change of the index, in the order of registration, and the count of changes.
class StoreListeners {
public:
    int add(std::function<void(const StoreChange &)> listener);
    void remove(int id);
    void notify(StoreChange::Kind kind, int record); // counts the change, then tells everyone
    quint64 revision() const { return m_revision; }

private:
    std::vector<std::pair<int, std::function<void(const StoreChange &)>>> m_listeners;
    int m_nextId = 0;
    quint64 m_revision = 0;
};
