#pragma once

#include "core/common/Error.h"

#include <QByteArrayView>
#include <QString>

// The most bytes one source (a file, a page, an unpacked archive entry) may have.
inline constexpr qint64 kDefaultImportLimit = 64 * 1024 * 1024;

// The most bytes all entries of one archive may unpack to together.
inline constexpr qint64 kDefaultArchiveLimit = 512 * 1024 * 1024;

// The most bytes one source may bring in: a folder's files, an archive's unpacked entries and the
// pictures beside them together, so a small archive of many bombs under the other limits is refused.
inline constexpr qint64 kDefaultSourceTotalLimit = 256 * 1024 * 1024;

// The most bytes one import may bring in, its sources together.
inline constexpr qint64 kDefaultImportTotalLimit = 512 * 1024 * 1024;

// The most recipes one document (a file, a page) may hold: references let a few bytes name millions.
inline constexpr int kMaxRecipesPerSource = 1000;

// A source or an import that brings in more than its bound: refused whole, so this passes by where
// readers leave out one damaged file or entry and go on.
class ImportTooLargeError : public Error {
public:
    using Error::Error;
};

// Counts the bytes a source reads and unpacks against its bound and, when it is part of a larger
// import, against the import's bound too.
class ImportBudget {
public:
    // what names the source in the message; an import's own budget has none.
    ImportBudget(qint64 bound, QString what, ImportBudget *whole = nullptr);

    // Throws ImportTooLargeError when the bytes take this budget or the whole one past its bound.
    void spend(qint64 bytes);
    bool exceeded() const { return m_spent > m_bound; }

private:
    qint64 m_bound;
    qint64 m_spent = 0;
    QString m_what;
    ImportBudget *m_whole;
};

// Throws Error naming what and the limit when the bytes are more than the limit.
void checkImportSize(QByteArrayView bytes, qint64 limit, const QString &what);

// "64 MB" style text of a limit, for messages.
QString limitText(qint64 bytes);
