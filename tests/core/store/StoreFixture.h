/*
 * Helpers for store tests: a temporary data folder with a RecipeStore opened the way start-up
 * opens it, a sample recipe, the exact index bytes expected for a recipe's record, and language
 * texts whose lines are numbered. A test can add sampleRecipe through the store and then compare
 * the store's index bytes with recordBytes of the same recipe. For that, it needs the offset where
 * the recipe's text begins in the data file and the picture size.
 */
#pragma once

#include "core/common/LanguageTexts.h"
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"

#include <QByteArray>
#include <QList>
#include <memory>

// A data folder and a store loaded from it the way start-up does.
struct StoreFolder {
    TempDataDir dir{false};
    std::unique_ptr<RecipeStore> store;

    // Each call builds a new store from the folder's current files and drops the previous one. The
    // four loads run in the same order as openStore in the full-disk test.
    RecipeStore &open()
    {
        store = std::make_unique<RecipeStore>(dir.path());
        store->openData();
        store->loadIndex();
        store->loadDeletedNames();
        store->loadRecycleBin();
        return *store;
    }
    // Reads the whole file through dir and returns its byte count.
    qint64 size(const QString &name) const { return dir.read(name).size(); }
};

inline NewRecipe sampleRecipe(const QByteArray &name, const QByteArray &author = "Anna")
{
    NewRecipe r;
    r.name = name;
    r.author = author;
    // The CR LF counts toward the stored size: 11 + 2 + 6 = 19 bytes.
    r.ingredients = "200 g flour\r\n2 eggs";
    // The text contains the name, so its length differs per recipe. For "Suppe" it is "Mix
    // Suppe.\r\nBake.", which is 17 bytes.
    r.preparation = "Mix " + name + ".\r\nBake.";
    r.dimension = "4";
    r.categories = "010000000000000000001";
    r.language = "English";
    r.own = true;
    return r;
}

// The 18 lines a record of this recipe carries in the index, CR LF after each.
inline QByteArray recordBytes(const NewRecipe &r, qint64 offset, qint64 pictureBytes)
{
    // The preparation starts at offset, the ingredients follow it directly, and the picture
    // follows them. For "Suppe" at offset 0: ing = 17 and pic = 17 + 19 = 36.
    const qint64 ing = offset + r.preparation.size();
    const qint64 pic = ing + r.ingredients.size();
    // A negative pictureBytes means no picture, and all three picture fields become "-1".
    // Otherwise the size is split into two fields: 1000 bytes give 3 and 232.
    const bool p = pictureBytes >= 0;
    const QList<QByteArray> lines = {r.name,
                                     r.author,
                                     r.dimension,
                                     r.categories,
                                     r.language,
                                     r.own ? "True" : "False",
                                     "",
                                     QByteArray::number(offset),
                                     QByteArray::number(r.preparation.size()),
                                     QByteArray::number(ing),
                                     QByteArray::number(r.ingredients.size()),
                                     p ? QByteArray::number(pic) : "-1",
                                     p ? QByteArray::number(pictureBytes / 256) : "-1",
                                     p ? QByteArray::number(pictureBytes % 256) : "-1",
                                     "-1",
                                     "-1",
                                     "False",
                                     "False"};
    QByteArray out;
    for (const QByteArray &line : lines)
        out += line + "\r\n";
    return out;
}

// Language texts whose line i reads "t<i>", from a file in the folder.
inline LanguageTexts numberedTexts(const TempDataDir &dir)
{
    QByteArray file;
    for (int i = 0; i < LanguageTexts::kCount; ++i)
        file += "t" + QByteArray::number(i) + "\r\n";
    // The file starts with a UTF-8 byte order mark, then has kCount numbered lines.
    dir.write("Numbered.txt", "\xEF\xBB\xBF" + file);
    LanguageTexts texts;
    texts.load(dir.file("Numbered.txt"));
    return texts;
}
