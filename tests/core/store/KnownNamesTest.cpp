#include "core/store/KnownNames.h"

#include <gtest/gtest.h>

namespace {

// Names that share their starts, an empty one and non-ASCII ones, past several growths of the table.
TEST(KnownNames, EveryNameIsFoundUnderTheNumberItGotOnce)
{
    KnownNames names;
    EXPECT_EQ(names.find("Suppe"), KnownNames::kMissing) << "nothing known";
    QList<QByteArray> added = {"", "Suppe", "Supp", "Süppchen", "Suppe "};
    for (int i = 0; i < 5000; ++i)
        added.append("Eintopf " + QByteArray::number(i));
    for (const QByteArray &name : added)
        names.add(name);
    for (const QByteArray &name : added) // adding again changes nothing
        names.add(name);
    ASSERT_EQ(names.size(), quint32(added.size()));
    for (quint32 number = 0; number < names.size(); ++number) {
        EXPECT_EQ(names.at(number), added.at(number));
        EXPECT_EQ(names.find(added.at(number)), number);
    }
    EXPECT_EQ(names.find("Eintopf 5000"), KnownNames::kMissing);
    EXPECT_EQ(names.find("Supp\xc3"), KnownNames::kMissing);
    EXPECT_EQ(names.all(), added);
}

} // namespace
