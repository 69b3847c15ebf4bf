#pragma once

#include "core/store/KnownNames.h"

#include <QByteArray>
#include <QCollator>
#include <QCollatorSortKey>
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
    // The same for names whose bytes lie elsewhere (the store's lines): they come back as the copies
    // held here, so a long list costs no copying. `given`, when asked for, gets them in their given
    // order as the same copies, looked up once for both.
    QList<QByteArray> sortedLines(const QList<QByteArrayView> &names, QList<QByteArray> *given = nullptr);
    // The names in their given order, each as the copy held here where there is one. Waits for nothing.
    QList<QByteArray> shared(const QList<QByteArrayView> &names);
    // A number that compares as the name does in cookbook order, learning a name met for the first
    // time; the numbers of names known before may change when a new one is learnt.
    quint64 rankOf(const QByteArray &name);

    // Every name known, once; the names that collate equal form a group under one of them, and a
    // group's name holds the rank, so that a renumbering touches one name per group.
    struct Ranked {
        KnownNames names;
        std::vector<quint32> group; // a name's number -> the number of its group's name
        std::vector<quint32> rank;  // a group's name's number -> its rank
        std::vector<quint32> order; // the groups' names in cookbook order
        quint64 rankOf(quint32 number) const { return rank[group[number]]; }
    };

private:
    void takeInPrepared();
    bool orderAtHand() const; // the order of every name, or of some names, is known or ready
    template <typename Names> QList<QByteArray> sortedList(const Names &names, QList<QByteArray> *given);
    template <typename Names>
    QList<QByteArray> sortedByTheirKeys(const Names &names, QList<QByteArray> *given) const;
    void learn(const QList<QByteArray> &names);
    void learnMany(const QList<QByteArray> &names);
    quint64 insert(QByteArrayView name);

    QCollator m_collator;
    Ranked m_known;
    std::future<Ranked> m_prepared;
    bool m_preparing = false; // the order of all names was asked for
};
