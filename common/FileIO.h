#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Replaces the file whole: a temporary file beside it is written, synced, checked for its size and
// renamed over it, so a crash or a full disk leaves the old file or the new one, never half of one.
// Throws Error naming the file when it cannot be written; the old file is then unchanged.
void writeFileAtomically(const QString &path, QByteArrayView data);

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
    // Throws the same Error as save when the file could not be read at start-up.
    void ensureWritable() const;

    const QString &path() const { return m_path; }
    bool unreadable() const { return m_unreadable; }

private:
    QString m_path;
    bool m_unreadable = false;
};
