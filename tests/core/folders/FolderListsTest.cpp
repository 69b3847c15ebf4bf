/*
 * Tests for Folders and FavouriteNames, run against a temporary data directory that holds the
 * folder list "Folderlist.dat" and the favourites list "Mlist.dat". Both files are lines ending in
 * CRLF; a folder line ends in a backslash and an entry line does not. The fixture builds
 * FavouriteNames first and then gives it to Folders. tree() reloads both files and renders the
 * node tree as text. Most tests write a file, call tree() so Folders holds the current lines, make
 * an edit, and then compare the files' exact bytes. In the expected trees a folder shows picture 0
 * and a recipe entry shows 1.
 */
#include "core/common/Error.h"
#include "core/folders/Folders.h"
#include "core/store/Favourites.h"
#include "tests/support/TempDataDir.h"

#include <QDir>
#include <gtest/gtest.h>

// Readable failures: bytes and texts as text.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toStdString() << '"';
}
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The favourites folder's text, passed to every reload, move and delete so that Folders can tell
// that folder apart from the others.
const QByteArray kFav = "Favourites";

// The tree as indented lines: text and picture.
void describe(const FolderNode &node, int depth, QByteArray &out)
{
    out += QByteArray(depth * 2, ' ') + node.text + ' ' + QByteArray::number(node.picture) + '\n';
    for (const FolderNode &child : node.children)
        describe(child, depth + 1, out);
}

QByteArray describe(const FolderNode &node)
{
    QByteArray out;
    describe(node, 0, out);
    return out;
}

class FolderLists : public ::testing::Test {
protected:
    // Members are built in declaration order (dir, favourites, folders), so the directory exists
    // before either list reads it, and folders can be given favourites.
    FolderLists() : favourites(dir.path()), folders(dir.path(), favourites) {}

    void writeLines(const QByteArray &bytes) { dir.write("Folderlist.dat", bytes); }
    // Reads the files again on every call, so a test sees what the last edit wrote.
    QByteArray tree() { return describe(folders.reload(kFav)); }
    QByteArray lines() const { return dir.read("Folderlist.dat"); }
    QByteArray favouritesFile() const { return dir.read("Mlist.dat"); }

    TempDataDir dir{false};
    FavouriteNames favourites;
    Folders folders;
};

