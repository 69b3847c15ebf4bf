#pragma once

#include <QString>
#include <QTemporaryDir>

// An export's folder, built under a hidden temporary name beside its final place and renamed there
// only when all of it is written: an export that fails half-way leaves nothing that looks complete,
// and the temporary folder goes away with this object.
class StagedFolder {
public:
    // What happens to a folder already at the target when committing.
    enum class Existing {
        Refuse,  // only a missing or empty folder may be there (the user's own files stay untouched)
        Replace, // an earlier export of ours: it is removed once the new one is in place
    };

    // Throws Error when the target's folder cannot take the temporary folder, or when the target
    // exists and may not be replaced.
    StagedFolder(const QString &target, Existing existing);

    QString path() const; // the temporary folder, ends with '/'; its files need no sync of their own

    // Makes what was written in the temporary folder durable in one sync and renames it to the target.
    // Throws Error; the target is then as it was.
    void commit();

private:
    QString m_target;
    Existing m_existing;
    QTemporaryDir m_dir;
};

// Throws Error unless there is nothing at path, or an empty folder.
void ensureFreeForFolder(const QString &path);
