#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// Replaces the file whole: a temporary file beside it is written, synced, checked for its size and
// renamed over it, so a crash or a full disk leaves the old file or the new one, never half of one.
// Throws Error naming the file when it cannot be written; the old file is then unchanged.
void writeFileAtomically(const QString &path, QByteArrayView data);
// The same for a file made of pieces written one after the other, so that a large file assembled
// from bytes already held need not be copied into one buffer first.
void writeFileAtomically(const QString &path, const QList<QByteArrayView> &pieces);
// The same for a secret: the file is readable by its owner only (0600), whatever it was before.
void writePrivateFileAtomically(const QString &path, QByteArrayView data);

// One file's new content, for changing several files together.
struct FileContent {
    static constexpr qint64 kAtEnd = -1;

    QString path;
    QList<QByteArrayView> pieces;
    // Set: the pieces are written into the file from this offset on (kAtEnd: its end; past its end the
    // gap reads as zero bytes) instead of replacing it, and a failed change cuts it back to its old size.
    std::optional<qint64> appendAt = std::nullopt;
    // A replacement readable by its owner only, from the moment it exists; else it keeps the old
    // file's mode.
    bool ownerOnly = false;
};

// Changes the files together: every replacement is written and synced, then the appends are made and
// synced in the order given, then the replacements are renamed over their old files in the order
// given. A failure before the renames leaves every file as it was.
void writeFilesAtomically(const QList<FileContent> &files);

// Writes a file that does not exist yet, without a sync of its own: for the many files of an export
// built in a staged folder, made durable together by one syncFileSystem. Throws Error naming the file.
void writeNewFile(const QString &path, QByteArrayView data);

// Makes everything written to the file system holding path durable, in one sync for any number of
// files; throws Error naming path when a write to it has failed since it was opened.
void syncFileSystem(const QString &path);

// Makes the names in a folder durable (a rename or a new file in it survives a power cut).
void syncFolder(const QString &folder);

// Writes the file as a new one, without the atomic replace: for throw-away display files that are
// written often and need no protection against a crash. Throws Error naming the file.
void writePlainFile(const QString &path, QByteArrayView data);

// The whole file; throws Error naming the file when it exists but cannot be read.
std::optional<QByteArray> readFileIfExists(const QString &path);

// The whole file; throws Error naming the file when it is missing or unreadable.
QByteArray readWholeFile(const QString &path);

// Deletes the file if it exists; throws Error when it exists and cannot be removed.
void removeFileIfExists(const QString &path);

// A data file the program reads at start-up and rewrites whole on every change. A file that exists
// but could not be read is never written afterwards, so what it holds survives.
class DataFile {
public:
    explicit DataFile(QString path);

    // nullopt when the file is missing; throws Error naming it when it cannot be read.
    std::optional<QByteArray> load();
    // Throws Error when the file could not be read at start-up or cannot be written.
    void save(QByteArrayView bytes) const;
    void save(const QList<QByteArrayView> &pieces) const;
    // What save would write, for writeFilesAtomically; throws as save does.
    FileContent replacement(const QList<QByteArrayView> &pieces) const;
    // The pieces added at the file's end, for writeFilesAtomically; throws as save does.
    FileContent appendix(const QList<QByteArrayView> &pieces) const;
    // Throws the same Error as save when the file could not be read at start-up.
    void ensureWritable() const;

    const QString &path() const { return m_path; }
    bool unreadable() const { return m_unreadable; }

private:
    QString m_path;
    bool m_unreadable = false;
};
