#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <vector>

class RecipeStore;
class SearchedDataFile;

// The words of a collection's names, authors and texts, lower-cased as the program's search compares
// them, each with the records that hold it, and each record's texts as its words and the spaces
// between them. A search then looks through the words instead of every text: a text without spaces
// lies within one word, and one of several words is followed through the words of the records
// that hold all of them.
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

    // One part of a text searched for: the words it may stand for.
    struct Part {
        QByteArrayView text;
        bool isSpace = false;       // spaces between two words
        std::vector<quint32> words; // the numbers of the words it may be, ascending
    };
    std::vector<Part> partsOf(QByteArrayView lowered) const;
    void markRecordsOfWords(const Part &part, std::vector<quint16> &marks, quint16 partsBefore) const;
    // How a text of several words and spaces is looked for in a record's words.
    struct Search {
        const std::vector<Part> &parts;
        std::vector<quint8> kinds; // by word number: bit p for each of the first eight parts it may be
        size_t anchor, anchorEnd;  // the parts looked for first, as the bytes of their numbers
        std::vector<QByteArray> anchors;
    };
    void plan(Search &search) const;
    bool holdsInOrder(int record, const Search &search) const;
    bool holds(const UnreadableRecord &unreadable, QByteArrayView lowered) const; // throws Error
    bool holds(int record, QByteArrayView lowered, const SearchedDataFile &data) const;

    const RecipeStore &m_store;
    QString m_dataPath;
    // Every word once, each followed by a zero byte, numbered in the order first met; the spaces
    // between words (any run of separators) are numbered among them and also listed apart.
    QByteArray m_words;
    QHash<QByteArray, quint32> m_spaces;
    std::vector<quint32> m_wordStarts;     // where each word starts in m_words, then its size
    std::vector<quint32> m_postingStarts;  // where each word's records start in m_postings, then its size
    std::vector<quint32> m_postings;       // the records of each word, ascending
    QByteArray m_sequences;                // each record's words and spaces as numbers, 7 bits a byte
    std::vector<quint32> m_sequenceStarts; // where each record's numbers start in m_sequences, then its size
    std::vector<UnreadableRecord> m_unreadable; // in index order, in no word's records
};
