#include "core/common/RegularFile.h"

#include "core/common/Error.h"

#include <QCoreApplication>
#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

Error unreadable(const QString &shown, const QString &reason)
{
    return Error(QCoreApplication::translate("RegularFile", "\"%1\" cannot be read: %2").arg(shown, reason));
}

} // namespace

RegularFile::RegularFile(const QString &path, Links links) : RegularFile(QFile::encodeName(path), links) {}

RegularFile::RegularFile(const QByteArray &nativePath, Links links)
    : m_shown(QDir::toNativeSeparators(QString::fromUtf8(nativePath)))
{
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refused ? O_NOFOLLOW : 0);
    const int fd = ::open(nativePath.constData(), flags);
    if (fd < 0) {
        if (errno == ELOOP && links == Links::Refused)
            throw Error(
                QCoreApplication::translate("RegularFile", "\"%1\" is a link and is not read.").arg(m_shown));
        throw unreadable(m_shown, qt_error_string(errno));
    }
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw unreadable(m_shown, m_file.errorString());
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw Error(
            QCoreApplication::translate("RegularFile", "\"%1\" is not a regular file and is not read.")
                .arg(m_shown));
    m_size = qint64(status.st_size);
}

QByteArray RegularFile::read(qint64 maxBytes)
{
    QByteArray bytes = m_file.read(maxBytes);
    if (m_file.error() != QFileDevice::NoError)
        throw unreadable(m_shown, m_file.errorString());
    return bytes;
}

QByteArray RegularFile::readAll()
{
    // Made at the size the file had when opened: an array grown to it would round up to the next
    // power of two, megabytes held idle beside a large index for the whole session.
    QByteArray bytes(std::max<qint64>(m_size - m_file.pos(), 0), Qt::Uninitialized);
    const qint64 got = m_file.read(bytes.data(), bytes.size());
    if (got >= 0) {
        bytes.truncate(got); // a file that shrank meanwhile gives what it has
        if (got == bytes.size())
            bytes += m_file.readAll(); // and one that grew, the rest
    }
    if (got < 0 || m_file.error() != QFileDevice::NoError)
        throw unreadable(m_shown, m_file.errorString());
    return bytes;
}
