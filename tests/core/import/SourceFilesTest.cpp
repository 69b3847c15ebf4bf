/*
 * Builds small trees of recipe files in temporary folders and checks what readImportPath and
 * readImportSource make of them. Each readable file adds recipes to one ImportBatch, and an
 * unknown or broken file inside a folder only adds an entry to its problems. A single path given
 * directly is refused with an Error instead. The helper put writes files at nested paths, and
 * named finds a recipe of a batch by title. The last test shares one ImportBudget across calls, so
 * the order of the reads decides which call crosses the bound.
 */
#include "core/import/SourceFiles.h"
#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/import/ImportSource.h"
#include "tests/support/InterchangeSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Makes the parent folders first, so that the nested paths the tests use can be written in one
// call.
void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeFileAtomically(path, bytes);
}

// Returns a pointer into batch.recipes, valid only while batch lives, or nullptr when no recipe
// has that title; the tests dereference it directly, so each title they pass must be present.
const ImportedRecipe *named(const ImportBatch &batch, const QString &name)
{
    for (const ImportedRecipe &recipe : batch.recipes)
        if (recipe.name == name)
            return &recipe;
    return nullptr;
}

// A file whose name is not UTF-8 (written on a system in Latin-1) is read by the name it has, and told
// by that name with the bytes it cannot show replaced.
TEST(SourceFiles, AFileNamedInAnotherEncodingIsReadByItsOwnName)
{
    QTemporaryDir dir;
    // The folder path is kept as bytes in the local file name encoding, so that the name below can
    // carry a byte that is not valid UTF-8.
    const QByteArray folder = QFile::encodeName(dir.path()) + "/Rezepte";
    QDir().mkpath(QFile::decodeName(folder));
    const QByteArray latin1Name = folder + "/Zwiebelkuchen-Gro\xdfmutter.mmf";
    // fopen is given the name as raw bytes, so the file on disk carries exactly those bytes.
    FILE *raw = fopen(latin1Name.constData(), "wb");
    ASSERT_NE(raw, nullptr);
    const QByteArray recipe =
        "MMMMM----- Recipe via Meal-Master (tm) v8.05\r\n      Title: Zwiebelkuchen\r\n\r\n"
        "    500 g  Zwiebeln\r\n\r\n  Zwiebeln und Speck in der Pfanne anbraten.\r\nMMMMM\r\n";
    fwrite(recipe.constData(), 1, size_t(recipe.size()), raw);
    fclose(raw);
    const ImportBatch batch = readImportPath(QFile::decodeName(folder));
    ASSERT_EQ(batch.recipes.size(), 1) << batch.problems.join('\n').toStdString();
    EXPECT_EQ(batch.recipes[0].name, QStringLiteral("Zwiebelkuchen"));
    // The byte that cannot be decoded shows as U+FFFD in the source text, yet the file was still
    // opened and its recipe read.
    EXPECT_TRUE(batch.recipes[0].source.endsWith(QStringLiteral("Zwiebelkuchen-Gro\uFFFDmutter.mmf")))
        << batch.recipes[0].source.toStdString();
    EXPECT_TRUE(batch.problems.isEmpty()) << batch.problems.join('\n').toStdString();
}

TEST(SourceFiles, MixedFolderRecursively)
{
    QTemporaryDir dir;
    const QString root = dir.path() + QLatin1Char('/');
    // Pictures of different sizes have different bytes, so each comparison below shows which file
    // a recipe took.
    const QByteArray strudelPicture = jpegPicture(64, 48), pancakePicture = jpegPicture(20, 20);
    put(root + QStringLiteral("pages/chili.html"), fixture(QStringLiteral("types-list.html")));
    put(root + QStringLiteral("pages/old/mm.MMF"), fixture(QStringLiteral("mmmmm.mmf")));
    put(root + QStringLiteral("cook/pancakes.cook"), fixture(QStringLiteral("pancakes.cook")));
    // A picture with the same base name as the .cook file is expected to be attached to that
    // recipe.
    put(root + QStringLiteral("cook/pancakes.jpg"), pancakePicture);
    put(root + QStringLiteral("manager/strudel/recipe.json"),
        R"({"@context":"https://schema.org","@type":"Recipe","name":"Strudel","recipeIngredient":["Äpfel"]})");
    // Two pictures lie beside this recipe.json, and the check below expects the one in full.jpg,
    // not thumb.jpg.
    put(root + QStringLiteral("manager/strudel/full.jpg"), strudelPicture);
    put(root + QStringLiteral("manager/strudel/thumb.jpg"), jpegPicture(8, 8));
    // One file with an @graph of two recipes yields both; the first names a picture file that is
    // not there.
    put(root + QStringLiteral("manager/tarte/recipe.json"),
        R"({"@graph":[{"@type":"Recipe","name":"Tarte","image":"photo.png"},{"@type":"Recipe","name":"Tarte 2"}]})");
    // Of these three files, notes.txt and broken.json each add a problem and picture.png adds
    // none.
    put(root + QStringLiteral("notes.txt"), "shopping: milk");
    put(root + QStringLiteral("broken.json"), "{\"@type\": \"Recipe\", ");
    put(root + QStringLiteral("picture.png"), "not read");

    const ImportBatch batch = readImportPath(dir.path());
    QStringList names;
    for (const ImportedRecipe &recipe : batch.recipes)
        names.append(recipe.name);
    // Sorted, because the order in which the folders are walked is not checked: the page gives 1
    // name, the upper-case .MMF file 2, the .cook and strudel files 1 each and the tarte file 2,
    // making 7.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("Fluffy Pancakes"), QStringLiteral("Grandma's Apple Pie"),
                           QStringLiteral("Käsespätzle"), QStringLiteral("Strudel"), QStringLiteral("Tarte"),
                           QStringLiteral("Tarte 2"), QStringLiteral("Weeknight Chili")}));
    EXPECT_EQ(named(batch, QStringLiteral("Strudel"))->pictureBytes, strudelPicture);
    EXPECT_EQ(named(batch, QStringLiteral("Fluffy Pancakes"))->pictureBytes, pancakePicture);
    EXPECT_TRUE(named(batch, QStringLiteral("Tarte"))->pictureBytes.isEmpty()); // its photo.png is missing
    EXPECT_TRUE(named(batch, QStringLiteral("Tarte"))->pictureAddress.isEmpty());
    EXPECT_EQ(named(batch, QStringLiteral("Weeknight Chili"))->pictureAddress,
              QStringLiteral("https://cdn.example/chili-16x9.jpg"));
    EXPECT_EQ(batch.problems.size(), 2)
        << batch.problems.join(QLatin1Char('\n')).toStdString(); // notes.txt, broken.json
}

