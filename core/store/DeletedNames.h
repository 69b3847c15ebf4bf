#pragma once

#include "core/common/FileIO.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// "DelRez.dat": the names of deleted recipes, one a line (CR LF after each), in the order of deletion.
class DeletedNames {
public:
    // The list after a change, with the file's bytes, to be written together with other files.
    struct Change {
        QList<QByteArray> names;
        QByteArray bytes;
        std::optional<QByteArray> added; // the name listed once more
    };

    explicit DeletedNames(const QString &dataDir); // dataDir ends with '/'

    void load(); // a missing file gives an empty list; throws Error when it cannot be read
    const QList<QByteArray> &names() const { return m_names; }
    bool contains(QByteArrayView name) const; // ignores letter case
    void clear();                             // writes the file empty

    Change withAdded(QByteArrayView name) const;
    // Without the last line of the name; nullopt when the name is not listed.
    std::optional<Change> withoutLast(QByteArrayView name) const;
    // The file as the change leaves it; throws Error when the file could not be read at start-up.
    FileContent replacement(const Change &change) const { return m_file.replacement({change.bytes}); }
    // Takes the change once its file is written.
    void adopt(Change change);

private:
    static Change changeTo(QList<QByteArray> names, std::optional<QByteArray> added);

    DataFile m_file;
    QList<QByteArray> m_names;
    mutable std::optional<QSet<QString>> m_keys; // case-folded, made at the first lookup
};
