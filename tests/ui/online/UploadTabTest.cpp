/*
 * Drives the upload tab of a program started on a temporary data folder and a local exchange
 * server. Own recipes that the server's catalogue does not already offer under the same author are
 * listed and ticked. The send button writes the ticked ones as an index file and a data file, zips
 * them and mails the archive. The Upload fixture builds the folder, the server and the program in
 * that order and seeds the store. unzip reads the mailed archive back so its contents can be
 * compared with the files left on disk.
 */
#include "ui/online/UploadTab.h"
#include "core/common/LanguageTexts.h"
#include "core/common/TextLines.h"
#include "core/online/HttpClient.h"
#include "core/online/PackageImport.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "tests/ui/online/OnlinePeers.h"
#include "ui/common/AppContext.h"
#include "ui/online/UpdateTab.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Fills size bytes with values counting down from 255 and wrapping every 251: i = 0 gives 255, i =
// 250 gives 5, and i = 251 gives 255 again, so picture data is neither empty nor all zero.
QByteArray pictureBytes(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(255 - i % 251);
    return bytes;
}

// Members are initialised in declaration order, so dir and server exist before t is built from
// their paths, and t is destroyed before them.
struct Upload {
    TempDataDir dir;
    ExchangeServer server;
    TestProgram t;

    // Tests that check the mail pass a mail sink's port or a free port; the others take the
    // default.
    explicit Upload(int smtpPort = 9) : t(exchangePlatform(dir.path(), server.root(), smtpPort)) {}
    UploadTab &tab() { return *t.find<UploadTab>("TntTabSheet3"); }
    QListWidget &list() { return *t.find<QListWidget>("TntCheckListBox2"); }
    RecipeStore &store() { return t.program().context().store; }
    // Adds a recipe to the program's store with fixed dimension, categories and language, and
    // texts derived from its name; the preparation holds a CRLF so multi-line text is exercised. A
    // non-empty picture is first written to temp2.jpg and handed over from that file. own = false
    // stores a recipe that the upload list must leave out.
    void addOwn(const QByteArray &name, const QByteArray &author, const QByteArray &picture = {},
                bool own = true)
    {
        if (!picture.isEmpty())
            dir.write("temp2.jpg", picture);
        NewRecipe r;
        r.name = name;
        r.author = author;
        r.dimension = "3";
        r.categories = "010000";
        r.language = "German";
        r.ingredients = "ingredients of " + name;
        r.preparation = "preparation of " + name + "\r\nsecond line";
        r.picture = picture.isEmpty() ? PictureFrom::Nothing : PictureFrom::HandOverFile;
        r.own = own;
        store().addRecipe(r);
    }
    // Returns the row texts in display order, which is what the tests compare.
    QStringList items()
    {
        QStringList texts;
        for (int i = 0; i < list().count(); ++i)
            texts.append(list().item(i)->text());
        return texts;
    }
};

// Reads every entry of an in-memory zip archive into a map keyed by entry name, so the keys come
// out sorted. An archive that cannot be opened yields an empty map.
QMap<QString, QByteArray> unzip(const QByteArray &archive)
{
    QMap<QString, QByteArray> files;
    zip_error_t error;
    zip_error_init(&error);
    // With the free flag 0, libzip does not free the buffer, so archive must outlive the source.
    zip_source_t *source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        // When opening fails, the source still belongs to the caller and is freed here; on success
        // zip_close releases it.
        if (source)
            zip_source_free(source);
        zip_error_fini(&error);
        return files;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        // Each entry is read in one call, sized by the uncompressed size that zip_stat_index
        // reports.
        QByteArray bytes(qsizetype(stat.size), '\0');
        zip_file_t *file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        files.insert(QString::fromUtf8(stat.name), bytes);
    }
    zip_close(zip);
    zip_error_fini(&error);
    return files;
}

} // namespace

