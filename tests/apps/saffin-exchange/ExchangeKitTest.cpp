/*
 * Tests run the saffin-exchange command on a kit folder and check the files, review state and exit
 * codes that each command leaves behind. A recipe enters as an upload mail delivered into the
 * kit's Maildir. receive turns it into pending entries in private/review.json, and accept marks
 * them. publish then writes the Rezepte.txt catalogue, numbered RezList/Rezept package files under
 * Saffin/Rezepte, and the English and German pages. The fixture runs init before every test. Most
 * tests go through KitFolder::run, while a few call runExchangeCommand directly or start the built
 * program as a separate process.
 */
#include "apps/saffin-exchange/ExchangeCommand.h"
#include "apps/saffin-exchange/ExchangeFolder.h"
#include "apps/saffin-exchange/ReviewState.h"
#include "core/common/FileIO.h"
#include "core/common/TextLines.h"
#include "core/store/RecipeStore.h"
#include "tests/apps/saffin-exchange/KitFixture.h"
#include "tests/support/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

namespace {

// Takes a mail with these recipes in, accepts them all and publishes them.
void publishRecipes(KitFolder &kit, const QString &key, const QList<PackageRecipe> &recipes)
{
    // Each ASSERT here only returns from this helper, so a failed step makes the caller's later
    // checks fail instead. Accept takes every pending id, not only the ones from this mail.
    kit.deliver(key, uploadMail(uploadOf(recipes)));
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk) << kit.err.toStdString();
    ASSERT_EQ(kit.run(QStringLiteral("accept"), kit.pendingIds()), ExitOk) << kit.err.toStdString();
    ASSERT_EQ(kit.run(QStringLiteral("publish")), ExitOk) << kit.err.toStdString();
}

QList<QByteArray> catalogueLines(const KitFolder &kit)
{
    // The catalogue is one value per line, six lines per published recipe.
    return splitLines(readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte.txt"))));
}

ReviewState stateOf(const KitFolder &kit)
{
    return ReviewState::load(kit.file(QStringLiteral("private/review.json")));
}

// Imports a published package as the program does: each record through AddRecipe, picture via temp2.jpg.
void importPackage(RecipeStore &store, const QString &dataDir, const QByteArray &index,
                   const QByteArray &data)
{
    // Records are imported in package order, and the picture file is written before addRecipe is
    // called with HandOverFile. Records without a picture pass Nothing.
    for (const PackageRecord &record : parsePackage(index, data, QStringLiteral("package"))) {
        const PackageRecipe recipe = recipeOf(record, data);
        if (recipe.picture)
            writeFileAtomically(dataDir + QStringLiteral("temp2.jpg"), *recipe.picture);
        store.addRecipe({recipe.ingredients, recipe.preparation, recipe.name, recipe.author, recipe.dimension,
                         recipe.categories, recipe.language,
                         recipe.picture ? PictureFrom::HandOverFile : PictureFrom::Nothing, false});
    }
}

class ExchangeKit : public ::testing::Test {
protected:
    // A failed init stops the test before its body runs.
    void SetUp() override { ASSERT_EQ(kit.run(QStringLiteral("init")), ExitOk) << kit.err.toStdString(); }
    KitFolder kit;
};

} // namespace

