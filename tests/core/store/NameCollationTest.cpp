#include "core/store/NameCollation.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(NameCollation, PreparedOrderAndNamesMetLaterAgree)
{
    const QList<QByteArrayView> all = {"Zwiebel", "apfel", "Birne", "Äpfel", "Apfel"};
    NameCollation prepared;
    prepared.prepareInBackground(all);
    NameCollation learnt;
    const QList<QByteArray> expected = {"apfel", "Apfel", "Äpfel", "Birne", "Zwiebel"};
    // "apfel" and "Apfel" collate equal: they keep the order given.
    EXPECT_EQ(prepared.sorted({"Zwiebel", "apfel", "Birne", "Äpfel", "Apfel"}), expected);
    EXPECT_EQ(learnt.sorted({"Zwiebel", "apfel", "Birne", "Äpfel", "Apfel"}), expected);
    EXPECT_EQ(prepared.sorted({"Dattel", "Birne", "Cidre", "Aal"}),
              (QList<QByteArray>{"Aal", "Birne", "Cidre", "Dattel"}));
}

// Names that keep landing in the same gap use up its room: the ranks are spread out again.
TEST(NameCollation, ManyNamesBetweenTwoNeighboursKeepTheirOrder)
{
    NameCollation collation;
    QList<QByteArray> names = {"a", "b"};
    QByteArray between = "a";
    for (int i = 0; i < 80; ++i) {
        between += 'z'; // each one sorts after the last, before "b"
        names.append(between);
        collation.rankOf(between);
    }
    QList<QByteArray> expected = names;
    expected.removeAt(1);
    expected.append("b");
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(collation.sorted(names), expected);
}

// Lists of the store's lines come back in their given order too, as the very copies the sorted
// list holds, whether or not the order of every name is known yet.
TEST(NameCollation, ListsOfLinesShareOneCopyOfEachName)
{
    const QByteArray storeBytes = "ZwiebelapfelBirne";
    const QList<QByteArrayView> lines = {QByteArrayView(storeBytes).sliced(0, 7),
                                         QByteArrayView(storeBytes).sliced(7, 5),
                                         QByteArrayView(storeBytes).sliced(12, 5)};
    const QList<QByteArray> inGivenOrder = {"Zwiebel", "apfel", "Birne"};
    for (const bool orderKnown : {false, true}) {
        SCOPED_TRACE(orderKnown);
        NameCollation collation;
        if (orderKnown) {
            collation.prepareInBackground(lines);
            collation.rankOf("Birne"); // takes in the prepared order
        }
        QList<QByteArray> given;
        const QList<QByteArray> sorted = collation.sortedLines(lines, &given);
        EXPECT_EQ(sorted, (QList<QByteArray>{"apfel", "Birne", "Zwiebel"}));
        EXPECT_EQ(given, inGivenOrder);
        EXPECT_EQ(collation.shared(lines), inGivenOrder);
        if (orderKnown) {
            EXPECT_EQ(given.at(0).constData(), sorted.at(2).constData());
            EXPECT_EQ(collation.shared(lines).at(1).constData(), sorted.at(0).constData());
        }
    }
}

// A store large enough that its order takes a while to work out.
QList<QByteArray> largeStore()
{
    QList<QByteArray> store;
    for (int i = 0; i < 200000; ++i)
        store.append((i % 3 == 0 ? "Äpfel " : i % 3 == 1 ? "apfel " : "Öl ") + QByteArray::number(i % 7919));
    return store;
}

// The order by comparing each pair of names afresh.
QList<QByteArray> inCookbookOrder(QList<QByteArray> names)
{
    // The cookbook's rule: the user's locale, English where it is "C".
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                          : QLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(), [&collator](const QByteArray &a, const QByteArray &b) {
        return collator.compare(QString::fromUtf8(a), QString::fromUtf8(b)) < 0;
    });
    return names;
}

