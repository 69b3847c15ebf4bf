#pragma once

#include "core/import/CategoryMatcher.h"
#include "core/import/ImportedRecipe.h"
#include "core/store/RecipeStore.h"

#include <functional>

// Fetches a picture of a recipe by its address (the caller's web client, which may decide by the
// recipe's source and where its page came from); throws Error with the reason.
using PictureFetcher = std::function<QByteArray(const QString &address, const ImportedRecipe &recipe)>;

// The most addresses of one recipe's picture that are tried, one after the other.
inline constexpr int kMostPicturesTried = 4;

// What turning imported recipes into stored ones needs from the program.
struct ImportContext {
    const CategoryMatcher &categories;
    QString interfaceLanguage;   // a language file's name, for recipes that declare no known language
    PictureFetcher fetchPicture; // may be empty: pictures given by address are then left out
};

// A recipe ready for the store: everything decided, the picture fetched and scaled.
struct PreparedRecipe {
    NewRecipe recipe;     // its picture is the hand-over file exactly when picture is not empty
    QByteArray picture;   // the JPEG to store
    QStringList warnings; // what was left out (a picture that could not be had), for the user
};

// The name itself when no stored recipe has it, else the first free of "name (2)", "name (3)", ...
QByteArray freeRecipeName(const RecipeStore &store, const QString &name);

// The stored form of an imported recipe: free name, texts joined with CR LF, category, language,
// own, picture. Nothing is written.
PreparedRecipe prepareImport(const RecipeStore &store, const ImportedRecipe &recipe,
                             const ImportContext &context);

// Hands the picture over in pictureHandOverFile and adds the recipe. Throws Error when the store refuses it.
void addPrepared(RecipeStore &store, const PreparedRecipe &prepared);

// The outcome of adding a batch: what was not added must reach the user.
struct [[nodiscard]] ImportOutcome {
    QList<QByteArray> added; // names as stored, in order
    QStringList warnings;    // of recipes that were added
    QStringList failures;    // "name: reason" for each recipe that was not added
    bool cancelled = false;
};

// Adds every recipe in turn, each whole or not at all; a failing recipe does not stop the others
// and never takes back those added before. progress(done, total) is called before each recipe
// (and once at the end); returning false stops the batch there.
ImportOutcome importRecipes(RecipeStore &store, const QList<ImportedRecipe> &recipes,
                            const ImportContext &context,
                            const std::function<bool(int done, int total)> &progress = {});
