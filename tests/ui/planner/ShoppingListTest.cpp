/*
 * Tests the shopping list tab: appending recipe blocks to its text memo, storing the list in
 * EList.dat, reading it back from several encodings, printing to Print.html, and merging. The
 * tests run a whole test program in a temporary data folder. They compare the memo text, which
 * uses LF breaks, with the file, which holds the same text as UTF-16 little endian with CRLF
 * breaks. ReplacementCounter watches the data folder through inotify and counts how often
 * EList.dat is written, so a test can tell one write per action from several.
 */
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "tests/ui/planner/SimpleRecipe.h"
#include "ui/common/AppContext.h"
#include "ui/main/Program.h"
#include "ui/planner/ShoppingListTab.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Same encoding as the file uses: the UTF-16 little-endian byte order mark, then each code unit
// with its low byte first.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// Counts how often a file of the folder is replaced while an action runs (inotify).
class ReplacementCounter {
public:
    // The descriptor is non-blocking, so count() stops reading when no events are left instead of
    // waiting. A file counts as written when it is created in the folder or moved into it under
    // that name.
    explicit ReplacementCounter(const QString &folder)
        : m_fd(inotify_init1(IN_NONBLOCK)),
          m_watch(inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CREATE))
    {
    }
    ~ReplacementCounter() { close(m_fd); }

    // Reads and counts every event queued since the watch began or since the previous call, so
    // each call covers only the actions in between.
    int count(const QByteArray &name)
    {
        int found = 0;
        alignas(inotify_event) char buffer[8192];
        // read fails once the non-blocking queue is empty, which ends the loop.
        for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                // Only events that carry a file name can match; len is 0 for events on the folder
                // itself.
                if (event->len && QByteArray(event->name) == name &&
                    (event->mask & (IN_MOVED_TO | IN_CREATE)))
                    ++found;
                // Each record is the fixed header followed by len bytes of name, so this step
                // lands on the next record.
                p += sizeof(inotify_event) + event->len;
            }
        return found;
    }
    // Returns false if inotify could not start or the folder could not be watched; the test then
    // stops instead of counting nothing.
    bool ok() const { return m_fd >= 0 && m_watch >= 0; }

private:
    int m_fd;
    int m_watch;
};

class ShoppingList : public ::testing::Test {
protected:
    ShoppingListTab &tab() { return *t.find<ShoppingListTab>(QStringLiteral("TntTabSheet4")); }
    QPlainTextEdit &memo() { return *t.find<QPlainTextEdit>(QStringLiteral("TntMemo3")); }
    void addRecipe(const QByteArray &name, const QByteArray &ingredients)
    {
        addSimpleRecipe(t.program().context().store, name, ingredients);
    }

    TempDataDir dir;
    // Declared after dir, so the folder exists before the program starts.
    TestProgram t{dir.path()};
};

} // namespace

