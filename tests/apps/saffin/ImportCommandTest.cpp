#include "core/common/FileIO.h"
#include "core/pictures/JpegCodec.h"
#include "core/store/RecipeStore.h"
#include "tests/apps/saffin/CommandLineFixture.h"
#include "tests/support/ImportServer.h"
#include "tests/support/InterchangeSupport.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <sys/stat.h>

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

    QByteArray storeFile(const char *name) const
    {
        return readFileIfExists(dataDir() + QLatin1String(name)).value_or(QByteArray());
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
                          QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/mmmmm.mmf")});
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
             QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook"),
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
                   QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook")}),
              3);
    EXPECT_TRUE(m_out.isEmpty());
    EXPECT_FALSE(QFile::exists(m_dir.filePath(QStringLiteral("RezList.dat"))));
}

// A Paprika export of a few megabytes: one real recipe, then `entries` entries that each unpack to
// 60 MB, every one under the limit of an entry. The filler is the recipe's notes, or blanks after it.
QByteArray paprikaBomb(int entries, bool fillerInNotes)
{
    const QByteArray filler(60 << 20, fillerInNotes ? 'a' : ' ');
    const QByteArray bomb = gzipped(fillerInNotes ? R"({"name":"Bombe","notes":")" + filler + "\"}"
                                                  : R"({"name":"Bombe"})" + filler);
    QList<QPair<QString, QByteArray>> archive{
        {QStringLiteral("real.paprikarecipe"), gzipped(R"({"name":"Rösti","ingredients":"4 Kartoffeln"})")}};
    for (int i = 0; i < entries; ++i)
        archive.append({QStringLiteral("bomb%1.paprikarecipe").arg(i), bomb});
    return zipArchive(archive);
}

// 100 entries of 60 MB each: refused when what they unpack to passes the bound of one source.
TEST_F(ImportCommandTest, AnArchiveBombIsRefusedWholeAndNothingIsWritten)
{
    const QString archive = m_dir.filePath(QStringLiteral("bomb.paprikarecipes"));
    writeFileAtomically(archive, paprikaBomb(100, true));
    ASSERT_LT(QFileInfo(archive).size(), 8 << 20);
    const ProgramRun run = runSaffin({QStringLiteral("import"), archive});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.err,
              QStringLiteral("Failed: %1: %1 brings in more than 256 MB, its files and unpacked entries "
                             "together.\n")
                  .arg(archive));
    EXPECT_EQ(storeFile("RezList.dat"), QByteArray());
    EXPECT_EQ(storeFile("Rezepte.dat"), QByteArray());
}

// Three sources under the bound of one source each, together past the bound of one import: none of
// them is written, also not the first.
TEST_F(ImportCommandTest, SourcesTogetherPastTheImportBoundWriteNothing)
{
    const QString archive = m_dir.filePath(QStringLiteral("big.paprikarecipes"));
    writeFileAtomically(archive, paprikaBomb(3, false));
    const QString cook = QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook");
    const ProgramRun run = runSaffin({QStringLiteral("import"), cook, archive, archive, archive});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    EXPECT_EQ(run.err,
              QStringLiteral(
                  "The sources of this import bring in more than 512 MB together; nothing was imported.\n"));
    EXPECT_EQ(storeFile("RezList.dat"), QByteArray());

    // Two of them are within the bound: each is imported, its real recipe and the bombs' names.
    const ProgramRun two = runSaffin({QStringLiteral("import"), cook, archive, archive});
    EXPECT_EQ(two.exitCode, 0) << two.err.toStdString();
    EXPECT_TRUE(two.out.startsWith(QStringLiteral("Imported: Fluffy Pancakes\nImported: Rösti\n")))
        << two.out.toStdString();
}

// A FIFO, or a link to a device, never ends: it is refused at once, given by name or met in a folder.
TEST_F(ImportCommandTest, FifosAndDevicesAreRefusedAtOnce)
{
    const QString fifo = m_dir.filePath(QStringLiteral("recipe.json"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ProgramRun run = runSaffin({QStringLiteral("import"), fifo});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              QStringLiteral("Failed: %1: \"%1\" is not a regular file and is not read.\n").arg(fifo));

    const QString folder = m_dir.filePath(QStringLiteral("walk"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/deeper")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook"),
                            folder + QStringLiteral("/pancakes.cook")));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + QStringLiteral("/deeper/pipe.mmf")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("/zero.json")));
    run = runSaffin({QStringLiteral("import"), folder});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Imported: Fluffy Pancakes\n"));
    EXPECT_EQ(run.err,
              QStringLiteral("Warning: \"%1/deeper/pipe.mmf\" is not a regular file and is not read.\n"
                             "Warning: \"%1/zero.json\" is not a regular file and is not read.\n")
                  .arg(folder));
}

// The executable speaks the language the window was given: with German chosen, its import, usage
// and command-line messages come out German; the recipes' names stay as they are.
TEST_F(ImportCommandTest, TheExecutableSpeaksTheSavedLanguage)
{
    writeFileAtomically(dataDir() + QStringLiteral("Lang.ini"), "German\r\n");
    const QString missing = m_dir.filePath(QStringLiteral("fehlt.mmf"));
    const QString cook = QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/import/fixtures/pancakes.cook");
    ProgramRun run = runSaffin({QStringLiteral("import"), cook, missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, QStringLiteral("Importiert: Fluffy Pancakes\n"));
    EXPECT_EQ(run.err, QString::fromUtf8("Fehlgeschlagen: %1: „%1“ gibt es nicht.\n").arg(missing));

    run = runSaffin({QStringLiteral("import")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("saffin import: Bitte mindestens eine Quelle angeben.\n"
                                                  "Aufruf: saffin [BEFEHL ARGUMENTE...]\n")))
        << run.err.toStdString();
}

} // namespace
