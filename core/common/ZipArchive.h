#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

typedef struct zip zip_t;

// One entry of an archive's directory, as the directory declares it.
struct ZipEntry {
    qint64 index = 0;
    QByteArray name;
    quint64 size = 0;       // unpacked
    quint64 packedSize = 0; // as stored
    bool encrypted = false;
    bool storedOrDeflated = false; // the only packings read
};

// What a checked entry may be: its declared size at most `size`; above ratioFloorBytes, packed at
// most `ratio` to 1. bombText ("%1": the entry, "%2": its ratio) says why one that is packed tighter
// is refused.
struct ZipEntryBounds {
    qint64 size = 0;
    qint64 ratioFloorBytes = 0;
    qint64 ratio = 0;
    QString bombText;
};

// Throws Error, naming the entry as `shown`, when it is encrypted, packed other than stored or
// deflated, declares more than the bounds allow, or is packed tighter than they allow.
void checkEntry(const ZipEntry &entry, const QString &shown, const ZipEntryBounds &bounds);

// A zip archive opened for reading, from memory (the bytes must outlive the reader) or from a file.
// Nothing is inflated that a bound forbids: pieces are read one at a time and counted.
class ZipReader {
public:
    // What the archive is called in the texts of its failures ("The file", "The attachment").
    // consistencyChecked: the directory is also checked against the entries before anything is read.
    ZipReader(QByteArrayView bytes, const QString &shownName, bool consistencyChecked);
    ZipReader(const QString &path, const QString &shownName, bool consistencyChecked);
    ~ZipReader();
    ZipReader(const ZipReader &) = delete;
    ZipReader &operator=(const ZipReader &) = delete;

    qint64 entryCount() const;
    // The name alone, empty when the directory has none.
    QByteArray entryName(qint64 index) const;
    // Throws Error when the directory cannot say the entry's name and sizes.
    ZipEntry entry(qint64 index) const;

    enum class Read { Whole, PastBound, CannotOpen, Damaged };
    // Inflates an entry piece by piece into take, never more than bound bytes: one byte more ends
    // it with PastBound. `reason` gets the library's words for CannotOpen and Damaged.
    Read read(qint64 index, qint64 bound, const std::function<void(QByteArrayView piece)> &take,
              QString *reason) const;
    // Inflates an entry that must hold exactly the bytes it declares (the directory may lie); throws
    // Error, naming it as `shown`, when it does not or cannot be read.
    void readDeclared(const ZipEntry &entry, const QString &shown,
                      const std::function<void(QByteArrayView piece)> &take) const;

private:
    zip_t *m_archive = nullptr;
};

// A zip archive written to a file; entries are added, then the archive is closed. Every call says
// whether it worked, and failure() then gives the library's words for the caller's own text. An
// archive not closed is discarded.
class ZipWriter {
public:
    explicit ZipWriter(const QString &path); // created or emptied
    ~ZipWriter();
    ZipWriter(const ZipWriter &) = delete;
    ZipWriter &operator=(const ZipWriter &) = delete;

    bool isOpen() const { return m_archive != nullptr; }
    // deflateLevel: 1 (fastest) to 9; 0 leaves the library's choice.
    bool addFile(const QByteArray &name, const QString &path, int deflateLevel = 0);
    // The bytes must stay until close().
    bool addBytes(const QByteArray &name, QByteArrayView bytes, int deflateLevel = 0);
    bool close();
    QString failure() const { return m_failure; }

private:
    bool add(const QByteArray &name, void *source, int deflateLevel);
    void keepFailure();

    zip_t *m_archive = nullptr;
    QString m_failure;
};
