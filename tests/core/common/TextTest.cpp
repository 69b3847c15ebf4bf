/*
 * Pins the behaviour of the byte and wide-text line splitters, the CR/LF search, the CR LF joiner
 * and the Windows-1252 and byte-order-mark codecs, through table cases and round trips. splitLines
 * treats CR, LF and CR LF each as one break and opens no empty line after a final break, while
 * splitLinesUntilNul also stops at the first zero byte. forEachLine hands over each line with the
 * break that ended it, so the pieces join back into the text, and U+2028 splits only with
 * LineSeparator::Break. The tests share no state and may run in any order.
 */
#include "core/common/TextEncoding.h"
#include "core/common/TextLines.h"

#include <gtest/gtest.h>

using Lines = QList<QByteArray>;

// Each case is a text and the lines it must split into. A break at the very end opens no empty
// last line, so "a\n\n" gives "a" and one empty line, not two, and the empty text gives no lines
// at all.
TEST(SplitLines, EveryKindOfBreak)
{
    // A QByteArray built with an explicit length keeps an embedded zero byte, where a plain
    // literal would end at it; the last case depends on this.
    struct Case {
        QByteArray text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},   // LF then CR: two breaks
        {"a\r\r\nb", {"a", "", "b"}}, // CR, then CR LF
        {"\r\n\r\n", {"", ""}},
        {"a\r", {"a"}},
        {"a\n\n", {"a", ""}},
        {QByteArray("a\0b\r\nc", 6), {QByteArray("a\0b", 3), "c"}},
    };
    // Streaming the input into the failure message tells which row of the table failed.
    for (const Case &c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.text.toStdString();
}

// In "a\r\nb\0c\r\nd" only "a" and "b" come before the zero byte. A leading zero gives no lines,
// and text with no zero splits as splitLines does.
TEST(SplitLines, AZeroByteEndsTheTextInTheServerVariant)
{
    EXPECT_EQ(splitLinesUntilNul(QByteArray("a\r\nb\0c\r\nd", 9)), (Lines{"a", "b"}));
    EXPECT_EQ(splitLinesUntilNul(QByteArray("\0a", 2)), Lines{});
    EXPECT_EQ(splitLinesUntilNul("a\nb"), (Lines{"a", "b"}));
}

// Breaks at every place of a block of sixteen and across blocks, with bytes around them that
// differ from CR and LF in one bit only.
TEST(LineBreakFrom, FindsTheFirstCrOrLfWhereverItLies)
{
    // Every break character, text length up to 40, break position and a spread of start offsets is
    // tried. The expected answer is the break position, so a search that skips part of a block or
    // reads past size fails.
    for (const char brk : {'\r', '\n'})
        for (qsizetype size = 0; size <= 40; ++size)
            for (qsizetype at = 0; at <= size; ++at)
                for (qsizetype from = 0; from <= at; from += 7) {
                    // Filler everywhere, then every third byte replaced by the second filler, so
                    // both near-miss values fall at many offsets within a block.
                    QByteArray text(size, '\x0c');
                    for (qsizetype i = 0; i < size; i += 3)
                        text[i] = '\x8d';
                    // When at equals size no break is placed, and lineBreakFrom must then return
                    // size itself as its not-found answer.
                    if (at < size)
                        text[at] = brk;
                    EXPECT_EQ(lineBreakFrom(text.constData(), from, size), at)
                        << "size " << size << " break at " << at << " from " << from;
                }
}

// Each line, the last one included, gets its own CR LF. So an empty list joins to nothing and one
// empty line joins to a lone CR LF, and splitting the joined text gives back the same lines with
// the empty middle one kept.
TEST(JoinLinesCrLf, EveryLineEndsWithCrLf)
{
    EXPECT_EQ(joinLinesCrLf({}), "");
    EXPECT_EQ(joinLinesCrLf({""}), "\r\n");
    EXPECT_EQ(joinLinesCrLf({"a", "", "b"}), "a\r\n\r\nb\r\n");
    EXPECT_EQ(splitLines(joinLinesCrLf({"a", "", "b"})), (Lines{"a", "", "b"}));
}

