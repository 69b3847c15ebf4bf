#include "store/NameCollation.h"

#include <gtest/gtest.h>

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
        collation.sorted({between});
    }
    QList<QByteArray> expected = names;
    expected.removeAt(1);
    expected.append("b");
    std::reverse(names.begin(), names.end());
    EXPECT_EQ(collation.sorted(names), expected);
}

// A list sorted while the order of all names is still being worked out, and after, agree.
TEST(NameCollation, ListsSortedWhileTheStoreIsPreparedAgreeWithThoseAfter)
{
    QList<QByteArray> store;
    for (int i = 0; i < 200000; ++i)
        store.append((i % 3 == 0 ? "Äpfel " : i % 3 == 1 ? "apfel " : "Öl ") + QByteArray::number(i % 7919));
    const QList<QByteArray> list = {"Öl 5", "apfel 12", "Äpfel 12", "Öl 5", "Zimt", "apfel 12", "Brot"};
    NameCollation preparing;
    preparing.prepareInBackground(QList<QByteArrayView>(store.cbegin(), store.cend()));
    const QList<QByteArray> meanwhile = preparing.sorted(list);
    const QList<QByteArray> after = preparing.sorted(list);
    NameCollation learnt;
    EXPECT_EQ(meanwhile, learnt.sorted(list));
    EXPECT_EQ(after, meanwhile);
    EXPECT_EQ(meanwhile, (QList<QByteArray>{"apfel 12", "apfel 12", "Äpfel 12", "Brot", "Öl 5", "Öl 5", "Zimt"}));
}

} // namespace
