/*
 * Runs the built executable on a German cookbook for each failing command and checks its exit code
 * and the German start of its error output. Each case is a function that first sets up its files,
 * its web page or an open store, then returns the command line and the expected start of the
 * error. The fixture constructor copies the language files and fills a collection before any case
 * runs.
 */
#include "core/common/FileIO.h"
#include "core/store/RecipeStore.h"
#include "tests/apps/saffin/CommandLineFixture.h"
#include "tests/support/BackupSupport.h"
#include "tests/support/ImportServer.h"
#include "tests/support/InterchangeSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// Where a case prepares its command: the cookbook's data folder, a folder beside it for the
// command's files (both ending with '/'), and a local web server.
struct Place {
    QString dataDir;
    QString scratch;
    // A reference to the fixture's server, so it is valid only while the test that built this
    // Place runs.
    const ImportServer &server;
};

struct Command {
    QStringList arguments;
    QString errorStart;                     // how the error output begins: the program's own texts, in German
    // Shared ownership keeps the store open as long as the Command returned by a case exists,
    // which lasts through the whole run of the executable.
    std::shared_ptr<RecipeStore> held = {}; // open in this process while the command runs
};

struct GermanCase {
    const char *name;
    std::function<Command(const Place &)> prepare;
    int exitCode;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const GermanCase &germanCase, std::ostream *out)
{
    *out << germanCase.name;
}

// A German cookbook ("Lang.ini" names German) with the program's language files, run by the executable.
class GermanMessages : public CommandLineFixture, public ::testing::WithParamInterface<GermanCase> {
protected:
    GermanMessages()
    {
        copyLanguages();
        fillCollection(dataDir(), "Flädlesuppe");
    }

    QTemporaryDir m_scratch;
    ImportServer m_server;
};

// The failures of import, export, backup and restore name their cause in German, down to the
// messages of the files, archives and web fetches underneath.
TEST_P(GermanMessages, AFailureIsToldInGerman)
{
    // The case prepares its files before the executable starts, and command keeps any held store
    // open until the end of the test.
    const Command command = GetParam().prepare({dataDir(), m_scratch.path() + QLatin1Char('/'), m_server});
    const ProgramRun run = runSaffin(command.arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(command.errorStart)) << run.err.toStdString();
}

Command backupIntoAMissingFolder(const Place &place)
{
    // The folder "fehlt" is never created, so the archive cannot be written.
    const QString zip = place.scratch + QStringLiteral("fehlt/küche.zip");
    return {{QStringLiteral("backup"), zip},
            QString::fromUtf8("Fehlgeschlagen: „%1“ konnte nicht geschrieben werden: ").arg(zip)};
}

Command restoreOfNoZipFile(const Place &place)
{
    const QString zip = place.scratch + QStringLiteral("kein.zip");
    writeFileAtomically(zip, "Flädlesuppe\r\n");
    return {{QStringLiteral("restore"), zip},
            QStringLiteral("Fehlgeschlagen: Die Datei ist kein lesbares Zip-Archiv: ")};
}

Command restoreOfAZipWithoutManifest(const Place &place)
{
    const QString zip = place.scratch + QStringLiteral("fremd.zip");
    // A readable zip without "manifest.json". The expected text ends in a newline, so the whole
    // error output has to match.
    writeFileAtomically(zip, zipArchive({{QStringLiteral("Rezepte.dat"), "Flädlesuppe"}}));
    return {{QStringLiteral("restore"), zip},
            QString::fromUtf8("Fehlgeschlagen: Das Archiv enthält kein „manifest.json“: es ist keine "
                              "Saffin-Sicherung.\n")};
}

Command restoreWhileTheCookbookIsOpen(const Place &place)
{
    const QString zip = place.scratch + QStringLiteral("gut.zip");
    // The archive is an empty file, so the expected error shows that the lock is reported before
    // the archive is read.
    writeFileAtomically(zip, "");
    auto running = std::make_shared<RecipeStore>(place.dataDir);
    running->openData();
    return {{QStringLiteral("restore"), zip},
            QString::fromUtf8("Das Kochbuch in „%1“ ist schon in einem anderen Saffin-Fenster geöffnet.")
                .arg(QDir::toNativeSeparators(place.dataDir)),
            running};
}