TEST_F(ExchangeKit, InitLaysOutTheFolderTheProgramReads)
{
    for (const char *path : {"Saffin/Rezepte.txt", "Saffin/English", "Saffin/German", "private/review.json"})
        EXPECT_TRUE(QFile::exists(kit.file(QLatin1String(path)))) << path;
    EXPECT_TRUE(QDir(kit.file(QStringLiteral("Saffin/Rezepte"))).exists());
    EXPECT_TRUE(readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte.txt"))).isEmpty());
    EXPECT_TRUE(readWholeFile(kit.file(QStringLiteral("Saffin/German"))).contains("Noch keine Rezepte"));

    // A second init on a set-up folder must leave every published file as it was.
    const auto before = kit.publishedFiles();
    EXPECT_EQ(kit.run(QStringLiteral("init")), ExitOk);
    EXPECT_EQ(kit.publishedFiles(), before);
}

TEST_F(ExchangeKit, PublishedRecipesComeBackByteForByteThroughThePackageImport)
{
    const QList<PackageRecipe> sent{sampleRecipe("Bratkartoffeln"), sampleRecipe("Kartoffelsalat", false)};
    // The key is the mail's file name in the Maildir's new/ folder.
    kit.deliver(QStringLiteral("1765555200.M1P1.host"), uploadMail(uploadOf(sent)));
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk) << kit.err.toStdString();
    // Receive numbers the recipes of one mail in order, so two recipes become pending ids 1 and 2.
    EXPECT_TRUE(kit.out.contains(QStringLiteral("2 recipe(s) pending: 1 2"))) << kit.out.toStdString();
    EXPECT_EQ(kit.maildirFiles(QStringLiteral("new")), QStringList());
    // The handled mail moves from new/ to cur/ with the Maildir info suffix ":2,S", which marks it
    // seen.
    EXPECT_EQ(kit.maildirFiles(QStringLiteral("cur")),
              QStringList{QStringLiteral("1765555200.M1P1.host:2,S")});

    ASSERT_EQ(kit.run(QStringLiteral("pending")), ExitOk);
    const QStringList rows = kit.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2);
    // Pending rows are tab-separated: id, name, author and language come first, and the row also
    // carries the sender and ends with a timestamp.
    EXPECT_EQ(rows[0].split(QLatin1Char('\t')).mid(0, 4),
              (QStringList{QStringLiteral("1"), QStringLiteral("Bratkartoffeln"),
                           QStringLiteral("Jürgen Weiß"), QStringLiteral("German")}));
    EXPECT_TRUE(rows[0].contains(QStringLiteral("upload@saffin.invalid")));
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("2026-12-12T17:30:00Z")));

    ASSERT_EQ(kit.run(QStringLiteral("accept"), {QStringLiteral("1"), QStringLiteral("2")}), ExitOk);
    ASSERT_EQ(kit.run(QStringLiteral("publish")), ExitOk) << kit.err.toStdString();
    // Two recipes give twelve catalogue lines, six each, with ids 1 and 2.
    EXPECT_EQ(
        catalogueLines(kit),
        (QList<QByteArray>{"1", "Bratkartoffeln", "Jürgen Weiß", "4", "100000000000000000001", "German", "2",
                           "Kartoffelsalat", "Jürgen Weiß", "4", "100000000000000000001", "German"}));
    // The catalogue uses CRLF line ends and ends with a line break.
    EXPECT_TRUE(readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte.txt"))).endsWith("German\r\n"));

    QTemporaryDir dataDir;
    const QString data = dataDir.path() + QLatin1Char('/');
    // A fresh store in an empty folder imports each RezList%1/Rezept%1 pair, just as the program
    // would take in a downloaded package.
    RecipeStore store(data);
    store.openData();
    store.loadIndex();
    for (const char *id : {"1", "2"})
        importPackage(store, data,
                      readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte/RezList%1.dat").arg(id))),
                      readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte/Rezept%1.dat").arg(id))));
    ASSERT_EQ(store.recordCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const auto got = store.readRecipe(sent[i].name);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->author, sent[i].author);
        EXPECT_EQ(got->dimension, sent[i].dimension);
        EXPECT_EQ(got->categories, sent[i].categories);
        EXPECT_EQ(got->language, sent[i].language);
        EXPECT_EQ(got->ingredients, sent[i].ingredients);
        EXPECT_EQ(got->preparation, sent[i].preparation);
        // pictureOf takes the record index, which matches i only because the packages were
        // imported in the order sent.
        EXPECT_EQ(store.pictureOf(i), sent[i].picture);
    }

    const QByteArray page = readWholeFile(kit.file(QStringLiteral("Saffin/English")));
    // Kartoffelsalat has id 2 and must come before id 1 on the page.
    EXPECT_LT(page.indexOf("Kartoffelsalat"), page.indexOf("Bratkartoffeln")); // newest first
}