// Five recipes are added against a catalogue of two. Borscht by Olga matches a catalogue entry on
// both name and author, and Imported is not own, so three remain, listed alphabetically and all
// ticked.
TEST(UploadTab, ListsOwnRecipesTheServerDoesNotOfferUnderTheSameAuthor)
{
    Upload u;
    u.server.put(QStringLiteral("Saffin/Rezepte.txt"),
                 catalogueText({{"1", "Borscht", "Olga", "3", "01", "German"},
                                {"2", "Knoedel", "Else", "3", "01", "German"}}));
    u.addOwn("Borscht", "Olga"); // offered under the same author: left out
    u.addOwn("Knoedel", "Hans"); // same name, another author: listed
    u.addOwn("Zwiebelkuchen", "Hans");
    u.addOwn("Apfelmus", "Hans");
    u.addOwn("Imported", "Hans", {}, false);
    // This button fetches the catalogue and fills the list; no message means the fetch went
    // through.
    u.t.find<QToolButton>("TntToolButton20")->click();
    EXPECT_TRUE(u.t.messages.isEmpty()) << u.t.messages.join('\n').toStdString();
    EXPECT_EQ(u.items(), (QStringList{"Apfelmus", "Knoedel", "Zwiebelkuchen"}));
    for (int i = 0; i < u.list().count(); ++i)
        EXPECT_EQ(u.list().item(i)->checkState(), Qt::Checked);
    // The catalogue list is the one the update tab filters.
    EXPECT_EQ(u.t.find<UpdateTab>("TntTabSheet7")->catalogueList().entryCount(), 2);

    // Unticking and ticking apply to every row, as the checks on the first and the last of the
    // three rows show.
    u.tab().untickAll();
    EXPECT_EQ(u.list().item(0)->checkState(), Qt::Unchecked);
    u.tab().tickAll();
    EXPECT_EQ(u.list().item(2)->checkState(), Qt::Checked);

    // A double click shows the recipe on the "Rezepte" tab.
    u.list().setCurrentRow(1);
    // Row 1 is Knoedel; opening it switches the main page control to page 0.
    u.tab().openCurrentRecipe();
    EXPECT_EQ(u.t.main().pageControl()->currentIndex(), 0);
}

// Four recipes are listed and one is deleted before sending, so three records are exported. The
// export is imported into a fresh store and compared field by field, and the mailed zip must hold
// the same two files.
TEST(UploadTab, ExportReadsBackAsPackageAndIsMailedZipped)
{
    MailSink sink;
    Upload u(sink.port());
    u.server.put(QStringLiteral("Saffin/Rezepte.txt"), "");
    u.addOwn("Sauerbraten", "Hans", pictureBytes(700));
    u.addOwn("Apfelmus", "Hans");
    u.addOwn("Gulasch", "Hans", pictureBytes(256));
    u.addOwn("Weg", "Hans");
    u.tab().listUnofferedRecipes();
    ASSERT_EQ(u.items(), (QStringList{"Apfelmus", "Gulasch", "Sauerbraten", "Weg"}));
    u.store().deleteRecipe("Weg"); // left the store after the listing: skipped
    u.t.find<QToolButton>("TB76")->click();

    const LanguageTexts &texts = u.t.program().context().texts;
    // A successful send shows only that one text and removes the temporary Upload.zip.
    EXPECT_EQ(u.t.messages, QStringList{texts.text(119)});
    EXPECT_FALSE(u.dir.exists("Upload.zip"));

    const QByteArray index = u.dir.read("RezList.new");
    const QByteArray data = u.dir.read("Rezepte.new");
    // The index holds 18 lines per record for three records, each line ending in CRLF. Apfelmus
    // comes first, as in the alphabetical list. The checks at offsets 18 and 36 look at the same
    // two lines of the next two records.
    const QList<QByteArray> lines = splitLines(index);
    ASSERT_EQ(lines.size(), 3 * 18);
    EXPECT_TRUE(index.endsWith("\r\n"));
    EXPECT_EQ(lines[0], "Apfelmus");
    EXPECT_EQ(lines[5], "False");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[11], "-1");
    EXPECT_EQ(lines[12], "-1");
    EXPECT_EQ(lines[13], "-1");
    EXPECT_EQ(lines[14], "-1");
    EXPECT_EQ(lines[15], "-1");
    EXPECT_EQ(lines[16], "False");
    EXPECT_EQ(lines[17], "False");
    EXPECT_EQ(lines[18 + 12], "1");
    EXPECT_EQ(lines[18 + 13], "0");
    EXPECT_EQ(lines[36 + 12], "2");
    EXPECT_EQ(lines[36 + 13], "188");

    // Read back as a package into a fresh store.
    u.server.put(QStringLiteral("Saffin/Rezepte/RezListnew.dat"), index);
    u.server.put(QStringLiteral("Saffin/Rezepte/Rezeptnew.dat"), data);
    TempDataDir fresh(false);
    RecipeStore store(fresh.path());
    store.openData();
    HttpClient http;
    PackageImporter(http, store, fresh.path())
        .ImportPackage(u.server.root() + QStringLiteral("Saffin/Rezepte/"), "new");
    ASSERT_EQ(store.recordCount(), 3);
    // Records are matched by name, so their imported order does not matter; pictures must also
    // come back byte for byte.
    for (int r = 0; r < 3; ++r) {
        const QByteArray name = store.line(r, FieldName).toByteArray();
        const auto original = u.store().findFirst(name);
        ASSERT_TRUE(original) << name.toStdString();
        for (int field : {FieldAuthor, FieldDimension, FieldCategories, FieldLanguage})
            EXPECT_EQ(store.line(r, field), u.store().line(*original, field));
        EXPECT_EQ(store.preparationOf(r), u.store().preparationOf(*original));
        EXPECT_EQ(store.ingredientsOf(r), u.store().ingredientsOf(*original));
        EXPECT_EQ(store.pictureOf(r), u.store().pictureOf(*original));
    }

    // The mail.
    ASSERT_EQ(sink.mailCount(), 1);
    const QJsonObject mail = sink.mail(1);
    const QByteArray zip = sink.attachment(1, QStringLiteral("Upload.zip"));
    // Both the subject and the body carry the archive's byte count.
    const QString size = QString::number(zip.size());
    EXPECT_EQ(mail.value("subject").toString(), QStringLiteral("Dizevadi.dat, Filesize: ") + size);
    EXPECT_EQ(mail.value("body").toString(), QStringLiteral("Version: 1.1\r\nFilesize: ") + size);
    EXPECT_EQ(mail.value("from").toString(), QStringLiteral("upload@saffin.invalid"));
    EXPECT_EQ(mail.value("to").toArray().first().toString(), QStringLiteral("recipes@saffin.invalid"));
    const QMap<QString, QByteArray> files = unzip(zip);
    // The keys are sorted, so this also proves the archive holds nothing else.
    EXPECT_EQ(files.keys(), (QStringList{"RezList.new", "Rezepte.new"}));
    EXPECT_EQ(files.value("RezList.new"), index);
    EXPECT_EQ(files.value("Rezepte.new"), data);
}

