#pragma once

#include "core/common/Error.h"
#include "core/store/RecipeDataFile.h"
#include "core/store/RecipeRecord.h"
#include "core/store/StoreListeners.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// Where AddRecipe finds a recipe's picture: nowhere, or in the one hand-over file of the data folder
// (pictureHandOverFile, PictureHandOver.h) that the caller has written.
enum class PictureFrom { Nothing, HandOverFile };

// What AddRecipe takes. Texts are bytes (UTF-8 for name, author and the two texts).
struct NewRecipe {
    QByteArray ingredients, preparation, name, author, dimension, categories, language;
    PictureFrom picture = PictureFrom::Nothing;
    bool own = false;
};

// What ReadRecipe hands back.
struct StoredRecipe {
    QByteArray preparation, ingredients;
    bool hasPicture = false;
    QByteArray name, author, dimension, categories, language;
};

// Whether a deleted record goes into the recycle bin ("RezList.bin"), from where it can be restored.
enum class KeepInBin { No, Yes };

// The recipe store: "RezList.dat" (index), "Rezepte.dat" (data, appended to), "DelRez.dat".
// Lookups by name compare bytes and act on the first record of that name.
class RecipeStore {
public:
    explicit RecipeStore(const QString &dataDir); // dataDir ends with '/'
    ~RecipeStore();
    RecipeStore(const RecipeStore &) = delete;
    RecipeStore &operator=(const RecipeStore &) = delete;

    // The store's steps of LoadStore, in the order the caller runs them.
    void loadIndex();        // "RezList.dat"; a damaged file keeps its complete records (see damageReport)
    void openData();         // "Rezepte.dat", created when missing, held with an exclusive lock
    void loadDeletedNames(); // "DelRez.dat"
    void loadRecycleBin();   // "RezList.bin"; entries deleted more than 30 days ago leave it

    // Non-empty after loadIndex met a damaged "RezList.dat": what was kept and where the copy is.
    QString damageReport() const;

    const QString &dataDir() const;

    // Records in index order.
    int recordCount() const;
    QByteArrayView line(int record, int field) const;
    // The record's lines with their breaks, as the index holds them; the bytes stay put while loaded.
    // recordLinesOf splits them into the lines line() gives.
    QByteArrayView recordBytes(int record) const;
    qint32 numberField(int record, int field) const; // throws Error naming the recipe when not a number
    std::optional<int> findFirst(QByteArrayView name) const;
    bool hasDimension(int record, QByteArrayView dimension) const; // the Dimension line is exactly this
    bool isOwn(int record) const;                                  // the Own line is exactly "True"
    // Cannot be read and the user was told so at start-up: found damaged at load, or the data file
    // could not be opened.
    bool namedInDamageReport(int record) const;
    // The Categories line as bits (bit i for character i being '1'); nullopt beyond 32 characters.
    std::optional<quint32> categoryBits(int record) const;
    void prefetchLine(int record, int field) const; // a hint before reading many lines in a row

    bool isNameFree(QByteArrayView name) const;
    // Each change below writes all of its files or, failing, none. New texts and pictures go to the
    // data file's end, past every piece a record points at.
    // The picture comes from where recipe.picture says.
    void addRecipe(const NewRecipe &recipe);
    // The editor's save: adds the recipe and takes the first record of its name, if any, out in the
    // same change, its name listed in "DelRez.dat" as a delete would list it.
    void replaceRecipe(const NewRecipe &recipe);
    std::optional<QByteArray> readIngredients(QByteArrayView name) const;
    std::optional<QByteArray> readAuthor(QByteArrayView name) const;
    // Leaves the picture in pictureHandOverFile (PictureHandOver.h) and deletes "temp.jpg".
    std::optional<StoredRecipe> readRecipe(QByteArrayView name);
    // False when no record has the name. A replaced recipe (editor save) does not go into the bin.
    bool deleteRecipe(QByteArrayView name, KeepInBin keep = KeepInBin::No);

    // The recycle bin: the most recently deleted record goes back to the end of the index, byte for
    // byte, and the last line of its name leaves "DelRez.dat". Returns its name; nullopt when the bin
    // is empty. Throws Error, changing nothing, when the bin could not be read or the record's pieces
    // lie outside the data file.
    [[nodiscard]] std::optional<QByteArray> restoreLastDeleted();
    int binSize() const;

    // Pieces of a record's data.
    QByteArray preparationOf(int record) const;
    QByteArray ingredientsOf(int record) const;
    std::optional<QByteArray> pictureOf(int record) const; // nullopt without picture

    // "DelRez.dat".
    const QList<QByteArray> &deletedNames() const;
    bool isDeleted(QByteArrayView name) const; // ignores letter case
    void clearDeletedNames();

    // Called after every change of the index, in the order of registration.
    int addChangeListener(std::function<void(const StoreChange &)> listener);
    void removeChangeListener(int id);
    // Counts the changes of the index: what was worked out from the records at one count still holds.
    quint64 revision() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