TEST_F(ShoppingList, TheTabHoldsItsControls)
{
    auto *button = t.find<QToolButton>(QStringLiteral("TntToolButton11"));
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_FALSE(button->toolTip().isEmpty());
    // The memo neither wraps lines nor hides its scroll bars.
    EXPECT_EQ(memo().lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(memo().horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(ShoppingList, AppendingARecipeAddsItsBlock)
{
    // Brot's ingredients end with a break and mix LF with CRLF.
    addRecipe("Suppe", "A\r\nB");
    addRecipe("Brot", "Mehl\nWasser\r\n");
    tab().appendRecipe("Suppe");
    // The ingredients' CRLF becomes LF in the memo, while the file below keeps CRLF throughout.
    EXPECT_EQ(memo().toPlainText(), QStringLiteral("--------\n\nSuppe\n\nA\nB\n\n\n\n"));
    EXPECT_EQ(dir.read("EList.dat"),
              utf16le(QStringLiteral("--------\r\n\r\nSuppe\r\n\r\nA\r\nB\r\n\r\n\r\n\r\n")));

    // A trailing break of the ingredients gives no extra line; a name without recipe gets the frame only.
    tab().appendRecipe("Brot");
    tab().appendRecipe("Nichts \xC3\xA4");
    EXPECT_EQ(memo().toPlainText(), QStringLiteral("--------\n\nSuppe\n\nA\nB\n\n\n\n"
                                                   "--------\n\nBrot\n\nMehl\nWasser\n\n\n\n"
                                                   "--------\n\nNichts ä\n\n\n\n\n"));
    EXPECT_EQ(dir.read("EList.dat"), utf16le(memo().toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
    EXPECT_TRUE(t.messages.isEmpty());
}

TEST_F(ShoppingList, ABlockGoesOnANewLineAfterTypedText)
{
    memo().setPlainText(QStringLiteral("Milch"));
    tab().AppendToShoppingList("X", "");
    // Text that does not end in a break gets one before the block, so the dash line starts on a
    // line of its own.
    EXPECT_EQ(memo().toPlainText(), QStringLiteral("Milch\n--------\n\nX\n\n\n\n\n"));
}

TEST_F(ShoppingList, EachAppendedBlockIsWrittenOnce)
{
    ReplacementCounter counter(dir.path());
    ASSERT_TRUE(counter.ok());
    tab().AppendToShoppingList("Suppe", "A\r\nB\r\nC");
    // One append produces exactly one new EList.dat in the folder.
    EXPECT_EQ(counter.count("EList.dat"), 1);
    QTest::keyClicks(&memo(), QStringLiteral("ab"));
    EXPECT_EQ(counter.count("EList.dat"), 2); // typing writes at every change
    EXPECT_EQ(dir.read("EList.dat"), utf16le(memo().toPlainText().replace(u'\n', QStringLiteral("\r\n"))));
}

TEST(ShoppingListFile, ReadInEveryEncodingAndWrittenBackAsUtf16)
{
    // Every source must load as this text: CRLF, lone CR, lone LF and the Unicode line separator
    // all become LF, so "\r\r" gives two breaks.
    const QString expected = QStringLiteral("Äpfel €\nBirnen\nKiwi\n\nEnde");
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with mark",
         QByteArray("\xEF\xBB\xBF") + QStringLiteral("Äpfel €\r\nBirnen\nKiwi\r\rEnde").toUtf8()},
        {"8-bit", QByteArray("\xC4pfel \x80\r\nBirnen\nKiwi\r\rEnde")},
        {"UTF-16 LE", utf16le(QStringLiteral("Äpfel €\r\nBirnen\u2028Kiwi\r\n\nEnde"))},
        {"UTF-16 BE",
         [] {
             QByteArray bytes("\xFE\xFF", 2);
             for (QChar c : QStringLiteral("Äpfel €\nBirnen\nKiwi\n\nEnde")) {
                 bytes.append(char(c.unicode() >> 8));
                 bytes.append(char(c.unicode() & 0xFF));
             }
             return bytes;
         }()},
    };
    for (const auto &c : cases) {
        TempDataDir dir;
        dir.write("EList.dat", c.bytes);
        TestProgram t(dir.path());
        auto *memo = t.find<QPlainTextEdit>(QStringLiteral("TntMemo3"));
        EXPECT_EQ(memo->toPlainText(), expected) << c.what;
        EXPECT_EQ(dir.read("EList.dat"), c.bytes) << c.what; // loading writes nothing
        memo->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo, QStringLiteral("!"));
        // After one keystroke the file is rewritten as UTF-16 little endian with CRLF breaks,
        // whatever encoding it was read from.
        EXPECT_EQ(dir.read("EList.dat"), utf16le(QStringLiteral("Äpfel €\r\nBirnen\r\nKiwi\r\n\r\nEnde!")))
            << c.what;
    }
}

TEST_F(ShoppingList, PrintingWritesThePageAndAsksForThePrintWindow)
{
    // printRequested carries the path of the page that was written, as the check below shows.
    QSignalSpy printed(&tab(), &ShoppingListTab::printRequested);
    t.find<QToolButton>(QStringLiteral("TntToolButton11"))->click();
    const QByteArray head =
        "<HTML><HEAD><META http-equiv=Content-Type content=\"text/html; charset=utf-8\"></HEAD>";
    // An empty list gives only the head, a break and the closing tag.
    EXPECT_EQ(dir.read("Print.html"), head + "\r\n</HTML>\r\n");
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0][0].toString(), dir.file("Print.html"));

    // The lines go in as they are; only the empty line after the last break is left out.
    memo().setPlainText(QStringLiteral("2 Äpfel\n\n<b>Salz</b> & Pfeffer\n"));
    t.find<QToolButton>(QStringLiteral("TntToolButton11"))->click();
    EXPECT_EQ(dir.read("Print.html"),
              head + "\r\n2 \xC3\x84pfel<br>\r\n<br>\r\n<b>Salz</b> & Pfeffer<br>\r\n</HTML>\r\n");
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(t.messages.isEmpty());
}

