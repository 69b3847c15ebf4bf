#include "core/common/RegularFile.h"

#include "core/common/Error.h"

#include <QCoreApplication>
#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QByteArray bytes = m_file.readAll();
    if (m_file.error() != QFileDevice::NoError)
        throw unreadable(m_shown, m_file.errorString());
    return bytes;
}
