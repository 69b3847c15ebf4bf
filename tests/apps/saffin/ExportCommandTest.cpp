/*
 * Tests the "export" command on a fixture with German chosen in "Lang.ini", a font name on its
 * second line, and three recipes: two share a name and one has a slash in its name. It covers the
 * default JSON export into one folder per recipe, an HTML cookbook, and the exit codes of wrong,
 * partial, refused and locked exports.
 */
#include "core/common/FileIO.h"
#include "core/store/RecipeStore.h"
#include "tests/apps/saffin/CommandLineFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// A data folder with the program's language files and a few recipes, German chosen in "Lang.ini".
class ExportCommandTest : public CommandLineFixture {
protected:
    // The constructor loads the index before it opens the data and adds the name "Kürbissuppe"
    // twice, so the export must give the second one a folder name of its own.
    ExportCommandTest()
    {
        copyLanguages();
        writeFileAtomically(dataDir() + QStringLiteral("Lang.ini"),
                            "German\r\nGeorgia\r\n400\r\n600\r\n3\r\n200\r\n150\r\n");
        RecipeStore store(dataDir());
        store.loadIndex();
        store.openData();
        for (const char *name : {"Kürbissuppe", "Linsen/Spätzle", "Kürbissuppe"})
            store.addRecipe(NewRecipe{"1 Kürbis", "Kochen.", name, "Else", "1", "010000", "German",
                                      PictureFrom::Nothing, true});
    }

    QString target(const char *name) const { return m_target.filePath(QLatin1String(name)); }

    QTemporaryDir m_target;
};

// Sorted, because the order in which folders are listed is not fixed.
QStringList foldersIn(const QString &path)
{
    QStringList names = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The folder names show two rules: a repeated name gets " (2)", and a slash becomes an underscore.
// The printed lines keep the recipe names as stored, in the order they were added.
TEST_F(ExportCommandTest, EveryRecipeAsJsonByDefaultOrTheNamedOnes)
{
    EXPECT_EQ(run({QStringLiteral("export"), target("alle")}), ExitSuccess) << m_err.toStdString();
    EXPECT_EQ(foldersIn(target("alle")),
              (QStringList{QStringLiteral("Kürbissuppe"), QStringLiteral("Kürbissuppe (2)"),
                           QStringLiteral("Linsen_Spätzle")}));
    EXPECT_EQ(m_out, QStringLiteral("Exported: Kürbissuppe\nExported: Linsen/Spätzle\nExported: Kürbissuppe\n"
                                    "Written: %1\n")
                         .arg(target("alle")));

    // The "--format=json" form, with one recipe named, writes only that recipe's folder.
    EXPECT_EQ(run({QStringLiteral("export"), QStringLiteral("--format=json"), target("eine"),
                   QStringLiteral("Linsen/Spätzle")}),
              ExitSuccess);
    EXPECT_EQ(foldersIn(target("eine")), QStringList{QStringLiteral("Linsen_Spätzle")});
}

TEST_F(ExportCommandTest, AnHtmlCookbookInTheSavedFontAndLanguage)
{
    // The format is also accepted as a separate argument and in capitals. The page's heading and
    // section names come out in German, and its font is the one named in "Lang.ini".
    EXPECT_EQ(run({QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("HTML"),
                   target("buch.html")}),
              ExitSuccess)
        << m_err.toStdString();
    const QString page = QString::fromUtf8(readWholeFile(target("buch.html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Kochbuch</h1><p>3 Rezepte</p>")));
    EXPECT_TRUE(page.contains(QStringLiteral("FONT-FAMILY: Georgia")));
    EXPECT_TRUE(page.contains(QStringLiteral("font-size: 18px")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("<h2>Zutaten</h2>\r\n<ul class=\"ingredients\">\r\n<li>1 Kürbis</li>")));
}

TEST_F(ExportCommandTest, ExitCodes)
{
    // The cases run in order and share target("teil"). The partial export writes that folder
    // first, so the last case then finds it is not an empty folder.
    const struct {
        QStringList arguments;
        int code;
        const char *err;
    } cases[] = {
        {{QStringLiteral("export")}, ExitUsage, "name the output"},
        {{QStringLiteral("export"), QStringLiteral("--format")}, ExitUsage, "--format needs"},
        {{QStringLiteral("export"), QStringLiteral("--format"), QStringLiteral("docx"), target("x")},
         ExitUsage,
         "unknown format"},
        {{QStringLiteral("export"), target("teil"), QStringLiteral("Kürbissuppe"),
          QStringLiteral("Gibt es nicht")},
         ExitSomeFailed,
         "Failed: Gibt es nicht: no recipe of this name"},
        {{QStringLiteral("export"), target("keins"), QStringLiteral("Gibt es nicht")},
         ExitSomeFailed,
         "nothing was written"},
        {{QStringLiteral("export"), target("teil")}, ExitSomeFailed, "not an empty folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run(c.arguments), c.code);
        EXPECT_TRUE(m_err.contains(QLatin1String(c.err))) << m_err.toStdString();
    }
    // The named recipe was written although another name was missing; no export left nothing.
    EXPECT_EQ(foldersIn(target("teil")),
              (QStringList{QStringLiteral("Kürbissuppe"), QStringLiteral("Kürbissuppe (2)")}));
    EXPECT_FALSE(QFileInfo::exists(target("keins")));
    EXPECT_FALSE(QFileInfo::exists(target("x")));

    // Loading the index and opening the data in this process holds the folder, so the command has
    // to be refused with ExitStoreLocked before it creates the target.
    RecipeStore running(dataDir()); // a running copy holds "Rezepte.dat"
    running.loadIndex();
    running.openData();
    EXPECT_EQ(run({QStringLiteral("export"), target("gesperrt")}), ExitStoreLocked);
    EXPECT_FALSE(QFileInfo::exists(target("gesperrt")));
}

} // namespace