Command exportOfAMissingName(const Place &place)
{
    // One name is missing and one exists, so the error begins with the missing one.
    return {{QStringLiteral("export"), place.scratch + QStringLiteral("aus"), QStringLiteral("Nichtda"),
             QStringLiteral("Flädlesuppe")},
            QStringLiteral("Fehlgeschlagen: Nichtda: kein Rezept dieses Namens\n")};
}

Command exportIntoAFullFolder(const Place &place)
{
    const QString folder = place.scratch + QStringLiteral("voll");
    QDir().mkpath(folder);
    writeFileAtomically(folder + QStringLiteral("/alt.txt"), "alt");
    return {{QStringLiteral("export"), folder},
            QString::fromUtf8(
                "Fehlgeschlagen: %1: „%1“ gibt es schon, und es ist kein leerer Ordner; bitte einen "
                "neuen Ordner für den Export wählen.\n")
                .arg(folder)};
}

Command exportFromADamagedIndex(const Place &place)
{
    // Two appended lines that make no complete recipe damage the index. The export still exits
    // with success, and the warning gives the count of lines left out and the count of recipes
    // loaded. EXPECT_TRUE here fails the test if the file cannot be opened.
    QFile index(place.dataDir + QStringLiteral("RezList.dat"));
    EXPECT_TRUE(index.open(QIODevice::Append));
    index.write("Halb\r\nfertig\r\n");
    index.close();
    return {{QStringLiteral("export"), place.scratch + QStringLiteral("aus")},
            QString::fromUtf8(
                "Das Rezeptverzeichnis „RezList.dat“ ist beschädigt: seine letzten 2 Zeilen ergeben "
                "kein ganzes Rezept und wurden ausgelassen. 2 vollständige Rezepte wurden geladen. "
                "Die Datei, wie sie vorgefunden wurde, ist als „%1RezList.dat.damaged-")
                .arg(place.dataDir)};
}

Command importOfAMissingPage(const Place &place)
{
    // The server serves no page at this address; the expected message shows that it answers 404.
    const QString page = place.server.address(QStringLiteral("fehlt.html"));
    return {
        {QStringLiteral("import"), page},
        QString::fromUtf8("Fehlgeschlagen: %1: „%1“ konnte nicht geladen werden: der Server antwortete mit "
                          "dem Status 404.\n")
            .arg(page)};
}

Command importOfABrokenArchive(const Place &place)
{
    const QString archive = place.scratch + QStringLiteral("kaputt.paprikarecipes");
    // A text file under a recipe-archive name is not a readable zip.
    writeFileAtomically(archive, "Flädlesuppe\r\n");
    return {{QStringLiteral("import"), archive},
            QStringLiteral("Fehlgeschlagen: %1: %1 ist kein lesbares Zip-Archiv: ").arg(archive)};
}

Command importOfBrokenGzip(const Place &place)
{
    const QString recipe = place.scratch + QStringLiteral("kaputt.paprikarecipe");
    // Only the first 12 bytes of a valid gzip stream are kept, so the data is cut short.
    writeFileAtomically(recipe, gzipped("{}").left(12));
    return {{QStringLiteral("import"), recipe},
            QStringLiteral("Fehlgeschlagen: %1: %1 enthält keine lesbaren gzip-Daten: ").arg(recipe)};
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GermanMessages,
    ::testing::Values(
        GermanCase{"BackupIntoAMissingFolder", backupIntoAMissingFolder, ExitSomeFailed},
        GermanCase{"RestoreOfNoZipFile", restoreOfNoZipFile, ExitSomeFailed},
        GermanCase{"RestoreOfAZipWithoutManifest", restoreOfAZipWithoutManifest, ExitSomeFailed},
        GermanCase{"RestoreWhileTheCookbookIsOpen", restoreWhileTheCookbookIsOpen, ExitStoreLocked},
        GermanCase{"ExportOfAMissingName", exportOfAMissingName, ExitSomeFailed},
        GermanCase{"ExportIntoAFullFolder", exportIntoAFullFolder, ExitSomeFailed},
        GermanCase{"ExportFromADamagedIndex", exportFromADamagedIndex, ExitSuccess},
        GermanCase{"ImportOfAMissingPage", importOfAMissingPage, ExitSomeFailed},
        GermanCase{"ImportOfABrokenArchive", importOfABrokenArchive, ExitSomeFailed},
        GermanCase{"ImportOfBrokenGzip", importOfBrokenGzip, ExitSomeFailed}),
    [](const ::testing::TestParamInfo<GermanCase> &info) { return std::string(info.param.name); });

} // namespace