TEST(SourceFiles, SingleFilesAndRefusals)
{
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.mmf"));
    put(big, QByteArray(2000, 'x'));
    // big.mmf is 2000 bytes against a limit of 1000, so the read is refused as a whole.
    EXPECT_THROW(readImportPath(big, 1000), Error);
    EXPECT_THROW(readImportPath(dir.filePath(QStringLiteral("missing.html"))), Error);
    const QString unknown = dir.filePath(QStringLiteral("recipe.docx"));
    put(unknown, "x");
    // An unknown file given on its own throws, whereas notes.txt inside a folder above only became
    // a problem.
    EXPECT_THROW(readImportPath(unknown), Error);
    EXPECT_EQ(readImportPath(fixturePath(QStringLiteral("microdata.html"))).recipes.size(), 1);
    // The extension matches regardless of case; the archives in the last test use the lower-case
    // form.
    EXPECT_TRUE(isImportableFile(QStringLiteral("a/b/Export.PaprikaRecipes")));
    EXPECT_FALSE(isImportableFile(QStringLiteral("a/b/photo.jpg")));
}

// An archive of entries that each unpack to 1 MB, every one within the limit of 2 MB: what a source
// and an import bring in is bounded as a whole, and past that nothing of it comes back.
TEST(SourceFiles, WhatASourceAndAnImportBringInIsBoundedWhole)
{
    // Each entry is a small gzip stream whose JSON unpacks to just over 1 MiB: 1 << 20 bytes of
    // 'a' plus the wrapper.
    const QByteArray entry = gzipped(R"({"name":"Bombe","notes":")" + QByteArray(1 << 20, 'a') + "\"}");
    QList<QPair<QString, QByteArray>> entries;
    for (int i = 0; i < 6; ++i)
        entries.append({QStringLiteral("b%1.paprikarecipe").arg(i), entry});
    QTemporaryDir dir;
    // Folder one holds all six entries in one archive, and folder two splits them three and three
    // over two archives, so each folder brings in about 6 MiB.
    put(dir.filePath(QStringLiteral("one/export.paprikarecipes")), zipArchive(entries));
    put(dir.filePath(QStringLiteral("two/a.paprikarecipes")), zipArchive(entries.mid(0, 3)));
    put(dir.filePath(QStringLiteral("two/b.paprikarecipes")), zipArchive(entries.mid(3)));
    // 2 MiB is the limit for one file or entry, which each entry of about 1 MiB passes; with no
    // budget all six recipes come in.
    const qint64 limit = 2 << 20;

    EXPECT_EQ(readImportPath(dir.filePath(QStringLiteral("one")), limit).recipes.size(), 6);
    for (const char *folder : {"one", "two"}) {
        SCOPED_TRACE(folder);
        const QString path = dir.filePath(QLatin1String(folder));
        // A 5 MiB bound: about 6 MiB passes it, whether from one archive or two, and the error
        // names the path and the bound in MB.
        ImportBudget budget(5 << 20, path);
        try {
            readImportPath(path, limit, &budget);
            FAIL() << "read past the bound";
        } catch (const ImportTooLargeError &error) {
            EXPECT_EQ(
                error.text(),
                path + QStringLiteral(" brings in more than 5 MB, its files and unpacked entries together."));
        }
    }

    // One import of both folders: the second passes the bound of the whole.
    ImportBudget whole(10 << 20, QString());
    // The shared 10 MiB budget counts across calls: folder one uses about 6 MiB, so folder two's
    // further 6 MiB takes the total past 10, and the budget stays marked as exceeded.
    EXPECT_EQ(readImportSource(dir.filePath(QStringLiteral("one")), {}, limit, &whole).recipes.size(), 6);
    EXPECT_FALSE(whole.exceeded());
    EXPECT_THROW(readImportSource(dir.filePath(QStringLiteral("two")), {}, limit, &whole),
                 ImportTooLargeError);
    EXPECT_TRUE(whole.exceeded());
}

} // namespace