TEST_F(ExchangeKit, EachMailIsHandledOnceAlsoAfterAnInterruptedRun)
{
    // This test checks that a mail is taken in only once, even after an interrupted run or when a
    // mail client moved it unread.
    kit.deliver(QStringLiteral("100.M1.host"), uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk);
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("1")});

    // The seen mail in cur/ is not taken in again.
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk);
    EXPECT_TRUE(kit.out.contains(QStringLiteral("No new mail")));

    // Killed after saving the state, before the mail was moved: it is only moved now.
    QFile::rename(kit.maildir() + QStringLiteral("/cur/100.M1.host:2,S"),
                  kit.maildir() + QStringLiteral("/new/100.M1.host"));
    // The mail back in new/ is known by its key, so no second pending entry is made and it is only
    // moved to cur/ again.
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk);
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(kit.maildirFiles(QStringLiteral("cur")), QStringList{QStringLiteral("100.M1.host:2,S")});

    // A mail a reader moved to cur/ unread is taken in as well, and keeps its flags.
    writeFileAtomically(kit.maildir() + QStringLiteral("/cur/200.M2.host:2,F"),
                        uploadMail(uploadOf({sampleRecipe("Kartoffelsalat")})));
    // A mail in cur/ without the S flag is still received. S is then added to its flags, so "F"
    // becomes "FS".
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk);
    EXPECT_EQ(kit.pendingIds(), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_TRUE(kit.maildirFiles(QStringLiteral("cur")).contains(QStringLiteral("200.M2.host:2,FS")));
}

TEST_F(ExchangeKit, HostileMailsAreSetAsideWithTheirReasonAndNothingIsPublished)
{
    const PackageFiles good = writePackage({sampleRecipe("Bratkartoffeln")});
    // A good package's index lines, with its picture field replaced by a value that receive must
    // refuse as outside its range.
    QList<QByteArray> hugePicture = splitLines(good.index);
    hugePicture[FieldPictureBlocks] = "8388608";
    PackageRecipe badText = sampleRecipe("Suppe", false);
    // BEL (U+0007) is a control character that receive must refuse in recipe text.
    badText.preparation = "Rühren\x07\r\n";
    // Byte 0xFF never occurs in valid UTF-8.
    PackageRecipe badName = sampleRecipe("Suppe\xFF", false);
    // Each mail's key is also its Maildir file name, and the reason value is a substring the
    // set-aside reason must contain. The zip bomb packs 30 << 20 = 31457280 zero bytes. The forged
    // layout's index has only two lines.
    const struct {
        const char *key;
        QByteArray mail;
        const char *reason;
    } mails[] = {
        {"1.no-attachment", plainMail("Here is my recipe: soup."), "no attachment"},
        {"2.zip-bomb",
         uploadMail(zipOf({{"RezList.new", good.index}, {"Rezepte.new", QByteArray(30 << 20, '\0')}})),
         "zip bomb"},
        {"3.huge-picture", uploadMail(uploadOfFiles(joinLinesCrLf(hugePicture), good.data)), "outside"},
        {"4.forged-layout", uploadMail(zipOf({{"RezList.new", "1\r\nSoup\r\n"}, {"Rezepte.new", "x"}})),
         "18-line"},
        {"5.bad-utf8", uploadMail(uploadOf({badName})), "UTF-8"},
        {"6.control-character", uploadMail(uploadOf({badText})), "U+0007"},
    };
    // All six mails are delivered before a single receive.
    for (const auto &m : mails)
        kit.deliver(QLatin1String(m.key), m.mail);
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk) << kit.err.toStdString();

    const ReviewState state = stateOf(kit);
    ASSERT_EQ(state.setAside.size(), qsizetype(std::size(mails)));
    // setAside[i] is compared with mails[i], so receive must set the mails aside in the array's
    // order.
    for (qsizetype i = 0; i < state.setAside.size(); ++i) {
        SCOPED_TRACE(mails[i].key);
        EXPECT_EQ(state.setAside[i].message, QLatin1String(mails[i].key));
        EXPECT_TRUE(state.setAside[i].reason.contains(QLatin1String(mails[i].reason)))
            << state.setAside[i].reason.toStdString();
        EXPECT_TRUE(kit.out.contains(QLatin1String(mails[i].key) + QStringLiteral(": set aside: ")));
        // Each set-aside copy is the whole mail, byte for byte.
        EXPECT_EQ(readWholeFile(kit.file(QStringLiteral("private/set-aside/") + QLatin1String(mails[i].key))),
                  mails[i].mail);
    }
    // No hostile mail leaves a pending entry, and every one has left new/.
    EXPECT_EQ(kit.pendingIds(), QStringList());
    EXPECT_EQ(kit.maildirFiles(QStringLiteral("new")), QStringList());

    // With nothing accepted, publish changes no file and the catalogue stays empty.
    const auto before = kit.publishedFiles();
    ASSERT_EQ(kit.run(QStringLiteral("publish")), ExitOk);
    EXPECT_EQ(kit.publishedFiles(), before);
    EXPECT_TRUE(catalogueLines(kit).isEmpty());
}

