#include "core/common/FileIO.h"
#include "core/pictures/JpegCodec.h"
#include "core/store/RecipeStore.h"
#include "tests/apps/saffin/CommandLineFixture.h"
#include "tests/support/ImportServer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class HostileSourcesTest : public CommandLineFixture {
protected:
    HostileSourcesTest() { copyLanguages(); }

    QByteArray storeFile(const char *name) const
    {
        return readFileIfExists(dataDir() + QLatin1String(name)).value_or(QByteArray());
    }

    ImportServer m_server;
};

// A FIFO in the place of "Lang.ini" or "Saffin.ini" is refused without waiting: the command runs on
// with the defaults.
TEST_F(HostileSourcesTest, ASettingsFileThatIsAFifoDoesNotHoldTheStart)
{
    for (const char *name : {"Lang.ini", "Saffin.ini"})
        ASSERT_EQ(mkfifo(QFile::encodeName(dataDir() + QLatin1String(name)).constData(), 0600), 0) << name;
    const ProgramRun run =
        runSaffin({QStringLiteral("import"),
                   QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Imported: Fluffy Pancakes\n"));
}

// A JSON file of 1,500 small recipes is refused whole with its reason, and nothing is written.
TEST_F(HostileSourcesTest, ADocumentOfMoreRecipesThanTheCapWritesNothing)
{
    QByteArray recipes;
    for (int i = 0; i < 1500; ++i)
        recipes += QByteArray(i ? "," : "") + "{\"@type\":\"Recipe\",\"name\":\"Suppe " +
                   QByteArray::number(i) + "\",\"recipeIngredient\":[\"1 l Wasser\"]}";
    const QString file = m_dir.filePath(QStringLiteral("many.json"));
    writeFileAtomically(file, "{\"@graph\":[" + recipes + "]}");
    const ProgramRun run = runSaffin({QStringLiteral("import"), file});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Failed: %1: %1 holds more than").arg(file)))
        << run.err.toStdString();
    EXPECT_EQ(storeFile("RezList.dat"), QByteArray());
}

// The largest picture a page names is gone and the next is no picture at all: the third one the page
// names comes in, and nothing is said about the two that failed.
TEST_F(HostileSourcesTest, WhenTheLargestPictureFailsTheNextIsTried)
{
    QImage picture(400, 300, QImage::Format_RGB888);
    picture.fill(Qt::darkRed);
    m_server.put(QStringLiteral("small.jpg"), encodeJpeg(picture, 90));
    m_server.put(QStringLiteral("note.jpg"), "<html>not a picture</html>");
    m_server.put(QStringLiteral("page.html"), R"(<html lang="de"><head>
<meta property="og:image" content="/small.jpg">
<script type="application/ld+json">{"@context":"https://schema.org","@type":"Recipe","name":"Rote Grütze",
"image":[{"@type":"ImageObject","url":"/gone.jpg","width":1600},{"@type":"ImageObject","url":"/note.jpg","width":1200}],
"recipeIngredient":["500 g Beeren","50 g Zucker"],"recipeInstructions":"Aufkochen."}</script></head>
<body><h1>Rote Grütze</h1></body></html>)");
    const ProgramRun run =
        runSaffin({QStringLiteral("import"), m_server.address(QStringLiteral("page.html"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Imported: Rote Grütze\n"));
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    RecipeStore store(dataDir());
    store.loadIndex();
    store.openData();
    EXPECT_EQ(decodeJpeg(store.pictureOf(store.findFirst(QByteArray("Rote Grütze")).value()).value()).size(),
              QSize(300, 225));
}

// 200,000 damaged recipes beside a good one: the warnings name ten of them and sum up the rest.
TEST_F(HostileSourcesTest, RepeatedProblemsAreSummedUp)
{
    QByteArray file = "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Suppe\r\n\r\n"
                      "      1 l  Wasser\r\n\r\n  Kochen.\r\nMMMMM\r\n";
    file += QByteArray("MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n\r\nMMMMM\r\n").repeated(200'000);
    const QString path = m_dir.filePath(QStringLiteral("damaged.mmf"));
    writeFileAtomically(path, file);
    const ProgramRun run = runSaffin({QStringLiteral("import"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.left(2000).toStdString();
    const QStringList lines = run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 11) << run.err.left(2000).toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Warning: … and "))) << lines.last().toStdString();
    EXPECT_TRUE(lines.last().endsWith(QStringLiteral(" more"))) << lines.last().toStdString();
}

} // namespace