// Unlike forEachLine by default, the wide splitter takes U+2028 as a break too. A trailing CR LF
// adds no empty line, and a null string gives an empty list.
TEST(SplitTextLines, WideText)
{
    EXPECT_EQ(splitTextLines(QStringLiteral("a\r\nb\nc\rd\u2028e\r\n")),
              (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(splitTextLines(QString()), QStringList{});
}

// The pieces rebuild the text; U+2028 breaks a line only where the caller asks for it.
TEST(ForEachLine, LinesAndTheirBreaksAsWritten)
{
    // Holds CR LF, LF, CR, a U+2028 and a trailing CR. The LF followed by CR counts as two breaks,
    // which yields an empty third line.
    const QString text = QStringLiteral("a\r\nb\n\rc\u2028d\r");
    QStringList lines, breaks;
    const auto keep = [&](QStringView line, QStringView lineBreak) {
        lines.append(line.toString());
        breaks.append(lineBreak.toString());
    };
    // In the default mode U+2028 stays inside the fourth line, so four lines come with four
    // breaks, the trailing CR included.
    forEachLine(text, keep);
    EXPECT_EQ(lines, (QStringList{"a", "b", "", QStringLiteral("c\u2028d")}));
    EXPECT_EQ(breaks, (QStringList{"\r\n", "\n", "\r", "\r"}));
    EXPECT_EQ(lines.size(), breaks.size());
    lines.clear();
    breaks.clear();
    // With LineSeparator::Break, U+2028 is a break of its own, so "c" and "d" part and the joined
    // breaks show it between the two CRs.
    forEachLine<LineSeparator::Break>(text, keep);
    EXPECT_EQ(lines, (QStringList{"a", "b", "", "c", "d"}));
    EXPECT_EQ(breaks.join(QString()), QStringLiteral("\r\n\n\r\u2028\r"));
    lines.clear();
    // A text without any break still reaches the callback once, as a single line.
    forEachLine(QStringLiteral("no break"), keep);
    EXPECT_EQ(lines, QStringList{QStringLiteral("no break")});
}

// All 256 byte values, decoded and then encoded again, must come back unchanged, so no byte may be
// lost or merged with another in either direction.
TEST(Windows1252, RoundTripOfEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(toAnsi(fromAnsi(all)), all);
}

TEST(Windows1252, KnownCharacters)
{
    // 0x80 must decode to the euro sign U+20AC, which is the Windows-1252 reading of that byte and
    // not the Latin-1 one.
    EXPECT_EQ(fromAnsi("\x80"), QString(QChar(0x20AC)));
    EXPECT_EQ(fromAnsi("Fran\xE7"
                       "ais \x93x\x94 \x9F"),
              QString::fromUtf8("Français “x” Ÿ"));
    // Encoding maps the euro sign, the en dash and the umlaut back to single code-page bytes. A
    // character with no byte becomes '?', one per character, so the two CJK characters give two.
    EXPECT_EQ(toAnsi(QString::fromUtf8("5 € – Müller")), "5 \x80 \x96 M\xFCller");
    // Outside the code page: one '?' per character.
    EXPECT_EQ(toAnsi(QString::fromUtf8("Ω 日本 ł")), "? ?? ?");
    EXPECT_EQ(fromAnsi(""), QString());
}

TEST(ByteOrderMark, TheFourEncodings)
{
    // Holds an umlaut and a euro sign, so every encoding tried has bytes outside ASCII.
    const QString text = QString::fromUtf8("Käse € x");
    // Built by hand: the FE FF mark, then each UTF-16 unit with its high byte first.
    QByteArray utf16be("\xFE\xFF", 2);
    for (QChar c : text)
        utf16be.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    // UTF-16 LE, UTF-16 BE, UTF-8 with its mark and unmarked ANSI must all decode to the same
    // text.
    EXPECT_EQ(decodeWithByteOrderMark(encodeUtf16LeWithMark(text)), text);
    EXPECT_EQ(decodeWithByteOrderMark(utf16be), text);
    EXPECT_EQ(decodeWithByteOrderMark("\xEF\xBB\xBF" + text.toUtf8()), text);
    EXPECT_EQ(decodeWithByteOrderMark(toAnsi(text)), text);
    // Without a mark the bytes are read as Windows-1252, so valid UTF-8 comes out as two
    // characters for the one umlaut.
    EXPECT_EQ(decodeWithByteOrderMark("K\xC3\xA4se"), QString::fromUtf8("KÃ¤se")); // no mark: ANSI
    EXPECT_EQ(decodeWithByteOrderMark(""), QString());
    // A mark with nothing after it decodes to an empty string, not to a stray character.
    EXPECT_EQ(decodeWithByteOrderMark(QByteArray("\xFF\xFE", 2)), QString());
}

TEST(ByteOrderMark, LittleEndianWriting)
{
    // The FF FE mark comes first, then each unit with its low byte first: "A" followed by a zero
    // byte, then the euro as AC 20.
    EXPECT_EQ(encodeUtf16LeWithMark(QStringLiteral("A\u20AC")), QByteArray("\xFF\xFE"
                                                                           "A\0\xAC\x20",
                                                                           6));
    // An empty text still gets its two-byte mark.
    EXPECT_EQ(encodeUtf16LeWithMark(QString()), QByteArray("\xFF\xFE", 2));
}
