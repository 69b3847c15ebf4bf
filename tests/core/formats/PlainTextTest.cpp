/*
 * Checks the three text readers. plainText collapses markup and white space into a single line,
 * plainLines gives one entry for each block, break or line break, and textLines splits raw text
 * without decoding entities or tags. Each case pairs one input with the expected output of the
 * first two readers.
 */
#include "core/formats/PlainText.h"

#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char *what;
    QString given;
    // what labels a failing case, because one input is checked twice.
    QString plain;     // plainText
    QStringList lines; // plainLines
};

} // namespace

TEST(PlainText, TagsEntitiesAndSpaces)
{
    // The fifth case shows that a bare "<" followed by a space stays text. Input of white space
    // only gives an empty string and an empty list.
    const TextCase cases[] = {
        {"a paragraph with an entity",
         QStringLiteral("<p>Mix &amp; stir</p>"),
         QStringLiteral("Mix & stir"),
         {QStringLiteral("Mix & stir")}},
        {"blocks end lines, inline elements join",
         QStringLiteral("<p>One</p><p>Two <b>bold</b> words</p>"),
         QStringLiteral("One Two bold words"),
         {QStringLiteral("One"), QStringLiteral("Two bold words")}},
        {"a break ends a line",
         QStringLiteral("Zwiebeln<br>Kartoffeln"),
         QStringLiteral("Zwiebeln Kartoffeln"),
         {QStringLiteral("Zwiebeln"), QStringLiteral("Kartoffeln")}},
        {"named and numbered entities",
         QStringLiteral("<li>Caf&eacute; cr&#232;me</li>"),
         QStringLiteral("Café crème"),
         {QStringLiteral("Café crème")}},
        {"no tags: the line breaks count, white space collapses",
         QStringLiteral("  bake < 30 min \n\n\t at 180 °C  "),
         QStringLiteral("bake < 30 min at 180 °C"),
         {QStringLiteral("bake < 30 min"), QStringLiteral("at 180 °C")}},
        {"nothing but white space", QStringLiteral(" \n\t "), QString(), {}},
    };
    for (const TextCase &c : cases) {
        EXPECT_EQ(plainText(c.given), c.plain) << c.what;
        EXPECT_EQ(plainLines(c.given), c.lines) << c.what;
    }
}

TEST(PlainText, TextLinesDecodeNothing)
{
    // Blank lines are dropped, runs of spaces collapse and ends are trimmed, but "&amp;" and "<b>"
    // stay as written.
    EXPECT_EQ(textLines(QStringLiteral("  first   line \r\n\r\nsecond &amp; <b>more</b>\n")),
              (QStringList{QStringLiteral("first line"), QStringLiteral("second &amp; <b>more</b>")}));
    EXPECT_TRUE(textLines(QString()).isEmpty());
}
