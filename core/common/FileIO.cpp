#include "core/common/FileIO.h"

#include "core/common/Error.h"
#include "core/common/RegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

[[noreturn]] void failWrite(const QString &path, int error)
{
    throw Error(QCoreApplication::translate("FileIO", "Could not write the file \"%1\": %2")
                    .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(error))));
}

void writeAll(int fd, QByteArrayView data, qint64 at, const QString &path)
{
    const char *from = data.data();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t written = ::pwrite(fd, from, size_t(left), off_t(at));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWrite(path, errno);
        }
        if (written == 0)
            failWrite(path, ENOSPC);
        from += written;
        at += written;
        left -= written;
    }
}

} // namespace

void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void writeNewFile(const QString &path, QByteArrayView data)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        failWrite(path, errno);
    try {
        writeAll(fd, data, 0, path);
    } catch (const Error &) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        failWrite(path, errno);
}

void syncFileSystem(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        failWrite(path, errno);
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    if (::syncfs(fd) != 0)
        failWrite(path, errno);
}

namespace {

mode_t modeFor(const QByteArray &target)
{
    struct stat existing;
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        return existing.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode_t(0666 & ~mask);
}

// One file of a replacement: its temporary twin beside it, written but not yet renamed.
struct PendingFile {
    QString path;
    QByteArray target, temp;
    qint64 size = 0;
    int fd = -1;
    bool ownerOnly = false;

    ~PendingFile()
    {
        if (fd >= 0)
            ::close(fd);
        if (!temp.isEmpty())
            ::unlink(temp.constData());
    }

    void write(const QList<QByteArrayView> &pieces)
    {
        temp = target + ".saving-XXXXXX";
        fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) {
            temp.clear();
            failWrite(path, errno);
        }
        if (::fchmod(fd, ownerOnly ? mode_t(0600) : modeFor(target)) != 0)
            failWrite(path, errno);
        // A large file goes to the disk slice by slice while the rest is written, so the sync that
        // follows has little left to wait for.
        constexpr qsizetype kSlice = qsizetype(4) << 20;
        qint64 handedOver = 0;
        for (QByteArrayView piece : pieces)
            for (qsizetype at = 0; at < piece.size(); at += kSlice) {
                const QByteArrayView slice = piece.sliced(at, std::min(kSlice, piece.size() - at));
                writeAll(fd, slice, size, path);
                size += slice.size();
                if (size - handedOver >= kSlice) {
                    ::sync_file_range(fd, handedOver, size - handedOver,
                                      SYNC_FILE_RANGE_WRITE); // a hint only
                    handedOver = size;
                }
            }
    }

    // Every step is checked by hand: some file systems accept a small buffered write and refuse it
    // only later, which a save that trusts the buffered layer reports as success.
    void sync()
    {
        if (::fsync(fd) != 0)
            failWrite(path, errno);
        struct stat written;
        if (::fstat(fd, &written) != 0)
            failWrite(path, errno);
        if (written.st_size != size)
            failWrite(path, EIO);
        const int closing = fd;
        fd = -1;
        if (::close(closing) != 0)
            failWrite(path, errno);
    }

    void rename()
    {
        if (::rename(temp.constData(), target.constData()) != 0)
            failWrite(path, errno);
        temp.clear();
    }
};

// One file of a change that grows in place: its old size is kept so that a failed change can take
// the new bytes back, and one it made goes again.
struct AppendedFile {
    QString path;
    qint64 oldSize = -1;
    bool made = false;
    int fd = -1;

    ~AppendedFile()
    {
        if (fd >= 0)
            ::close(fd);
    }

    void write(const QList<QByteArrayView> &pieces, qint64 at)
    {
        const QByteArray name = QFile::encodeName(path);
        fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) {
            fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            made = fd >= 0;
        }
        if (fd < 0)
            failWrite(path, errno);
        struct stat before;
        if (::fstat(fd, &before) != 0)
            failWrite(path, errno);
        if (!S_ISREG(before.st_mode))
            failWrite(path, EINVAL);
        oldSize = before.st_size;
        if (at != FileContent::kAtEnd && at < oldSize)
            failWrite(path, EINVAL); // that would overwrite what the file holds
        qint64 end = at == FileContent::kAtEnd ? oldSize : at;
        // The gap up to the offset is there even when nothing is written after it.
        if (end > oldSize && ::ftruncate(fd, end) != 0)
            failWrite(path, errno);
        for (QByteArrayView piece : pieces) {
            writeAll(fd, piece, end, path);
            end += piece.size();
        }
        // As with a replacement, the size the disk reports is checked, not only the writes.
        struct stat after;
        if (::fdatasync(fd) != 0)
            failWrite(path, errno);
        if (::fstat(fd, &after) != 0)
            failWrite(path, errno);
        if (after.st_size != end)
            failWrite(path, EIO);
    }

    void takeBack()
    {
        if (made)
            ::unlink(QFile::encodeName(path).constData());
        else if (oldSize >= 0 && ::ftruncate(fd, oldSize) != 0) {
            // Then the refused bytes stay: nothing that is read points at them.
        }
    }
};

} // namespace

