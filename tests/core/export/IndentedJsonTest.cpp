// The export's JSON writer against Qt's: the same documents must come out byte for byte, for any
// text a recipe may hold (control characters, quotes, lone surrogates, emoji) and any shape.
#include "core/export/IndentedJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Text mixing the characters JSON escapes with plain, accented, astral and broken UTF-16.
QString randomText(QRandomGenerator &random)
{
    // Each entry is drawn as a single code unit, so surrogates from the pool come out unpaired as
    // well as paired.
    static const char16_t pool[] = {0x00,   0x01,   0x08,   0x09,   0x0a,   0x0c,   0x0d,   0x1f,
                                    0x20,   '"',    '\\',   '/',    'a',    'Z',    '@',    0x7f,
                                    0x80,   0xe9,   0x7ff,  0x800,  0x20ac, 0x2028, 0xd800, 0xdbff,
                                    0xdc00, 0xdfff, 0xe000, 0xfeff, 0xfffd, 0xffff};
    QString text;
    // Lengths run from 0 to 11 draws, so empty texts occur. A text can hold more code units than
    // draws, because a pair adds two.
    const int length = int(random.bounded(12));
    for (int i = 0; i < length; ++i) {
        // About one draw in six appends a whole surrogate pair, so astral characters also appear
        // intact.
        if (random.bounded(6) == 0) { // an emoji as its pair
            text += QChar(char16_t(0xd83d));
            text += QChar(char16_t(0xde00 + random.bounded(0x40)));
        } else {
            text += QChar(pool[random.bounded(int(std::size(pool)))]);
        }
    }
    return text;
}

// A key from a few, so that objects get equal keys and keys ordered by UTF-16 unlike by UTF-8.
QString randomKey(QRandomGenerator &random)
{
    static const char16_t *const keys[] = {u"@type",         u"name",   u"Name",       u"a",     u"",
                                           u"\u00e9t\u00e9", u"\uff01", u"\U0001F600", u"\u00a0"};
    return QString::fromUtf16(keys[random.bounded(int(std::size(keys)))]);
}

// One random value built twice: our tree and Qt's, from the same draws, so their outputs can be
// compared.
struct Pair {
    JsonValue ours;
    QJsonValue theirs;
};

Pair randomValue(QRandomGenerator &random, int depth);

// Builds 0 to 4 members, and none deeper than depth 3, so the recursion ends. Keys repeat often:
// ours keeps every member in order, while QJsonObject::insert replaces the earlier value, so
// duplicate handling is compared too.
Pair randomObject(QRandomGenerator &random, int depth)
{
    JsonMembers ours;
    QJsonObject theirs;
    const int count = depth > 3 ? 0 : int(random.bounded(5));
    for (int i = 0; i < count; ++i) {
        const QString key = randomKey(random);
        Pair value = randomValue(random, depth + 1);
        ours.push_back({key, std::move(value.ours)});
        theirs.insert(key, value.theirs);
    }
    return {{std::move(ours)}, theirs};
}

Pair randomValue(QRandomGenerator &random, int depth)
{
    // Past depth 3 the value is always a string. Otherwise each draw is a string (0), an array (1)
    // or an object (2) with equal odds.
    switch (depth > 3 ? 0 : random.bounded(3)) {
    case 1: {
        JsonList ours;
        QJsonArray theirs;
        // 0 to 3 items, so empty arrays are covered.
        for (int i = int(random.bounded(4)); i > 0; --i) {
            Pair item = randomValue(random, depth + 1);
            ours.push_back(std::move(item.ours));
            theirs.append(item.theirs);
        }
        return {{std::move(ours)}, theirs};
    }
    case 2:
        return randomObject(random, depth);
    default: {
        const QString text = randomText(random);
        return {{text}, text};
    }
    }
}

TEST(IndentedJson, WritesWhatQtWritesForAnyDocument)
{
    // A fixed seed draws the same 3000 documents on every run, so a failing round can be
    // reproduced by its number.
    QRandomGenerator random(20261214);
    for (int round = 0; round < 3000; ++round) {
        Pair document = randomObject(random, 0);
        // Qt's indented output is the reference; comparing as std::string demands the same bytes.
        const QByteArray expected = QJsonDocument(document.theirs.toObject()).toJson(QJsonDocument::Indented);
        ASSERT_EQ(indentedJson(std::get<JsonMembers>(document.ours.content)).toStdString(),
                  expected.toStdString())
            << "round " << round;
    }
}

TEST(IndentedJson, MemberFindsTheValueTheWriterKeeps)
{
    // "yield" appears twice: member() must return the later "4", and the writer keeps only that
    // one. Members come out sorted (name before yield), with four-space indents and a final
    // newline.
    const JsonMembers object{{QStringLiteral("yield"), {QStringLiteral("2")}},
                             {QStringLiteral("name"), {QStringLiteral("Soup")}},
                             {QStringLiteral("yield"), {QStringLiteral("4")}}};
    ASSERT_NE(member(object, QLatin1String("yield")), nullptr);
    EXPECT_EQ(std::get<QString>(member(object, QLatin1String("yield"))->content), QStringLiteral("4"));
    EXPECT_EQ(member(object, QLatin1String("url")), nullptr);
    EXPECT_EQ(indentedJson(object), QByteArray("{\n    \"name\": \"Soup\",\n    \"yield\": \"4\"\n}\n"));
}

} // namespace