TEST_F(ExchangeKit, PublishingTwiceChangesNothing)
{
    publishRecipes(kit, QStringLiteral("1.M.host"), {sampleRecipe("Bratkartoffeln")});
    const auto before = kit.publishedFiles();
    // One package is two files, RezList1.dat and Rezept1.dat, so 1 + 2 + 2 = 5.
    ASSERT_EQ(before.size(), 5); // catalogue, two pages, one package
    ASSERT_EQ(kit.run(QStringLiteral("publish")), ExitOk);
    // With nothing newly accepted, the second publish reports so and writes nothing.
    EXPECT_TRUE(kit.out.contains(QStringLiteral("Nothing to publish")));
    EXPECT_EQ(kit.publishedFiles(), before);
}

TEST_F(ExchangeKit, PackageIdsAreNeverGivenTwiceAndPackagesNeverRewritten)
{
    publishRecipes(kit, QStringLiteral("1.M.host"), {sampleRecipe("Bratkartoffeln")});
    const QByteArray first = readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte/Rezept1.dat")));

    // An entry taken out of the catalogue by hand does not free its id.
    writeFileAtomically(kit.file(QStringLiteral("Saffin/Rezepte.txt")), QByteArray());
    QFile::remove(kit.file(QStringLiteral("Saffin/Rezepte/RezList1.dat")));
    publishRecipes(kit, QStringLiteral("2.M.host"), {sampleRecipe("Kartoffelsalat")});
    // The catalogue now holds only the new entry, with id 2, while package 1 stays as written.
    EXPECT_EQ(catalogueLines(kit).value(0), "2");
    EXPECT_EQ(readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte/Rezept1.dat"))), first);

    // A package file nobody listed still holds its id.
    writeFileAtomically(kit.file(QStringLiteral("Saffin/Rezepte/Rezept3.dat")), "someone else's");
    kit.deliver(QStringLiteral("3.M.host"), uploadMail(uploadOf({sampleRecipe("Linsensuppe")})));
    // Return codes are not checked here; only the id given by publish is checked.
    kit.run(QStringLiteral("receive"), {kit.maildir()});
    kit.run(QStringLiteral("accept"), kit.pendingIds());
    EXPECT_EQ(kit.run(QStringLiteral("publish")), ExitOk);
    EXPECT_EQ(catalogueLines(kit).value(6), "4"); // above the stray package's id
}

TEST_F(ExchangeKit, AnExistingCatalogueKeepsItsIds)
{
    QTemporaryDir copy;
    // The sample exchange folder from the source tree is copied, so init runs on a catalogue that
    // already has packages.
    const QString sample = QStringLiteral(SAFFIN_SOURCE_DIR "/exchange/Saffin/");
    QDir().mkpath(copy.filePath(QStringLiteral("Saffin/Rezepte")));
    for (const QString &name : QDir(sample + QStringLiteral("Rezepte")).entryList(QDir::Files))
        QFile::copy(sample + QStringLiteral("Rezepte/") + name,
                    copy.filePath(QStringLiteral("Saffin/Rezepte/") + name));
    QFile::copy(sample + QStringLiteral("Rezepte.txt"), copy.filePath(QStringLiteral("Saffin/Rezepte.txt")));
    const QByteArray catalogue = readWholeFile(copy.filePath(QStringLiteral("Saffin/Rezepte.txt")));

    QString out, err;
    QTextStream o(&out), e(&err);
    // runExchangeCommand takes the program name, the command and the folder, just like a real
    // argument list.
    ASSERT_EQ(
        runExchangeCommand({QStringLiteral("saffin-exchange"), QStringLiteral("init"), copy.path()}, o, e),
        ExitOk);
    // init leaves an existing catalogue byte for byte and sets nextPackageId to 2008 for the
    // sample's packages.
    EXPECT_EQ(readWholeFile(copy.filePath(QStringLiteral("Saffin/Rezepte.txt"))), catalogue);
    EXPECT_EQ(ReviewState::load(copy.filePath(QStringLiteral("private/review.json"))).nextPackageId, 2008);
}

TEST_F(ExchangeKit, AcceptingARecipeTheCatalogueHoldsSaysSo)
{
    publishRecipes(kit, QStringLiteral("1.M.host"), {sampleRecipe("Bratkartoffeln")});
    // A second upload under a name the catalogue already lists becomes pending id 2.
    kit.deliver(QStringLiteral("2.M.host"), uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));
    kit.run(QStringLiteral("receive"), {kit.maildir()});
    ASSERT_EQ(kit.pendingIds(), QStringList{QStringLiteral("2")});

    // Without --force, accept fails with ExitItemFailed and leaves the entry pending.
    EXPECT_EQ(kit.run(QStringLiteral("accept"), {QStringLiteral("2")}), ExitItemFailed);
    EXPECT_TRUE(kit.err.contains(QStringLiteral("in the catalogue already"))) << kit.err.toStdString();
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("2")});

    // --force accepts the entry anyway and takes it off the pending list.
    EXPECT_EQ(kit.run(QStringLiteral("accept"), {QStringLiteral("2"), QStringLiteral("--force")}), ExitOk);
    EXPECT_EQ(kit.pendingIds(), QStringList());
}

