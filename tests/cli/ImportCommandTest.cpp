#include "tests/cli/CommandLineFixture.h"
#include "common/FileIO.h"
#include "store/Database.h"
#include "store/JpegCodec.h"
#include "tests/support/ImportServer.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// A data folder with the program's language files, as the build lays it out.
class ImportCommandTest : public CommandLineFixture {
protected:
    ImportCommandTest()
    {
        copyLanguages();
        QImage picture(900, 600, QImage::Format_RGB888);
        picture.fill(Qt::darkGreen);
        m_server.put(QStringLiteral("cp1252.html"), importFixture(QStringLiteral("windows-1252.html")));
        m_server.put(QStringLiteral("none.html"), importFixture(QStringLiteral("no-recipe.html")));
        m_server.put(
            QStringLiteral("recipe.json"),
            R"({"@context":"https://schema.org","@type":"Recipe","name":"Linsensuppe","inLanguage":"de","recipeCategory":"Suppe"})");
        m_picture = encodeJpeg(picture, 90);
    }


    ImportServer m_server;
    QByteArray m_picture;
};

TEST_F(ImportCommandTest, PagesFilesAndFoldersIntoTheStore)
{
    // The page names its picture relative to itself: /bilder/strudel.jpg on the same server.
    m_server.put(QStringLiteral("strudel.jpg"), m_picture);
    const QByteArray page =
        importFixture(QStringLiteral("blog-graph.html")).replace("/bilder/strudel.jpg", "/strudel.jpg");
    m_server.put(QStringLiteral("page.html"), page);
    const int code = run({QStringLiteral("import"), m_server.address(QStringLiteral("page.html")),
                          m_server.address(QStringLiteral("charset/windows-1252/cp1252.html")),
                          m_server.address(QStringLiteral("json/recipe.json")),
                          QStringLiteral(SAFFIN_SOURCE_DIR "/tests/interchange/fixtures/mmmmm.mmf")});
    EXPECT_EQ(code, 0) << m_err.toStdString();
    EXPECT_EQ(m_out,
              QStringLiteral(
                  "Imported: Apfelstrudel & Vanillesoße\nImported: Crêpes à la crème – façon grand-mère\n"
                  "Imported: Linsensuppe\nImported: Grandma's Apple Pie\nImported: Käsespätzle\n"));
    RecipeStore store(dataDir());
    store.loadIndex();
    ASSERT_EQ(store.recordCount(), 5);
    const int strudel = store.findFirst(QByteArray("Apfelstrudel & Vanillesoße")).value();
    EXPECT_EQ(store.line(strudel, FieldLanguage), QByteArrayView("German"));
    EXPECT_EQ(store.line(strudel, FieldOwn), QByteArrayView("True"));
    EXPECT_EQ(store.line(strudel, FieldDimension), QByteArrayView("1"));
    EXPECT_EQ(store.line(strudel, FieldCategories), QByteArrayView("000010"));
    store.openData();
    EXPECT_EQ(decodeJpeg(store.pictureOf(strudel).value()).size(), QSize(300, 200));
    const int soup = store.findFirst(QByteArray("Linsensuppe")).value();
    EXPECT_EQ(store.line(soup, FieldCategories), QByteArrayView("010000"));
    // No Lang.ini: the French page takes the interface's default language.
    EXPECT_EQ(store.line(store.findFirst(QByteArray("Crêpes à la crème – façon grand-mère")).value(),
                         FieldLanguage),
              QByteArrayView("English"));
}

TEST_F(ImportCommandTest, AFailingSourceIsReportedAndTheOthersStay)
{
    const int code =
        run({QStringLiteral("import"), m_server.address(QStringLiteral("none.html")),
             QStringLiteral(SAFFIN_SOURCE_DIR "/tests/interchange/fixtures/pancakes.cook"),
             m_server.address(QStringLiteral("missing.html")), QStringLiteral("/no/such/file.mmf")});
    EXPECT_EQ(code, 1);
    EXPECT_EQ(m_out, QStringLiteral("Imported: Fluffy Pancakes\n"));
    const QStringList lines = m_err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << m_err.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Failed: ") +
                                    m_server.address(QStringLiteral("none.html")) +
                                    QStringLiteral(": No recipe")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("404")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Failed: /no/such/file.mmf: ")));
}

TEST_F(ImportCommandTest, UsageHelpAndALockedStore)
{
    EXPECT_EQ(run({QStringLiteral("--help")}), 0);
    EXPECT_TRUE(m_out.contains(QStringLiteral("import SOURCE...")));
    EXPECT_EQ(run({QStringLiteral("import")}), 2);
    EXPECT_TRUE(m_err.contains(QStringLiteral("Usage:")));
    EXPECT_EQ(run({QStringLiteral("export")}), 2);

    RecipeStore running(dataDir()); // a running copy holds "Rezepte.dat"
    running.openData();
    EXPECT_EQ(run({QStringLiteral("import"),
                   QStringLiteral(SAFFIN_SOURCE_DIR "/tests/interchange/fixtures/pancakes.cook")}),
              3);
    EXPECT_TRUE(m_out.isEmpty());
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("RezList.dat"))));
}

} // namespace
