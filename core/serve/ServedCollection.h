#pragma once

#include "core/serve/WordIndex.h"
#include "core/store/NameCollation.h"
#include "core/store/RecipeStore.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/types.h>
#include <vector>

// The collection as one moment of "RezList.dat" shows it: the pages' own copy of the index with its
// search and order, read by any number of server threads at once. It never locks or writes the data
// folder, so it works beside the window's store as beside the command line's.
class CollectionSnapshot {
public:
    explicit CollectionSnapshot(const QString &dataDir); // throws Error when the index cannot be read
    CollectionSnapshot(const CollectionSnapshot &) = delete;
    CollectionSnapshot &operator=(const CollectionSnapshot &) = delete;

    const RecipeStore &store() const { return m_store; }
    std::optional<int> find(QByteArrayView name) const { return m_store.findFirst(name); }

    // The record's pieces, read from "Rezepte.dat"; throw Error when they lie outside it.
    QByteArray ingredientsOf(int record) const;
    QByteArray preparationOf(int record) const;
    std::optional<QByteArray> pictureOf(int record) const;

    // The program's search over names, authors and both texts: the records in the program's order
    // of their names. The first search builds the index of words it looks in; the latest answers
    // are kept, so the next part of a long result, a reload or another device asking the same
    // costs nothing.
    QList<int> search(const QString &text);
    // The recipes of one value of a dimension (both from 1), in the program's order.
    QList<QByteArray> category(int dimension, int value);
    QList<QByteArray> inOrder(const QList<QByteArray> &names);
    // How many recipes each value of a dimension lists: counts[dimension - 1][value - 1].
    using CategoryCounts = std::array<std::vector<int>, 6>;
    const CategoryCounts &categoryCounts();
    // The names of the last records of the index, the last first: the recipes added most recently.
    QList<QByteArray> latestAdded(qsizetype count) const;

private:
    QByteArray piece(int record, qint64 offset, qint64 length) const;

    // Each record's answer, the first record of its name, and every record in the order of the
    // answers' names.
    struct AnswerOrder {
        std::vector<int> answerOf;
        std::vector<int> inOrder;
    };
    const AnswerOrder &answerOrder();

    QString m_dataPath;
    RecipeStore m_store;
    std::once_flag m_indexed;
    std::unique_ptr<WordIndex> m_index;

    std::mutex m_orderMutex; // the order learns names as it meets them
    NameCollation m_order;
    std::once_flag m_ordered;
    AnswerOrder m_answerOrder; // worked out once
    std::once_flag m_counted;
    CategoryCounts m_categoryCounts;
    std::mutex m_answersMutex;
    QList<std::pair<QByteArray, QList<int>>> m_answers; // the latest first
};

// Hands out the snapshot of the index as it is on disk now: a change by the window, or any other,
// shows at the next request.
class ServedCollection {
public:
    explicit ServedCollection(QString dataDir); // dataDir ends with '/'

    std::shared_ptr<CollectionSnapshot> current(); // throws Error when the index cannot be read

private:
    struct FileStamp {
        ino_t inode = 0;
        off_t size = -1;
        qint64 modified = 0;
        friend bool operator==(const FileStamp &, const FileStamp &) = default;
    };
    FileStamp stampOfIndex() const;

    QString m_dataDir;
    std::mutex m_mutex;
    FileStamp m_stamp;
    std::shared_ptr<CollectionSnapshot> m_snapshot;
};
