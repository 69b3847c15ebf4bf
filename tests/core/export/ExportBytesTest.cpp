// The exports' bytes, pinned: a faster way to write them must write exactly the same files.
#include "core/common/FileIO.h"
#include "core/common/LanguageTexts.h"
#include "core/export/Cookbook.h"
#include "core/export/RecipeFolders.h"
#include "core/store/RecipeStore.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

// Bytes no picture decoder would take: they must come out as they went in.
QByteArray pictureBytes(int size, int seed)
{
    // Qt::Uninitialized skips filling because the loop writes every byte. The seed enters the
    // formula, so pictures made with different seeds differ.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed * 7 + (i >> 5)) & 0xff);
    return bytes;
}

// One recipe as raw UTF-8 literals; a pictureSize of 0 means the recipe has no picture.
struct PinnedRecipe {
    const char *name, *author, *dimension, *categories, *language, *ingredients, *preparation;
    int pictureSize;
};

// Names that need making safe or unique, several languages and layouts, given and missing facts.
const PinnedRecipe kRecipes[] = {
    {"Käsespätzle", "Jörg Müller", "1", "100100", "German",
     "Für 4 Personen\r\n400 g Mehl\r\n4 Eier\r\n\r\nBelag:\r\n200 g Bergkäse, gerieben\r\n2 Zwiebeln",
     "Mehl und Eier zu einem zähen Teig schlagen.\r\nDen Teig ins Wasser schaben.\r\n\r\n"
     "Zubereitung: 40 Min.\r\nPro Portion: 610 kcal, Fett 24 g, Eiweiß 28 g\r\n"
     "Quelle: https://kochbuch.example/spaetzle",
     3000},
    {"käsespätzle", "Zoë Ødegård", "1", "000001", "German", "1 Prise Salz\r\n3 Tassen Mondstaub",
     "Umrühren.\r\nDieser Schritt\r\nsteht auf zwei Zeilen.", 0},
    {"KÄSESPÄTZLE", "", "2", "01", "English", "", "", 257},
    {"CON", "İsmail Çelik", "3", "0010", "English", "2 Tassen Sternenstaub",
     "Serves 2\r\nTotal: 1 hr 5 min\r\nMix.", 0},
    {"a/b\\c:d*e?f\"g<h>i|j. ", "Łukasz Wróbel", "4", "1", "German", "1 Löffel Glück", "Rühren.", 1024},
    {"Ein sehr langer Name für ein Gericht, das eigentlich nur aus Kartoffeln, Quark und ganz viel Geduld "
     "besteht 🥔",
     "Hélène Dubois", "5", "0000000001", "French", "1 Pincée d'espoir",
     "Cuire.\r\n\r\nNotes:\r\nBon appétit.", 0},
    {"Char siu", "Søren Kjær", "6", "10", "English", "For the glaze:\r\n2 spoons of moonlight",
     "Smoky and sweet.\r\n\r\nServes 3\r\nTotal: 40 min\r\n\r\nMarinate the meat:\r\nMix the sauce.\r\n"
     "Coat the pork.\r\n\r\nRoast:\r\nRoast 35 minutes.\r\n\r\nNotes:\r\nSee note 1.\r\n\r\n"
     "Source: https://pork.example/char-siu",
     20000},
    {"Şakşuka <scharf> & \"würzig\"", "Ayşe Yılmaz", "1", "000000", "Turkish", "1 avuç sabır",
     "Pişirin.\r\nNutrition: 200 kcal, Fat 5 g", 0},
};

// A store in a temporary folder holding every pinned recipe in table order. It is readied with
// index, data and deleted names before the first recipe is added.
class PinnedStore {
public:
    // store is built from dir's path, which works only because dir is declared before store.
    PinnedStore() : store(dir.path() + QLatin1Char('/'))
    {
        store.loadIndex();
        store.openData();
        store.loadDeletedNames();
        int seed = 0;
        for (const PinnedRecipe &recipe : kRecipes) {
            const bool hasPicture = recipe.pictureSize > 0;
            // A picture enters through temp2.jpg in the store's folder with
            // PictureFrom::HandOverFile. Each picture gets the next seed, so no two are alike.
            if (hasPicture)
                writeFileAtomically(dir.filePath(QStringLiteral("temp2.jpg")),
                                    pictureBytes(recipe.pictureSize, ++seed));
            store.addRecipe(NewRecipe{recipe.ingredients, recipe.preparation, recipe.name, recipe.author,
                                      recipe.dimension, recipe.categories, recipe.language,
                                      hasPicture ? PictureFrom::HandOverFile : PictureFrom::Nothing, true});
        }
    }

    QTemporaryDir dir;
    RecipeStore store;
};

// Every file below the folder, by its path from there, with its bytes, in one hash.
std::string treeHash(const QString &folder)
{
    QStringList files;
    // Hidden files count too. Each path is kept relative to the folder, so the hash does not
    // depend on where the temporary folder lies.
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files.append(it.next().mid(folder.size()));
    // Sorted because the iterator's order is not fixed and the hash must be the same on every run.
    files.sort();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &file : files) {
        // A zero byte after each name and each content keeps the boundaries apart, so moving bytes
        // from one file into the next changes the hash.
        hash.addData(file.toUtf8() + '\0');
        hash.addData(readWholeFile(folder + file) + '\0');
    }
    return hash.result().toHex().toStdString();
}

// Exports every record into a fresh folder and compares the hash of the whole tree with the pinned
// one. Any change to folder names, file names or bytes shows up here.
TEST(ExportBytes, RecipeFoldersAreWrittenByteForByteAsPinned)
{
    PinnedStore source;
    QTemporaryDir out;
    exportRecipeFolders(source.store, recordsToExport(source.store, {}),
                        out.filePath(QStringLiteral("Export")));
    // The trailing slash is part of the prefix that treeHash cuts off, so relative paths start
    // without a separator.
    EXPECT_EQ(treeHash(out.filePath(QStringLiteral("Export/"))),
              "fcf6a548560ee528b711e0f781d5379399808ced69a8a6d433aeea5b7c8eead2");
}

// The page and its picture folder both sit in out, so hashing out covers them together.
TEST(ExportBytes, CookbookPageAndPicturesAreWrittenByteForByteAsPinned)
{
    PinnedStore source;
    QTemporaryDir out;
    const LanguageTexts texts;
    const CookbookStyle style{
        {QStringLiteral("Arial"), QStringLiteral("3")}, texts, cookbookWords(Language::German)};
    exportCookbookHtml(source.store, recordsToExport(source.store, {}),
                       out.filePath(QStringLiteral("Buch.html")), style);
    EXPECT_EQ(treeHash(out.path() + QLatin1Char('/')),
              "b4a2d834075b54627763a3734939220d5ca3fc8992afb1401eeb04fa5818eb0a");
}

} // namespace
