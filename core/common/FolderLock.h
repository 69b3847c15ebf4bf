#pragma once

#include <QString>

// Keeps other programs out of a folder: an exclusive advisory lock (flock) on one file in it, taken
// without waiting and held until the object ends. Another opening of the same file, in this process
// or another, cannot take it meanwhile.
class FolderLock {
public:
    enum class Opening { CreateMissing, ExistingOnly };
    enum class State {
        None,          // nothing was taken, or it was released
        Held,          // this object holds the lock
        HeldElsewhere, // another holder has it
        OpenFailed,    // the file could not be opened (with ExistingOnly: it is missing); see error()
        LockFailed,    // the lock could not be taken for another reason; see error()
    };

    FolderLock() = default; // holds nothing
    explicit FolderLock(const QString &lockFile, Opening opening = Opening::CreateMissing);
    ~FolderLock();
    FolderLock(FolderLock &&other) noexcept;
    FolderLock &operator=(FolderLock &&other) noexcept;
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

    State state() const { return m_state; }
    bool held() const { return m_state == State::Held; }
    int error() const { return m_error; } // errno of the failed step
    QString errorText() const;            // error() as the system words it
    void release();                       // lets the next holder in; the object then holds nothing

private:
    int m_fd = -1;
    State m_state = State::None;
    int m_error = 0;
};