TEST_F(ShoppingList, AFailedWriteIsReportedAndTheTextStays)
{
    // A folder standing in the place of EList.dat makes every write of the list fail.
    QDir().mkpath(dir.file("EList.dat"));
    QTest::keyClicks(&memo(), QStringLiteral("x"));
    // The typed text stays in the memo even though it could not be saved.
    EXPECT_EQ(memo().toPlainText(), QStringLiteral("x"));
    ASSERT_EQ(t.messages.size(), 1);
    EXPECT_TRUE(t.messages[0].contains(QStringLiteral("EList.dat"))) << t.messages[0].toStdString();
}

TEST_F(ShoppingList, CtrlASelectsTheWholeList)
{
    memo().setPlainText(QStringLiteral("eins\nzwei"));
    // The selection happens on the key's release with Ctrl held.
    QTest::keyRelease(&memo(), Qt::Key_A, Qt::ControlModifier);
    // selectedText separates blocks with U+2029, not LF.
    EXPECT_EQ(memo().textCursor().selectedText(), QStringLiteral("eins\u2029zwei"));
}

TEST_F(ShoppingList, MergeSumsEqualItemsAsOneUndoStep)
{
    auto *merge = t.find<QToolButton>(QStringLiteral("MergeButton"));
    ASSERT_NE(merge, nullptr);
    EXPECT_FALSE(merge->icon().isNull());
    EXPECT_FALSE(merge->toolTip().isEmpty());

    addRecipe("Pfannkuchen", "500 g Mehl\r\n1 Zwiebel\r\n1 EL Öl\r\nSalz");
    addRecipe("Zwiebelkuchen",
              "150 g Mehl\r\n2 Zwiebeln\r\n2 TL Öl\r\nSalz\r\nFür den Belag:\r\n1 Becher Schmand");
    tab().appendRecipe("Pfannkuchen");
    tab().appendRecipe("Zwiebelkuchen");
    const QString before = memo().toPlainText();
    const QByteArray fileBefore = dir.read("EList.dat");

    merge->click();
    const QString merged =
        QStringLiteral("Merged from: Pfannkuchen, Zwiebelkuchen\n\n650 g Mehl\n3 Zwiebeln\n"
                       "1⅔ EL Öl\nSalz\n1 Becher Schmand\n\nFür den Belag:\n");
    EXPECT_EQ(memo().toPlainText(), merged);
    EXPECT_EQ(dir.read("EList.dat"), utf16le(QString(merged).replace(u'\n', QStringLiteral("\r\n"))));

    // One Ctrl+Z undoes the whole merge, and the file follows the text back.
    QTest::keyClick(&memo(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(memo().toPlainText(), before);
    EXPECT_EQ(dir.read("EList.dat"), fileBefore);

    // Merged again, nothing changes and nothing is added to the undo history.
    merge->click();
    merge->click();
    EXPECT_EQ(memo().toPlainText(), merged);
    QTest::keyClick(&memo(), Qt::Key_Z, Qt::ControlModifier);
    // One undo still reaches the unmerged text, so the second and third merges added no step.
    EXPECT_EQ(memo().toPlainText(), before);
    EXPECT_TRUE(t.messages.isEmpty()) << t.messages.join('\n').toStdString();
}

TEST_F(ShoppingList, MergeOfAnEmptyListChangesNothing)
{
    t.find<QToolButton>(QStringLiteral("MergeButton"))->click();
    EXPECT_EQ(memo().toPlainText(), QString());
    // No write happens, so no file is created.
    EXPECT_FALSE(dir.exists("EList.dat"));
}

TEST(ShoppingListLanguage, MergeAndScaleSpeakTheChosenLanguage)
{
    TempDataDir dir;
    // The program reads the interface language from Lang.ini when it starts.
    dir.write("Lang.ini", "German\r\n");
    TestProgram t(dir.path());
    auto *merge = t.find<QToolButton>(QStringLiteral("MergeButton"));
    EXPECT_EQ(merge->toolTip(), QStringLiteral("Gleiche Zutaten zusammenfassen"));
    EXPECT_EQ(t.find<QComboBox>(QStringLiteral("ScaleBox1"))->toolTip(), QStringLiteral("Rezept umrechnen"));

    // Lines that show no language of their own fold as German lines here.
    t.find<ShoppingListTab>(QStringLiteral("TntTabSheet4"))
        ->AppendToShoppingList("Suppe", "1 Zwiebel\r\n2 Zwiebeln");
    merge->click();
    EXPECT_EQ(t.find<QPlainTextEdit>(QStringLiteral("TntMemo3"))->toPlainText(),
              QStringLiteral("Zusammengefasst aus: Suppe\n\n3 Zwiebeln\n"));
}
