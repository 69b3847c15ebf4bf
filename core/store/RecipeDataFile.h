#pragma once

#include "core/common/Error.h"
#include "core/common/FolderLock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

// Raised when another running copy holds "Rezepte.dat".
class StoreLockedError : public Error {
public:
    using Error::Error;
};

// "Rezepte.dat": the texts and pictures the index points at, only ever appended to. While open it
// holds the data folder's lock, so one program at a time changes the collection.
class RecipeDataFile {
public:
    static constexpr char kName[] = "Rezepte.dat";

    explicit RecipeDataFile(const QString &dataDir); // dataDir ends with '/'

    // Opens the file (created when missing) and takes its lock. Throws Error when it cannot be
    // opened, StoreLockedError when another program holds it.
    void open();
    void close();
    bool isOpen() const { return m_file.isOpen(); }
    // The last open failed with an error naming the file: no record can be read.
    bool unopened() const { return m_unopened; }
    qint64 size() const { return m_file.size(); }
    const QString &path() const { return m_path; }

    // Throws Error unless the file is open.
    void ensureOpen() const;
    // `length` bytes from `offset`, which lie within the file; throws Error naming the recipe
    // `recipe` when they cannot be read.
    QByteArray read(qint64 offset, qint64 length, QByteArrayView recipe) const;

private:
    QString m_path;
    QString m_dataDir;
    mutable QFile m_file;
    FolderLock m_lock;
    bool m_unopened = false;
};