TEST_F(ExchangeKit, RejectAndShow)
{
    // Angle brackets in the name check that show escapes it on its page.
    const PackageRecipe recipe = sampleRecipe("Bratkartoffeln <mit Speck>");
    kit.deliver(QStringLiteral("1.M.host"), uploadMail(uploadOf({recipe, sampleRecipe("Kartoffelsalat")})));
    kit.run(QStringLiteral("receive"), {kit.maildir()});

    // reject takes the reason after --why. Entry id 2 sits at index 1 of entries.
    ASSERT_EQ(kit.run(QStringLiteral("reject"),
                      {QStringLiteral("2"), QStringLiteral("--why"), QStringLiteral("Schon da")}),
              ExitOk);
    EXPECT_EQ(kit.pendingIds(), QStringList{QStringLiteral("1")});
    EXPECT_EQ(stateOf(kit).entries.value(1).reason, QStringLiteral("Schon da"));

    // show writes private/show/<id>/Rezept.htm next to the picture as temp.jpg and prints the
    // page's path.
    ASSERT_EQ(kit.run(QStringLiteral("show"), {QStringLiteral("1")}), ExitOk) << kit.err.toStdString();
    const QString page = kit.file(QStringLiteral("private/show/1/Rezept.htm"));
    EXPECT_TRUE(kit.out.contains(page)) << kit.out.toStdString();
    const QByteArray html = readWholeFile(page);
    EXPECT_TRUE(
        html.contains("<font size=\"4\" color=\"#000000\">Bratkartoffeln &lt;mit Speck&gt;</font><br>"));
    EXPECT_TRUE(html.contains("<img src= \"temp.jpg\" border=\"0\">"));
    EXPECT_TRUE(html.contains("500 g Kartoffeln<br>\r\n2 Zwiebeln<br>"));
    EXPECT_EQ(readWholeFile(kit.file(QStringLiteral("private/show/1/temp.jpg"))), *recipe.picture);
}