// Nothing listens on a free port, so the mail cannot be sent. Upload.zip stays in the data folder,
// and the single message names the mail failure instead of the success text.
TEST(UploadTab, FailedSendKeepsTheArchiveAndSaysNothingOfSuccess)
{
    Upload u(freePort());
    u.server.put(QStringLiteral("Saffin/Rezepte.txt"), "");
    u.addOwn("Apfelmus", "Hans");
    u.tab().listUnofferedRecipes();
    u.t.find<QToolButton>("TB76")->click();
    EXPECT_TRUE(u.dir.exists("Upload.zip"));
    ASSERT_EQ(u.t.messages.size(), 1);
    EXPECT_TRUE(u.t.messages[0].contains(QStringLiteral("mail"))) << u.t.messages[0].toStdString();
    EXPECT_NE(u.t.messages[0], u.t.program().context().texts.text(119));
}

// With every row unticked, the send still runs. The data file is overwritten empty, the index from
// an earlier export is left as it was, and one mail and one message still go out.
TEST(UploadTab, NothingCheckedWritesAnEmptyDataFileAndKeepsTheOldIndex)
{
    MailSink sink;
    Upload u(sink.port());
    u.server.put(QStringLiteral("Saffin/Rezepte.txt"), "");
    u.dir.write("RezList.new", "from an earlier export\r\n");
    u.dir.write("Rezepte.new", "old data");
    u.addOwn("Apfelmus", "Hans");
    u.tab().listUnofferedRecipes();
    u.tab().untickAll();
    u.tab().sendTickedRecipes();
    EXPECT_EQ(u.dir.read("Rezepte.new"), QByteArray());
    EXPECT_EQ(u.dir.read("RezList.new"), "from an earlier export\r\n");
    EXPECT_EQ(sink.mailCount(), 1);
    EXPECT_EQ(u.t.messages.size(), 1);
}