// A list sorted while the order of all names is still being worked out, and after, agree.
TEST(NameCollation, ListsSortedWhileTheStoreIsPreparedAgreeWithThoseAfter)
{
    const QList<QByteArray> store = largeStore();
    const QList<QByteArray> list = {"Öl 5", "apfel 12", "Äpfel 12", "Öl 5", "Zimt", "apfel 12", "Brot"};
    NameCollation preparing;
    preparing.prepareInBackground(QList<QByteArrayView>(store.cbegin(), store.cend()));
    const QList<QByteArray> meanwhile = preparing.sorted(list);
    const QList<QByteArray> after = preparing.sorted(list);
    NameCollation learnt;
    EXPECT_EQ(meanwhile, learnt.sorted(list));
    EXPECT_EQ(after, meanwhile);
    EXPECT_EQ(meanwhile,
              (QList<QByteArray>{"apfel 12", "apfel 12", "Äpfel 12", "Brot", "Öl 5", "Öl 5", "Zimt"}));
}

// A long list is keyed on both cores while the store is prepared: the order must not show it.
TEST(NameCollation, ALongListSortedWhileTheStoreIsPreparedIsInCookbookOrder)
{
    const QList<QByteArray> store = largeStore();
    const QList<QByteArray> list = store.mid(0, 30000);
    NameCollation preparing;
    preparing.prepareInBackground(QList<QByteArrayView>(store.cbegin(), store.cend()));
    const QList<QByteArray> meanwhile = preparing.sorted(list);

    const QList<QByteArray> expected = inCookbookOrder(list);
    EXPECT_EQ(meanwhile, expected);
    EXPECT_EQ(preparing.sorted(list), expected);
}

// Many names met at once (an import) are merged into the known order together; those that collate
// equal to a known name or to each other keep the order given.
TEST(NameCollation, ManyNewNamesTakeTheirPlacesAmongThoseKnown)
{
    QList<QByteArray> known, list;
    for (int i = 0; i < 3000; ++i) {
        known.append("Suppe " + QByteArray::number(i * 2));
        list.append((i % 2 ? "suppe " : "Süppchen ") + QByteArray::number(i * 2 + 1));
        if (i % 3 == 0)
            list << "SUPPE " + QByteArray::number(i * 2) << "sUPPE " + QByteArray::number(i * 2);
        list.append(known.last());
        if (i % 5 == 0)
            list << "suppe " + QByteArray::number(i * 2);
    }
    NameCollation collation;
    collation.prepareInBackground(QList<QByteArrayView>(known.cbegin(), known.cend()));
    collation.rankOf(known.first()); // waits for the prepared order
    EXPECT_EQ(collation.sorted(list), inCookbookOrder(list));
    EXPECT_EQ(collation.sorted(list), inCookbookOrder(list));
}

// A search's hits are sorted from the store's own lines: the same order and bytes as copies give,
// before the order of all names is ready, after it, and with names it does not know.
TEST(NameCollation, LinesAreSortedAsCopiesOfThemAre)
{
    const QList<QByteArray> store = largeStore();
    QList<QByteArray> list = store.mid(0, 20000);
    list << "Zimt"
         << "Öl 5"
         << "apfel 3"
         << "Brot"
         << "Äpfel 3";
    const QList<QByteArrayView> lines(list.cbegin(), list.cend());
    const QList<QByteArray> expected = inCookbookOrder(list);

    NameCollation collation;
    EXPECT_EQ(collation.sortedLines(lines), expected) << "with nothing prepared";
    collation.prepareInBackground(QList<QByteArrayView>(store.cbegin(), store.cend()));
    EXPECT_EQ(collation.sortedLines(lines), expected) << "while it is prepared";
    collation.rankOf(store.first()); // waits for the prepared order
    EXPECT_EQ(collation.sortedLines(lines), expected) << "\"Zimt\" and \"Brot\" met for the first time";
    EXPECT_EQ(collation.sortedLines(lines), expected) << "all known";
}

} // namespace
