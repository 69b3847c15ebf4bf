#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class RecipeStore;
class SearchedDataFile;

// The words of a collection's names, authors and texts, lower-cased as the program's search compares
// them, each with the records that hold it. A search then looks through the words instead of every
// text: a text without spaces lies within one word, and a longer one is compared in full only in
// the records that hold a word for each of its parts.
class WordIndex {
public:
    // Reads every record's texts from the data file; throws Error when it cannot be read. The store
    // must outlive the index and not change.
    WordIndex(const RecipeStore &store, const QString &dataPath);
    WordIndex(const WordIndex &) = delete;
    WordIndex &operator=(const WordIndex &) = delete;

    // The records whose name, author, ingredients or preparation hold `lowered` (searchLowered text
    // without a zero byte), in index order: the ones the program's search over all texts finds. A
    // record whose texts cannot be read fails the search as it fails the program's. Any number of
    // threads may ask at once.
    std::vector<int> matching(QByteArrayView lowered) const;

    qint64 heldBytes() const;

private:
    // A record with a text that cannot be read: the search reads its fields one by one.
    struct UnreadableRecord {
        int record;
        bool ingredientsUnreadable, preparationUnreadable;
        QByteArray heads, texts; // "name\0author" and the readable texts, lowered
    };

    void markRecordsOfWords(QByteArrayView part, bool startsWord, bool endsWord, std::vector<quint16> &marks,
                            quint16 partsBefore) const;
    bool holds(const UnreadableRecord &unreadable, QByteArrayView lowered) const; // throws Error
    bool holds(int record, QByteArrayView lowered, const SearchedDataFile &data) const;

    const RecipeStore &m_store;
    QString m_dataPath;
    QByteArray m_words;                   // every word once, each followed by a zero byte
    std::vector<quint32> m_wordStarts;    // where each word starts in m_words, then its size
    std::vector<quint32> m_postingStarts; // where each word's records start in m_postings, then its size
    std::vector<quint32> m_postings;      // the records of each word, ascending
    std::vector<UnreadableRecord> m_unreadable; // in index order, in no word's records
};