TEST_F(FolderLists, EmptyFolderGivesRootAndEmptyFavouritesWithoutWritingAnything)
{
    // Reading an empty directory still gives the root and the favourites folder, and it creates no
    // file or directory.
    EXPECT_EQ(tree(), "\\ 0\n  Favourites 0\n");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(FolderLists, TreeFollowsSortedLinesWithFavouritesFolderAmongThemAndFavouritesLast)
{
    // CRLF, LF and CR all end a line here. "apple\" ends in a separator and becomes a folder (0);
    // "Bread" does not and becomes an entry (1). Siblings are sorted without regard to case, with
    // Favourites among them.
    writeLines("Zucchini\\Soup\r\napple\\\nGarden\\Beans\\Green\rBread\r\n");
    dir.write("Mlist.dat", "Pie\r\ncake\r\n");
    favourites.load();
    EXPECT_EQ(tree(), "\\ 0\n"
                      "  apple 0\n"
                      "  Bread 1\n"
                      "  Favourites 0\n"
                      "    cake 1\n"
                      "    Pie 1\n"
                      "  Garden 0\n"
                      "    Beans 0\n"
                      "      Green 1\n"
                      "  Zucchini 0\n"
                      "    Soup 1\n");
    // The favourites are sorted in memory only; their file keeps its order until written.
    EXPECT_EQ(favourites.names(), (QList<QByteArray>{"cake", "Pie"}));
    // Loading and sorting never rewrite the favourites file.
    EXPECT_EQ(favouritesFile(), "Pie\r\ncake\r\n");
}

TEST_F(FolderLists, FoldersDifferingInCaseAreTwoNodesButOneLineForANewFolder)
{
    // "A" and "a" stay two nodes. Adding "a" at the root matches the existing "A\" line without
    // regard to case, so nothing is written.
    writeLines("A\\\r\na\\x\r\n");
    EXPECT_EQ(tree(), "\\ 0\n  A 0\n  a 0\n    x 1\n  Favourites 0\n");
    folders.addFolder({}, QStringLiteral("a"));
    EXPECT_EQ(lines(), "A\\\r\na\\x\r\n");
}

TEST_F(FolderLists, LastLineThroughANodeSetsItsPicture)
{
    // The first line makes N an entry, but the later line runs through N, so N ends as a folder
    // (0).
    writeLines("A\\N\r\nA\\N\\X\\\r\n");
    EXPECT_EQ(tree(), "\\ 0\n  A 0\n    N 0\n      X 0\n  Favourites 0\n");
    // The favourites come last, so a favourite wins over a folder line through the same node.
    writeLines("Favourites\\N\\X\\\r\n");
    folders.addFavourite("N");
    EXPECT_EQ(tree(), "\\ 0\n  Favourites 0\n    N 1\n      X 0\n");
}

TEST_F(FolderLists, AddingAFavouriteTwiceWritesOnlyOnce)
{
    // Once the file is removed, a second add of the same name in any case returns false and does
    // not recreate the file, so the duplicate check uses the list in memory.
    EXPECT_TRUE(folders.addFavourite("Pie"));
    EXPECT_EQ(favouritesFile(), "Pie\r\n");
    QFile::remove(dir.file("Mlist.dat"));
    EXPECT_FALSE(folders.addFavourite("Pie"));
    EXPECT_FALSE(folders.addFavourite("PIE"));
    EXPECT_FALSE(dir.exists("Mlist.dat"));
    EXPECT_EQ(favourites.names(), QList<QByteArray>{"Pie"});
}

TEST_F(FolderLists, DraggingAnEntryOntoAnotherFolderRefilesIt)
{
    writeLines("A\\N\r\nB\\\r\n");
    tree();
    // The source line is removed and the target line is appended at the end. Because A had only
    // that one line, A drops out of the tree.
    EXPECT_TRUE(folders.moveEntry({"A", "N"}, FolderPictureEntry, {"B"}, FolderPictureFolder, kFav));
    EXPECT_EQ(lines(), "B\\\r\nB\\N\r\n");
    EXPECT_EQ(tree(), "\\ 0\n  B 0\n    N 1\n  Favourites 0\n");
}

TEST_F(FolderLists, DraggingOntoTheFavouritesFolderMakesOneFavourite)
{
    writeLines("A\\N\r\nC\\N\r\n");
    tree();
    // Each move onto the favourites folder removes the folder line. The second N is already a
    // favourite, so the list keeps a single N, yet the move still returns true.
    EXPECT_TRUE(folders.moveEntry({"A", "N"}, FolderPictureEntry, {kFav}, FolderPictureFolder, kFav));
    EXPECT_EQ(lines(), "C\\N\r\n");
    EXPECT_EQ(favouritesFile(), "N\r\n");
    EXPECT_TRUE(folders.moveEntry({"C", "N"}, FolderPictureEntry, {kFav}, FolderPictureFolder, kFav));
    EXPECT_EQ(lines(), "");
    EXPECT_EQ(favourites.names(), QList<QByteArray>{"N"});
    EXPECT_EQ(tree(), "\\ 0\n  Favourites 0\n    N 1\n");
}

TEST_F(FolderLists, DraggingAFavouriteOntoAFolderTakesItOutOfTheFavourites)
{
    writeLines("B\\\r\n");
    folders.addFavourite("N");
    tree();
    // The emptied favourites file stays as an empty file, and the new folder line is appended.
    EXPECT_TRUE(folders.moveEntry({kFav, "N"}, FolderPictureEntry, {"B"}, FolderPictureFolder, kFav));
    EXPECT_EQ(favouritesFile(), "");
    EXPECT_EQ(lines(), "B\\\r\nB\\N\r\n");
}

TEST_F(FolderLists, AnEntryDroppedOnTheRootIsFiledByItsBareName)
{
    writeLines("A\\N\r\nB\\\r\n");
    tree();
    // An empty target path is the root, so the line is the bare escaped name.
    EXPECT_TRUE(folders.moveEntry({"A", "N"}, FolderPictureEntry, {}, FolderPictureFolder, kFav));
    EXPECT_EQ(lines(), "B\\\r\nN\r\n");
    EXPECT_EQ(tree(), "\\ 0\n  B 0\n  Favourites 0\n  N 1\n");
    EXPECT_TRUE(folders.moveEntry({"N"}, FolderPictureEntry, {"B"}, FolderPictureFolder, kFav));
    EXPECT_EQ(lines(), "B\\\r\nB\\N\r\n");
    folders.moveEntry({"B", "N"}, FolderPictureEntry, {}, FolderPictureFolder, kFav);
    // The entry is deleted by its one-part root path, which removes the bare line.
    folders.deleteNode({"N"}, FolderPictureEntry, kFav);
    EXPECT_EQ(lines(), "B\\\r\n");
}

TEST_F(FolderLists, DropsThatDoNotApplyChangeNothing)
{
    writeLines("A\\N\r\nA\\M\r\nB\\\r\n");
    tree();
    // Three drops are refused: an entry onto an entry, a folder onto a folder, and the root as the
    // source. Each returns false and leaves both files untouched; the favourites file is never
    // created.
    EXPECT_FALSE(folders.moveEntry({"A", "N"}, FolderPictureEntry, {"A", "M"}, FolderPictureEntry, kFav));
    EXPECT_FALSE(folders.moveEntry({"A"}, FolderPictureFolder, {"B"}, FolderPictureFolder, kFav));
    EXPECT_FALSE(folders.moveEntry({}, FolderPictureFolder, {"B"}, FolderPictureFolder, kFav));
    EXPECT_EQ(lines(), "A\\N\r\nA\\M\r\nB\\\r\n");
    EXPECT_FALSE(dir.exists("Mlist.dat"));
}

TEST_F(FolderLists, DeletingAFolderTakesItsLinesButNotALookalike)
{
    // The delete takes "A\", "A\B\" and "A\N". "AB\" is kept because a match needs the separator
    // after the name, and "a\x" is kept because the match here respects case.
    writeLines("A\\\r\nA\\B\\\r\nAB\\\r\nA\\N\r\na\\x\r\n");
    tree();
    folders.deleteNode({"A"}, FolderPictureFolder, kFav);
    EXPECT_EQ(lines(), "AB\\\r\na\\x\r\n");
}

TEST_F(FolderLists, DeletingAnEntryTakesItsLineOrItsFavourite)
{
    writeLines("A\\N\r\nA\\M\r\n");
    folders.addFavourite("N");
    tree();
    // Deleting an entry in a folder leaves a favourite of the same name alone, and deleting the
    // favourite leaves the folder line alone.
    folders.deleteNode({"A", "N"}, FolderPictureEntry, kFav);
    EXPECT_EQ(lines(), "A\\M\r\n");
    EXPECT_EQ(favouritesFile(), "N\r\n");
    folders.deleteNode({kFav, "N"}, FolderPictureEntry, kFav);
    EXPECT_EQ(favouritesFile(), "");
    EXPECT_EQ(lines(), "A\\M\r\n");
}

TEST_F(FolderLists, DeletingTheFavouritesFolderKeepsItWithAllItsEntries)
{
    folders.addFavourite("N");
    folders.addFavourite("M");
    // Deleting the favourites folder changes nothing; the file keeps the order in which the names
    // were added.
    folders.deleteNode({kFav}, FolderPictureFolder, kFav);
    EXPECT_EQ(favouritesFile(), "N\r\nM\r\n");
    EXPECT_EQ(tree(), "\\ 0\n  Favourites 0\n    M 1\n    N 1\n");
}

TEST_F(FolderLists, NewFolderGoesInsideTheSelectedNodeButNeverIntoTheFavourites)
{
    writeLines("A\\N\r\n");
    folders.addFavourite("P");
    tree();
    // The root and an ordinary entry may hold a new folder; the favourites folder and anything
    // inside it may not.
    EXPECT_TRUE(folders.mayHoldNewFolder({}, kFav));
    EXPECT_TRUE(folders.mayHoldNewFolder({"A", "N"}, kFav));
    EXPECT_FALSE(folders.mayHoldNewFolder({kFav}, kFav));
    EXPECT_FALSE(folders.mayHoldNewFolder({kFav, "P"}, kFav));

    // The "A\N" line stays, and the new line runs through N, which turns N into a folder on the
    // next reload.
    folders.addFolder({"A", "N"}, QStringLiteral("X"));
    EXPECT_EQ(lines(), "A\\N\r\nA\\N\\X\\\r\n");
    folders.addFolder({}, QStringLiteral("Soups"));
    // "soups" matches "Soups" without regard to case, so it is skipped.
    folders.addFolder({}, QStringLiteral("soups"));
    EXPECT_EQ(lines(), "A\\N\r\nA\\N\\X\\\r\nSoups\\\r\n");
    const QByteArray before = lines();
    // An empty name writes nothing.
    folders.addFolder({}, QString());
    EXPECT_EQ(lines(), before);
}

TEST_F(FolderLists, TypedNamesWithStraySeparatorsGiveTheFolderTheyShow)
{
    // Leading, doubled and trailing separators in a typed name are dropped. A separator inside the
    // name nests one folder in another, for example "X\Y" gives "A\X\Y\".
    const struct {
        const char *typed;
        QByteArray line;
    } cases[] = {
        {"\\X", "X\\"},
        {"X\\\\Y", "X\\Y\\"},
        {"\\\\X\\", "X\\"},
        {"X\\Y", "X\\Y\\"},
    };
    for (const auto &c : cases) {
        QFile::remove(dir.file("Folderlist.dat"));
        tree();
        folders.addFolder({"A"}, QString::fromUtf8(c.typed));
        EXPECT_EQ(lines(), "A\\" + c.line + "\r\n") << c.typed;
        tree();
        // LineComponents splits the written line without its "A\" prefix, so first() is the top
        // folder created. Deleting that folder removes the whole line.
        folders.deleteNode({"A", LineComponents(c.line).first()}, FolderPictureFolder, kFav);
        EXPECT_EQ(lines(), "") << c.typed;
    }
    QFile::remove(dir.file("Folderlist.dat"));
    tree();
    // A name made only of separators gives no folder, and the file is not even created.
    folders.addFolder({}, QStringLiteral("\\\\"));
    EXPECT_FALSE(dir.exists("Folderlist.dat"));
}

TEST_F(FolderLists, LinesOfOlderFilesWithStraySeparatorsCanBeDeleted)
{
    // Older lines with stray leading or doubled separators still load as clean nodes. Root and Old
    // sort first because the order follows the lines as written, leading separators included,
    // rather than the names shown.
    writeLines("\\Old\\\r\nKeep\\\\Inner\\Pie\r\n\\\\Root\\\r\n");
    EXPECT_EQ(tree(), "\\ 0\n"
                      "  Root 0\n"
                      "  Old 0\n"
                      "  Favourites 0\n"
                      "  Keep 0\n"
                      "    Inner 0\n"
                      "      Pie 1\n");
    // Clean node paths are enough to delete these lines, whatever separators they hold.
    folders.deleteNode({"Old"}, FolderPictureFolder, kFav);
    folders.deleteNode({"Keep", "Inner", "Pie"}, FolderPictureEntry, kFav);
    EXPECT_EQ(lines(), "\\\\Root\\\r\n");
    // The root's path is "\": deleting it takes only lines that begin with "\\".
    folders.deleteNode({}, FolderPictureFolder, kFav);
    EXPECT_EQ(lines(), "");
}

TEST_F(FolderLists, ARecipeNameWithABackslashStaysOneEntry)
{
    // A backslash inside a recipe name must not split it into two nodes.
    const QByteArray name = "Salt\\Pepper 50%";
    writeLines("B\\\r\n");
    folders.addFavourite(name);
    EXPECT_EQ(tree(), "\\ 0\n  B 0\n  Favourites 0\n    " + name + " 1\n");
    EXPECT_TRUE(folders.moveEntry({kFav, name}, FolderPictureEntry, {"B"}, FolderPictureFolder, kFav));
    // The backslash is written as "%5C", while "50%", which is not such an escape, stays as it is.
    EXPECT_EQ(lines(), "B\\\r\nB\\Salt%5CPepper 50%\r\n");
    EXPECT_EQ(tree(), "\\ 0\n  B 0\n    " + name + " 1\n  Favourites 0\n");
    // A folder made inside the entry turns that node into a folder (0).
    folders.addFolder({"B", name}, QStringLiteral("Sub"));
    EXPECT_EQ(tree(), "\\ 0\n  B 0\n    " + name + " 0\n      Sub 0\n  Favourites 0\n");
    // Deleting it as a folder takes only the "Sub" line under it and keeps the entry's own line.
    folders.deleteNode({"B", name}, FolderPictureFolder, kFav);
    EXPECT_EQ(lines(), "B\\\r\nB\\Salt%5CPepper 50%\r\n");
    EXPECT_TRUE(folders.moveEntry({"B", name}, FolderPictureEntry, {kFav}, FolderPictureFolder, kFav));
    EXPECT_EQ(favourites.names(), QList<QByteArray>{name});
    EXPECT_EQ(lines(), "B\\\r\n");
}

TEST(FolderPaths, ComponentsReadBackExactly)
{
    // Each text must survive escape and unescape unchanged, including texts that already look like
    // escapes, and no escaped form may contain a backslash.
    const QByteArray texts[] = {"plain", "a\\b",   "50%",        "%5C", "%25",
                                "%%5C",  "%5C\\%", "100%25 off", "%2",  "\\"};
    for (const QByteArray &text : texts) {
        const QByteArray escaped = escapeComponent(text);
        EXPECT_FALSE(escaped.contains('\\')) << text.constData();
        EXPECT_EQ(unescapeComponent(escaped), text) << text.constData();
    }
    EXPECT_EQ(escapeComponent("50%"), "50%");
    EXPECT_EQ(NodePath({}), "\\");
    EXPECT_EQ(NodePath({"A", "B\\C"}), "A\\B%5CC");
    // Empty parts from leading, doubled and trailing separators are dropped, and each part is
    // unescaped.
    EXPECT_EQ(LineComponents("\\A\\\\B%5CC\\"), (NodeTexts{"A", "B\\C"}));
}

TEST_F(FolderLists, FileIsFoundWhateverTheCaseOfItsName)
{
    // The list file is found whatever the case of its name, and it is rewritten under that same
    // name, so no second file appears.
    dir.write("FolderList.dat", "A\\\r\n");
    EXPECT_EQ(tree(), "\\ 0\n  A 0\n  Favourites 0\n");
    folders.addFolder({}, QStringLiteral("B"));
    EXPECT_EQ(dir.read("FolderList.dat"), "A\\\r\nB\\\r\n");
    EXPECT_FALSE(QDir(dir.path()).entryList(QDir::Files).contains(QStringLiteral("Folderlist.dat")));
}

TEST_F(FolderLists, AFolderListThatCannotBeWrittenIsReportedAndRereadAtTheNextReload)
{
    writeLines("A\\\r\n");
    tree();
    QFile::remove(dir.file("Folderlist.dat"));
    // A directory in place of the file makes the write fail. The error must name the file, and the
    // next reload finds no lines.
    QDir(dir.path()).mkdir(QStringLiteral("Folderlist.dat"));
    try {
        folders.addFolder({}, QStringLiteral("B"));
        FAIL() << "no error";
    } catch (const Error &error) {
        EXPECT_TRUE(error.text().contains(QStringLiteral("Folderlist.dat"))) << error.text().toStdString();
    }
    EXPECT_EQ(tree(), "\\ 0\n  Favourites 0\n");
}

TEST_F(FolderLists, AFavouritesFileThatCannotBeWrittenKeepsTheChangeInMemory)
{
    // A directory in place of the favourites file makes the write throw, but the name stays in
    // memory and in the tree.
    QDir(dir.path()).mkdir(QStringLiteral("Mlist.dat"));
    EXPECT_THROW(folders.addFavourite("Pie"), Error);
    EXPECT_TRUE(favourites.contains("Pie"));
    EXPECT_EQ(tree(), "\\ 0\n  Favourites 0\n    Pie 1\n");
}

} // namespace
