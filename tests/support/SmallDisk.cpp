/*
 * Mounts a tmpfs of the given size on a temporary directory and copies the program's Languages
 * files into it. A failed mount, as happens without root, leaves mounted() false and the folder
 * empty. fill appends to one filler file until writes stop succeeding, and release deletes that
 * file to free the space again.
 */
#include "tests/support/SmallDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

SmallDisk::SmallDisk(qint64 bytes)
{
    const QByteArray where = QFile::encodeName(m_dir.path());
    const QByteArray options = "size=" + QByteArray::number(bytes);
    // With the default size the options read "size=8388608".
    m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0;
    if (!m_mounted)
        return;
    QDir().mkpath(file(QStringLiteral("Languages")));
    const QDir source(QStringLiteral(SAFFIN_SOURCE_DIR "/Languages"));
    for (const QString &name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), file(QStringLiteral("Languages/") + name));
}

SmallDisk::~SmallDisk()
{
    // MNT_DETACH unmounts even while files are still open; it runs in the destructor body, before
    // m_dir removes its directory.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

QString SmallDisk::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QByteArray SmallDisk::read(const QString &name) const
{
    QFile f(file(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void SmallDisk::fill()
{
    const QByteArray path = QFile::encodeName(file(QStringLiteral("filler")));
    // O_APPEND makes repeated calls to fill grow the same filler file.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'f');
    // Whole blocks first, then byte by byte into whatever a partial block left.
    for (qsizetype size : {qsizetype(4096), qsizetype(1)})
        while (::write(fd, block.constData(), size_t(size)) == ssize_t(size)) {
        }
    ::close(fd);
}

void SmallDisk::release()
{
    QFile::remove(file(QStringLiteral("filler")));
}