TEST_F(ExchangeKit, CommunityPagesEscapeWhatUploadsBring)
{
    // A recipe name made of script markup must reach both public pages only as escaped text.
    publishRecipes(kit, QStringLiteral("1.M.host"), {sampleRecipe("<script>alert(1)</script>")});
    for (const char *page : {"Saffin/English", "Saffin/German"}) {
        const QByteArray html = readWholeFile(kit.file(QLatin1String(page)));
        EXPECT_FALSE(html.contains("<script>"));
        EXPECT_TRUE(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    }
}

// The page a maintainer opens shows what an upload says as text and runs no script of it.
TEST_F(ExchangeKit, TheReviewPageEscapesTheUploadAndRunsNoScript)
{
    PackageRecipe hostile = sampleRecipe("<script>alert(1)</script>");
    hostile.author = "<img src=x onerror=alert(2)>";
    hostile.ingredients =
        "500 g Kartoffeln</font><script src=\"https://evil.invalid/x.js\"></script>\r\nSalz & Pfeffer";
    hostile.preparation =
        "\"><svg onload=alert(3)>\r\n<a href=\"javascript:alert(4)\">Rühren</a> &amp; fertig";
    kit.deliver(QStringLiteral("1.M.host"), uploadMail(uploadOf({hostile})));
    ASSERT_EQ(kit.run(QStringLiteral("receive"), {kit.maildir()}), ExitOk) << kit.err.toStdString();

    // The built program runs as a separate process, so the page is checked as the real command
    // writes it.
    const ProgramRun show = runProgram(QStringLiteral(SAFFIN_EXCHANGE_PROGRAM),
                                       {QStringLiteral("show"), kit.exchange(), QStringLiteral("1")}, {});
    ASSERT_EQ(show.exitCode, ExitOk) << show.err.toStdString();
    const QByteArray html = readWholeFile(kit.file(QStringLiteral("private/show/1/Rezept.htm")));
    // The page must open with a Content-Security-Policy whose default-src 'none' blocks scripts,
    // while img-src allows the local picture and style-src allows inline styles.
    EXPECT_TRUE(
        html.startsWith("<HTML><HEAD><META http-equiv=\"Content-Security-Policy\" content=\"default-src "
                        "'none'; img-src 'self' file:; style-src 'unsafe-inline'\">"))
        << html.left(300).toStdString();
    // None of the uploaded tags may survive as markup.
    for (const char *tag : {"<script", "<img src=x", "<svg", "<a href"})
        EXPECT_FALSE(html.contains(tag)) << tag;
    // Each field is escaped once and keeps its CRLF lines, with <br> added. An uploaded "&amp;"
    // therefore shows as "&amp;amp;".
    for (const char *text :
         {"&lt;script&gt;alert(1)&lt;/script&gt;</font><br>", "(&lt;img src=x onerror=alert(2)&gt;)",
          "500 g Kartoffeln&lt;/font&gt;&lt;script src=&quot;https://evil.invalid/x.js&quot;&gt;"
          "&lt;/script&gt;<br>\r\nSalz &amp; Pfeffer<br>",
          "&quot;&gt;&lt;svg onload=alert(3)&gt;<br>",
          "&lt;a href=&quot;javascript:alert(4)&quot;&gt;Rühren&lt;/a&gt; &amp;amp; fertig<br>"})
        EXPECT_TRUE(html.contains(text)) << text;
    // The program's own markup stays: the picture and the sections.
    EXPECT_TRUE(html.contains("<img src= \"temp.jpg\" border=\"0\">"));
    EXPECT_TRUE(html.trimmed().endsWith("</font></body></HTML>"));
}

// A mail of 3 GB (sparse: it takes no room) is refused unread; what is set aside of it is its head
// and why. The kit runs with a file size limit, so a whole copy could not fill the disk either.
TEST_F(ExchangeKit, AHugeMailIsSetAsideAsItsHeadAndTheReason)
{
    // The head is a valid upload mail. Resizing the file to 3 << 30 = 3221225472 bytes pads it
    // with zeros that take no disk space.
    const QByteArray head = uploadMail(uploadOf({sampleRecipe("Riesig")}));
    kit.deliver(QStringLiteral("1.huge"), head);
    QFile mail(kit.maildir() + QStringLiteral("/new/1.huge"));
    const qint64 size = 3ll << 30;
    ASSERT_TRUE(mail.resize(size));

    // The child process runs with a 64 << 20 byte file size limit. SIGXFSZ is ignored, so a write
    // past the limit fails with an error instead of killing the process.
    const ProgramRun receive = runProgram(QStringLiteral(SAFFIN_EXCHANGE_PROGRAM),
                                          {QStringLiteral("receive"), kit.exchange(), kit.maildir()}, {}, [] {
                                              const rlimit files{64 << 20, 64 << 20};
                                              setrlimit(RLIMIT_FSIZE, &files);
                                              std::signal(SIGXFSZ, SIG_IGN);
                                          });
    ASSERT_EQ(receive.exitCode, ExitOk) << receive.err.toStdString();
    const QString reason = QStringLiteral("The message is 3221225472 bytes, more than an upload can be.");
    // The size check alone sets the mail aside, so receive prints only that one line.
    EXPECT_EQ(receive.out, QStringLiteral("1.huge: set aside: ") + reason + QLatin1Char('\n'));
    const ReviewState state = stateOf(kit);
    ASSERT_EQ(state.setAside.size(), 1);
    EXPECT_EQ(state.setAside[0].reason, reason);

    // The kept copy holds the first 64 << 10 = 65536 bytes: the head, then zeros from the padding,
    // then a note with the full size and the reason.
    const QByteArray kept = readWholeFile(kit.file(QStringLiteral("private/set-aside/1.huge")));
    EXPECT_TRUE(kept.startsWith(head));
    EXPECT_EQ(kept.mid(head.size(), (64 << 10) - head.size()), QByteArray((64 << 10) - head.size(), '\0'));
    EXPECT_EQ(
        kept.mid(64 << 10),
        "\n\n[saffin-exchange kept only the first 65536 of the message's 3221225472 bytes; the whole message "
        "stays in the Maildir. Set aside: " +
            reason.toUtf8() + "]\n");
    // The whole message is marked seen where the mail server put it.
    EXPECT_EQ(kit.maildirFiles(QStringLiteral("new")), QStringList());
    // The mail moves whole to cur/ as seen, keeping all 3221225472 bytes.
    EXPECT_EQ(QFileInfo(kit.maildir() + QStringLiteral("/cur/1.huge:2,S")).size(), size);
}

TEST_F(ExchangeKit, AFolderInUseIsRefusedWithExitCode3)
{
    // The held lock lasts for the whole test, so publish finds the folder in use and exits with
    // ExitFolderLocked.
    const FolderLock held(kit.file(QStringLiteral("private/lock")));
    EXPECT_EQ(kit.run(QStringLiteral("publish")), ExitFolderLocked);
    EXPECT_TRUE(kit.err.contains(QStringLiteral("in use"))) << kit.err.toStdString();
}

TEST_F(ExchangeKit, WrongCommandLinesExitWith2AndShowTheUsage)
{
    // Each argument list is a usage error: no command, an unknown command, accept without an id or
    // with a non-numeric one, reject without --why or with a blank reason, an extra argument to
    // pending, publish with --force or an unknown flag, and receive without a Maildir.
    const QList<QStringList> lines{
        {QStringLiteral("saffin-exchange")},
        {QStringLiteral("saffin-exchange"), QStringLiteral("bake"), kit.exchange()},
        {QStringLiteral("saffin-exchange"), QStringLiteral("accept"), kit.exchange()},
        {QStringLiteral("saffin-exchange"), QStringLiteral("accept"), kit.exchange(), QStringLiteral("one")},
        {QStringLiteral("saffin-exchange"), QStringLiteral("reject"), kit.exchange(), QStringLiteral("1")},
        {QStringLiteral("saffin-exchange"), QStringLiteral("reject"), kit.exchange(), QStringLiteral("1"),
         QStringLiteral("--why"), QStringLiteral(" ")},
        {QStringLiteral("saffin-exchange"), QStringLiteral("pending"), kit.exchange(),
         QStringLiteral("extra")},
        {QStringLiteral("saffin-exchange"), QStringLiteral("publish"), kit.exchange(),
         QStringLiteral("--force")},
        {QStringLiteral("saffin-exchange"), QStringLiteral("publish"), kit.exchange(),
         QStringLiteral("--bogus")},
        {QStringLiteral("saffin-exchange"), QStringLiteral("receive"), kit.exchange()},
    };
    for (const QStringList &line : lines) {
        SCOPED_TRACE(line.join(QLatin1Char(' ')).toStdString());
        QString out, err;
        QTextStream o(&out), e(&err);
        // Usage errors write the usage to the error stream and nothing to the output stream.
        EXPECT_EQ(runExchangeCommand(line, o, e), ExitUsage);
        EXPECT_TRUE(err.contains(QStringLiteral("Usage: saffin-exchange")));
        EXPECT_TRUE(out.isEmpty());
    }
    QString out, err;
    QTextStream o(&out), e(&err);
    // --help is no error: it prints the usage to the output stream with ExitOk.
    EXPECT_EQ(runExchangeCommand({QStringLiteral("saffin-exchange"), QStringLiteral("--help")}, o, e),
              ExitOk);
    EXPECT_TRUE(out.startsWith(QStringLiteral("Usage: saffin-exchange")));
}

TEST_F(ExchangeKit, UnknownIdsAndFoldersFailWithExitCode1)
{
    // Id 7 was never received, so accept fails with ExitItemFailed.
    EXPECT_EQ(kit.run(QStringLiteral("accept"), {QStringLiteral("7")}), ExitItemFailed);
    EXPECT_TRUE(kit.err.contains(QStringLiteral("no received recipe 7")));
    QTemporaryDir empty;
    QString out, err;
    QTextStream o(&out), e(&err);
    // An empty folder lacks the exchange layout, so pending refuses it.
    EXPECT_EQ(runExchangeCommand({QStringLiteral("saffin-exchange"), QStringLiteral("pending"), empty.path()},
                                 o, e),
              ExitItemFailed);
    EXPECT_TRUE(err.contains(QStringLiteral("is not an exchange folder")));
    // The same empty folder given as a Maildir is refused by receive.
    EXPECT_EQ(kit.run(QStringLiteral("receive"), {empty.path()}), ExitItemFailed);
    EXPECT_TRUE(kit.err.contains(QStringLiteral("not a Maildir")));
}

TEST_F(ExchangeKit, APublishKilledHalfWayIsFinishedWithTheSameIds)
{
    kit.deliver(QStringLiteral("1.M.host"), uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));
    kit.run(QStringLiteral("receive"), {kit.maildir()});
    kit.run(QStringLiteral("accept"), {QStringLiteral("1")});

    // As a run killed after writing the package, before the catalogue: the id is saved, the files exist.
    ReviewState state = stateOf(kit);
    state.entries[0].packageId = "1";
    state.nextPackageId = 2;
    state.save(kit.file(QStringLiteral("private/review.json")));
    QFile::copy(kit.file(QStringLiteral("private/received/RezList1.dat")),
                kit.file(QStringLiteral("Saffin/Rezepte/RezList1.dat")));

    // Publish finishes with the saved id 1 instead of taking a new one: one six-line entry,
    // nextPackageId still 2, and the entry marked Published.
    ASSERT_EQ(kit.run(QStringLiteral("publish")), ExitOk) << kit.err.toStdString();
    EXPECT_EQ(catalogueLines(kit).mid(0, 2), (QList<QByteArray>{"1", "Bratkartoffeln"}));
    EXPECT_EQ(catalogueLines(kit).size(), 6);
    EXPECT_EQ(stateOf(kit).nextPackageId, 2);
    EXPECT_EQ(stateOf(kit).entries[0].status, ReviewEntry::Published);
}

