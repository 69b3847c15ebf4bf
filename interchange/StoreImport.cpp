/*
 * Turns imported recipes into store records. prepareImport does all the fallible work first: it
 * picks a free name, chooses the language, adds the source line and loads the picture. addPrepared
 * then writes the picture file and adds the record. importRecipes runs the two per recipe,
 * reporting progress and collecting additions, warnings and failures, so one bad recipe does not
 * stop the rest.
 */
#include "interchange/StoreImport.h"

#include "common/Error.h"
#include "common/FileIO.h"
#include "common/TextEncoding.h"
#include "interchange/ImportPicture.h"
#include "interchange/RecipeWords.h"
#include "interchange/SchemaExport.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("StoreImport", text);
}

QByteArray joinedLines(const QStringList &lines)
{
    // Lines are stored joined by CRLF and encoded as UTF-8.
    return lines.join(QLatin1String("\r\n")).toUtf8();
}

QByteArray pictureOf(const ImportedRecipe &recipe, const ImportContext &context)
{
    // Bytes given with the recipe are used first; only without them is the address fetched through
    // the context.
    QByteArray bytes = recipe.pictureBytes;
    if (bytes.isEmpty()) {
        if (!context.fetchPicture)
            throw Error(tr("the picture at %1 was not fetched.").arg(recipe.pictureAddress));
        bytes = context.fetchPicture(recipe.pictureAddress);
    }
    return storedPicture(bytes);
}

} // namespace

QByteArray freeRecipeName(const RecipeStore &store, const QString &name)
{
    QByteArray candidate = name.toUtf8();
    // Numbers from 2 until the store calls the name free: "Soup", then "Soup (2)", "Soup (3)" and
    // so on.
    for (int n = 2; !store.isNameFree(candidate); ++n)
        candidate = (name + QStringLiteral(" (%1)").arg(n)).toUtf8();
    return candidate;
}

PreparedRecipe prepareImport(const RecipeStore &store, const ImportedRecipe &recipe,
                             const ImportContext &context)
{
    PreparedRecipe prepared;
    NewRecipe &stored = prepared.recipe;
    stored.name = freeRecipeName(store, recipe.name.simplified());
    stored.author = recipe.author.simplified().toUtf8();
    stored.ingredients = joinedLines(recipe.ingredients);
    // The recipe's declared language is mapped through the categories, and the interface language
    // is used when nothing matches.
    QString language = context.categories.languageFor(recipe.language);
    if (language.isEmpty())
        language = context.interfaceLanguage;
    // The page's address ends the text, so that nothing the page gave is lost.
    QStringList preparation = recipe.preparation;
    const QString source =
        sourceLine(recipe.address, recipe.language.isEmpty() ? languageCode(language) : recipe.language);
    // The source line is not added again when the preparation already ends with it. value() gives
    // an empty string for an empty list, so an empty preparation just receives the line.
    if (!source.isEmpty() && preparation.value(preparation.size() - 1) != source)
        preparation.append(source);
    stored.preparation = joinedLines(preparation);
    stored.language = toAnsi(language);
    const CategoryMatcher::Category category = context.categories.classify(recipe);
    stored.dimension = category.dimension;
    stored.categories = category.categories;
    stored.own = true;
    if (!recipe.pictureBytes.isEmpty() || !recipe.pictureAddress.isEmpty()) {
        // A failed picture is reported as a warning and the recipe is still imported. hasPicture
        // is then set from what was actually obtained.
        try {
            prepared.picture = pictureOf(recipe, context);
        } catch (const Error &error) {
            prepared.warnings.append(tr("\"%1\" was imported without its picture: %2")
                                         .arg(QString::fromUtf8(stored.name), error.text()));
        }
    }
    stored.hasPicture = !prepared.picture.isEmpty();
    return prepared;
}

void addPrepared(RecipeStore &store, const PreparedRecipe &prepared)
{
    // The picture file is written into the data directory before the record is added.
    if (prepared.recipe.hasPicture)
        writeFileAtomically(store.dataDir() + QStringLiteral("temp2.jpg"), prepared.picture);
    store.addRecipe(prepared.recipe);
}

ImportOutcome importRecipes(RecipeStore &store, const QList<ImportedRecipe> &recipes,
                            const ImportContext &context,
                            const std::function<bool(int done, int total)> &progress)
{
    ImportOutcome outcome;
    const int total = int(recipes.size());
    for (int i = 0; i < total; ++i) {
        // The callback is asked before each recipe. A false answer stops the import, and the
        // recipes added up to that point remain in the store.
        if (progress && !progress(i, total)) {
            outcome.cancelled = true;
            return outcome;
        }
        try {
            const PreparedRecipe prepared = prepareImport(store, recipes[i], context);
            addPrepared(store, prepared);
            outcome.added.append(prepared.recipe.name);
            outcome.warnings += prepared.warnings;
        } catch (const Error &error) {
            // An Error while preparing or adding is recorded with the recipe's name, and the loop
            // goes on with the next recipe.
            outcome.failures.append(recipes[i].name + QLatin1String(": ") + error.text());
        }
    }
    // A final call reports completion; its answer is ignored.
    if (progress)
        progress(total, total);
    return outcome;
}
