#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <chrono>
#include <mutex>

// Counts wrong keys per address: after ten within a minute the address is refused until the oldest
// of them is a minute old, so guessing the key takes longer than the household's lifetime.
class WrongKeyLimit {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr int kAllowed = 10;
    static constexpr std::chrono::seconds kWindow{60};

    bool refuses(const QString &address, Clock::time_point now = Clock::now());
    void recordWrongKey(const QString &address, Clock::time_point now = Clock::now());

private:
    void forgetOld(QList<Clock::time_point> &times, Clock::time_point now) const;

    std::mutex m_mutex;
    QHash<QString, QList<Clock::time_point>> m_wrong;
};