TEST_F(ExchangeKit, APackageFileWithOtherContentIsNeverOverwritten)
{
    kit.deliver(QStringLiteral("1.M.host"), uploadMail(uploadOf({sampleRecipe("Bratkartoffeln")})));
    kit.run(QStringLiteral("receive"), {kit.maildir()});
    kit.run(QStringLiteral("accept"), {QStringLiteral("1")});
    ReviewState state = stateOf(kit);
    state.entries[0].packageId = "1";
    state.nextPackageId = 2;
    state.save(kit.file(QStringLiteral("private/review.json")));
    // A Rezept1.dat with other content sits where the accepted entry's package would go.
    writeFileAtomically(kit.file(QStringLiteral("Saffin/Rezepte/Rezept1.dat")), "published by someone else");

    // Publish fails instead of overwriting it. The file, the empty catalogue and the Accepted
    // status all stay unchanged.
    EXPECT_EQ(kit.run(QStringLiteral("publish")), ExitItemFailed);
    EXPECT_TRUE(kit.err.contains(QStringLiteral("never rewritten"))) << kit.err.toStdString();
    EXPECT_EQ(readWholeFile(kit.file(QStringLiteral("Saffin/Rezepte/Rezept1.dat"))),
              "published by someone else");
    EXPECT_TRUE(catalogueLines(kit).isEmpty());
    EXPECT_EQ(stateOf(kit).entries[0].status, ReviewEntry::Accepted);
}
