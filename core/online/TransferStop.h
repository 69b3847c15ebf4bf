#pragma once

#include "core/common/Error.h"

#include <atomic>

// What Cancel asks of the transfer in progress: the window thread sets it, the worker reads it.
class TransferStop {
public:
    // finishCurrent: the piece in progress may still end while its bytes keep coming; a server
    // that has gone silent is cut off all the same.
    explicit TransferStop(bool finishCurrent = false) : m_finishCurrent(finishCurrent) {}

    void request() { m_requested = true; }
    bool requested() const { return m_requested; }
    bool finishCurrent() const { return m_finishCurrent; }

private:
    std::atomic<bool> m_requested{false};
    const bool m_finishCurrent;
};

// A transfer that ended because the user asked for it; nothing to report.
class TransferCancelled : public Error {
public:
    using Error::Error;
};
