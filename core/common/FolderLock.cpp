/*
 * Takes an exclusive flock on a lock file without waiting, and holds it as long as its descriptor
 * stays open. The constructor records whether the lock is held, held elsewhere, or why opening or
 * locking failed, keeping errno for errorText. A move hands over descriptor and state and leaves
 * the source at -1 and None, so its release closes nothing.
 */
#include "core/common/FolderLock.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

FolderLock::FolderLock(const QString &lockFile, Opening opening)
{
    // Without CreateMissing the file is opened read-only, so a missing one gives OpenFailed with
    // ENOENT.
    const int flags = opening == Opening::CreateMissing ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
    m_fd = ::open(QFile::encodeName(lockFile).constData(), flags, 0644);
    if (m_fd < 0) {
        m_error = errno;
        m_state = State::OpenFailed;
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_state = State::Held;
        return;
    }
    m_error = errno;
    // EWOULDBLOCK means another opening holds it; the descriptor is closed so an object not
    // holding the lock owns none.
    m_state = m_error == EWOULDBLOCK ? State::HeldElsewhere : State::LockFailed;
    ::close(m_fd);
    m_fd = -1;
}

FolderLock::~FolderLock()
{
    release();
}

FolderLock::FolderLock(FolderLock &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_state(std::exchange(other.m_state, State::None)),
      m_error(other.m_error)
{
}

FolderLock &FolderLock::operator=(FolderLock &&other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_state = std::exchange(other.m_state, State::None);
        m_error = other.m_error;
    }
    return *this;
}

QString FolderLock::errorText() const
{
    return QString::fromLocal8Bit(std::strerror(m_error));
}

void FolderLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd); // closing the only descriptor of this opening drops its lock
    m_fd = -1;
    if (m_state == State::Held)
        m_state = State::None;
}