void writeFileAtomically(const QString &path, QByteArrayView data)
{
    writeFileAtomically(path, QList<QByteArrayView>{data});
}

void writeFileAtomically(const QString &path, const QList<QByteArrayView> &pieces)
{
    writeFilesAtomically({{path, pieces}});
}

void writePrivateFileAtomically(const QString &path, QByteArrayView data)
{
    writeFilesAtomically({{path, {data}, std::nullopt, true}});
}

void writeFilesAtomically(const QList<FileContent> &files)
{
    std::vector<std::unique_ptr<PendingFile>> pending;
    for (const FileContent &file : files) {
        if (file.appendAt)
            continue;
        auto &one = *pending.emplace_back(std::make_unique<PendingFile>());
        one.path = file.path;
        one.target = QFile::encodeName(file.path);
        one.ownerOnly = file.ownerOnly;
        one.write(file.pieces);
    }
    // The syncs wait for the disk, so they wait together.
    std::vector<std::future<void>> syncs;
    for (size_t i = 1; i < pending.size(); ++i)
        syncs.push_back(std::async(std::launch::async, [&one = *pending[i]] { one.sync(); }));
    std::exception_ptr failure;
    try {
        if (!pending.empty())
            pending.front()->sync();
    } catch (...) {
        failure = std::current_exception();
    }
    for (auto &sync : syncs) {
        try {
            sync.get();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    // Each append is on the disk before the next one and before any rename, so the later files never
    // point at bytes that are not there.
    std::vector<std::unique_ptr<AppendedFile>> appended;
    try {
        for (const FileContent &file : files)
            if (file.appendAt) {
                auto &one = *appended.emplace_back(std::make_unique<AppendedFile>());
                one.path = file.path;
                one.write(file.pieces, *file.appendAt);
            }
        // Once the first rename is made the change stands.
        if (!pending.empty())
            pending.front()->rename();
    } catch (...) {
        for (const auto &one : appended)
            one->takeBack();
        throw;
    }
    for (size_t i = 1; i < pending.size(); ++i)
        pending[i]->rename();
    QSet<QString> folders;
    for (const auto &one : pending)
        folders.insert(QFileInfo(one->path).absolutePath());
    for (const QString &folder : folders)
        syncFolder(folder);
}

void writePlainFile(const QString &path, QByteArrayView data)
{
    QFile file(path);
    // A fresh file rather than a truncated one: ext4 flushes a file that was truncated and rewritten
    // when it is closed, which costs milliseconds on every display.
    if (file.exists() && !QFileInfo(path).isDir())
        file.remove();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(data.data(), data.size()) != data.size() || !file.flush())
        throw Error(QCoreApplication::translate("FileIO", "Could not write the file \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

std::optional<QByteArray> readFileIfExists(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    if (info.isDir())
        throw Error(
            QCoreApplication::translate("FileIO", "Could not read the file \"%1\": a folder has its name.")
                .arg(QDir::toNativeSeparators(path)));
    // A FIFO or a device in a data file's place would never end: refused without waiting.
    return RegularFile(path).readAll();
}

QByteArray readWholeFile(const QString &path)
{
    if (auto bytes = readFileIfExists(path))
        return *bytes;
    throw Error(QCoreApplication::translate("FileIO", "The file \"%1\" does not exist.")
                    .arg(QDir::toNativeSeparators(path)));
}

void removeFileIfExists(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw Error(QCoreApplication::translate("FileIO", "Could not delete the file \"%1\": %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
}

DataFile::DataFile(QString path) : m_path(std::move(path)) {}

std::optional<QByteArray> DataFile::load()
{
    try {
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
    save(QList<QByteArrayView>{bytes});
}

void DataFile::save(const QList<QByteArrayView> &pieces) const
{
    writeFilesAtomically({replacement(pieces)});
}

FileContent DataFile::replacement(const QList<QByteArrayView> &pieces) const
{
    ensureWritable();
    return {m_path, pieces, std::nullopt};
}

FileContent DataFile::appendix(const QList<QByteArrayView> &pieces) const
{
    ensureWritable();
    return {m_path, pieces, FileContent::kAtEnd};
}

void DataFile::ensureWritable() const
{
    if (m_unreadable)
        throw Error(
            QCoreApplication::translate(
                "FileIO",
                "The file \"%1\" could not be read when Saffin started, so this change was not saved: "
                "writing it would lose what it holds. Make the file readable and start Saffin again.")
                .arg(QDir::toNativeSeparators(m_path)));
}
