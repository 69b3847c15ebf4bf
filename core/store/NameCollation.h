#pragma once

#include <QByteArray>
#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QList>

#include <future>
#include <vector>

// The cookbook order of recipe names: alphabetical in the user's locale, letter case ignored,
// shared by every list of the program. Each distinct name is collated once and gets a rank among
// all names known, so sorting a list of thousands of names is a sort of numbers.
class NameCollation {
public:
    NameCollation();
    ~NameCollation();
    NameCollation(const NameCollation &) = delete;
    NameCollation &operator=(const NameCollation &) = delete;

    // Works out the order of these names (at start-up: every name of the store) on another
    // thread; the result is taken in at the first use. The bytes must stay put until then.
    void prepareInBackground(QList<QByteArrayView> names);

    // The names in cookbook order; equal names keep their given order.
    QList<QByteArray> sorted(const QList<QByteArray> &names);
    // The same for names whose bytes lie elsewhere (the store's lines): the names come back as the
    // copies already held here where there are any, so a long list costs no copying.
    QList<QByteArray> sortedLines(const QList<QByteArrayView> &names);
    // A number that compares as the name does in cookbook order, learning a name met for the first
    // time; the numbers of names known before may change when a new one is learnt.
    quint64 rankOf(const QByteArray &name);

    struct Ranked {
        // One name for each set of names that collate equal, in cookbook order: their keys would
        // take more memory than the names, and are needed only to slot in a name met later.
        std::vector<std::pair<QByteArray, quint64>> order;
        QHash<QByteArray, quint64> rank;
    };

private:
    void takeInPrepared();
    template <typename Names> QList<QByteArray> sortedList(const Names &names);
    template <typename Names> QList<QByteArray> sortedByTheirKeys(const Names &names) const;
    void learn(const QList<QByteArray> &names);
    void learnMany(const QList<QByteArray> &names);
    quint64 insert(const QByteArray &name);
    void renumber();

    QCollator m_collator;
    Ranked m_known;
    std::future<Ranked> m_prepared;
    bool m_preparing = false; // the order of all names was asked for
};
