/*
 * File helpers that throw Error with a translated message naming the file. writeFileAtomically
 * works through raw POSIX calls via Descriptor and writeAll, checking each step. It then renames a
 * temporary over the target and syncs the folder. writePlainFile and the readers use QFile.
 * DataFile remembers whether its last load failed and then refuses to save, so that guard only
 * takes effect after a load.
 */
#include "common/FileIO.h"

#include "common/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("FileIO", text); }

[[noreturn]] void failWrite(const QString &path, int error)
{
    throw Error(tr("Could not write the file \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

// An open descriptor that is closed on every way out.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    // release hands the descriptor over, so the caller can check its close and the destructor does
    // not close it again.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

void writeAll(int fd, QByteArrayView data, const QString &path)
{
    const char *at = data.data();
    qsizetype left = data.size();
    // write may store fewer bytes than asked, so the loop advances by what was written. EINTR
    // retries, and a zero return is reported as ENOSPC so the loop cannot spin.
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWrite(path, errno);
        }
        if (written == 0)
            failWrite(path, ENOSPC);
        at += written;
        left -= written;
    }
}

} // namespace

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened is skipped, and the fsync result is not checked.
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Every step is checked by hand: some file systems accept a small buffered write and refuse it
// only later, which a save that trusts the buffered layer reports as success.
void writeFileAtomically(const QString &path, QByteArrayView data)
{
    const QByteArray target = QFile::encodeName(path);
    // mkostemp replaces the XXXXXX in place, so temp then holds the real name. The file sits
    // beside the target, so the rename stays within one folder.
    QByteArray temp = target + ".saving-XXXXXX";
    Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        failWrite(path, errno);
    const QString tempPath = QFile::decodeName(temp);
    try {
        struct stat existing;
        // An existing regular file keeps its permission bits. Otherwise the mode is 0666 minus the
        // umask, which is read by setting it and then restoring it; with umask 022 that gives
        // 0644. The fchmod is needed because mkostemp creates the file as 0600.
        const mode_t mode = ::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode)
                                ? existing.st_mode & 07777
                                : [] {
                                      const mode_t mask = ::umask(0);
                                      ::umask(mask);
                                      return mode_t(0666 & ~mask);
                                  }();
        if (::fchmod(fd.get(), mode) != 0)
            failWrite(path, errno);
        writeAll(fd.get(), data, path);
        if (::fsync(fd.get()) != 0)
            failWrite(path, errno);
        struct stat written;
        if (::fstat(fd.get(), &written) != 0)
            failWrite(path, errno);
        // fstat confirms the file holds every byte: a 10-byte save that shows 8 is reported as
        // EIO.
        if (written.st_size != data.size())
            failWrite(path, EIO);
        if (::close(fd.release()) != 0)
            failWrite(path, errno);
        if (::rename(temp.constData(), target.constData()) != 0)
            failWrite(path, errno);
    } catch (...) {
        ::unlink(temp.constData());
        // On any failure the temporary is unlinked before the Error goes on.
        throw;
    }
    // After the rename the folder is synced, so the new name survives a power cut.
    syncFolder(QFileInfo(tempPath).absolutePath());
}

void writePlainFile(const QString &path, QByteArrayView data)
{
    QFile file(path);
    // A fresh file rather than a truncated one: ext4 flushes a file that was truncated and rewritten
    // when it is closed, which costs milliseconds on every display.
    if (file.exists() && !QFileInfo(path).isDir())
        file.remove();
    // A folder with this path is not removed, so open fails there and its error is thrown.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(data.data(), data.size()) != data.size() || !file.flush())
        throw Error(tr("Could not write the file \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

std::optional<QByteArray> readFileIfExists(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (QFileInfo(path).isDir())
        throw Error(tr("Could not read the file \"%1\": a folder has its name.").arg(QDir::toNativeSeparators(path)));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(tr("Could not read the file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll does not throw, so a read error shows only in file.error().
    if (file.error() != QFileDevice::NoError)
        throw Error(tr("Could not read the file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return bytes;
}

QByteArray readWholeFile(const QString &path)
{
    if (auto bytes = readFileIfExists(path))
        return *bytes;
    throw Error(tr("The file \"%1\" does not exist.").arg(QDir::toNativeSeparators(path)));
}

void removeFileIfExists(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw Error(tr("Could not delete the file \"%1\": %2").arg(QDir::toNativeSeparators(path), file.errorString()));
}

DataFile::DataFile(QString path) : m_path(std::move(path)) {}

std::optional<QByteArray> DataFile::load()
{
    try {
        // m_unreadable is set on every load, so a later successful load clears it.
        std::optional<QByteArray> bytes = readFileIfExists(m_path);
        m_unreadable = false;
        return bytes;
    } catch (const Error &) {
        m_unreadable = true;
        throw;
    }
}

void DataFile::save(QByteArrayView bytes) const
{
    ensureWritable();
    writeFileAtomically(m_path, bytes);
}

void DataFile::ensureWritable() const
{
    if (m_unreadable)
        throw Error(tr("The file \"%1\" could not be read when Saffin started, so this change was not saved: "
                       "writing it would lose what it holds. Make the file readable and start Saffin again.")
                        .arg(QDir::toNativeSeparators(m_path)));
}
