#include "core/import/StoreImport.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/common/QuotedInput.h"
#include "core/common/TextEncoding.h"
#include "core/import/ImportedParts.h"
#include "core/kitchen/RecipeWords.h"
#include "core/pictures/ImportPicture.h"
#include "core/store/PictureHandOver.h"

#include <QCoreApplication>
#include <QHash>

#include <optional>

namespace {

QByteArray joinedLines(const QStringList &lines)
{
    return lines.join(QLatin1String("\r\n")).toUtf8();
}

// The picture as it came, else the first of the addresses it has that gives one the store takes;
// the reason the first address failed when none does.
QByteArray pictureOf(const ImportedRecipe &recipe, const ImportContext &context)
{
    if (!recipe.pictureBytes.isEmpty())
        return storedPicture(recipe.pictureBytes);
    if (!context.fetchPicture)
        throw Error(QCoreApplication::translate("StoreImport", "the picture at %1 was not fetched.")
                        .arg(quotedInput(recipe.pictureAddress)));
    std::optional<Error> first;
    const QStringList addresses = QStringList{recipe.pictureAddress} + recipe.otherPictures;
    for (const QString &address :
         addresses.first(std::min<qsizetype>(addresses.size(), kMostPicturesTried))) {
        try {
            return storedPicture(context.fetchPicture(address, recipe));
        } catch (const Error &error) {
            if (!first)
                first = error;
        }
    }
    throw *first;
}

// The name at a place of the row "name", "name (2)", "name (3)", ... (the name itself at place 1).
QByteArray nameAt(const QString &name, int place)
{
    return place < 2 ? name.toUtf8() : (name + QStringLiteral(" (%1)").arg(place)).toUtf8();
}

// The first place of that row, from the given one on, whose name no stored recipe has.
int firstFreePlace(const RecipeStore &store, const QString &name, int from)
{
    int place = from;
    while (!store.isNameFree(nameAt(name, place)))
        ++place;
    return place;
}

// Free names for a run of imports: for each name the place below which every name of its row was
// taken is kept, so many recipes of one title do not each try " (2)", " (3)", ... again. Adding
// never frees a name; any other change of the store forgets what was kept.
class FreeNames {
public:
    explicit FreeNames(RecipeStore &store)
        : m_store(store), m_listener(store.addChangeListener([this](const StoreChange &change) {
              if (change.kind != StoreChange::Added)
                  m_firstUntried.clear();
          }))
    {
    }
    ~FreeNames() { m_store.removeChangeListener(m_listener); }
    FreeNames(const FreeNames &) = delete;
    FreeNames &operator=(const FreeNames &) = delete;

    // What freeRecipeName gives.
    QByteArray take(const QString &name)
    {
        int &place = m_firstUntried[name];
        place = firstFreePlace(m_store, name, std::max(place, 1));
        return nameAt(name, place);
    }

private:
    RecipeStore &m_store;
    int m_listener;
    QHash<QString, int> m_firstUntried;
};

PreparedRecipe prepareNamed(QByteArray name, const ImportedRecipe &recipe, const ImportContext &context)
{
    PreparedRecipe prepared;
    NewRecipe &stored = prepared.recipe;
    stored.name = std::move(name);
    stored.author = recipe.author.simplified().toUtf8();
    stored.ingredients = joinedLines(recipe.ingredients);
    QString language = context.categories.languageFor(recipe.language);
    if (language.isEmpty())
        language = context.interfaceLanguage;
    // The parts in the layout every view reads back; the page's address ends the text.
    stored.preparation = preparationText(importedParts(recipe),
                                         recipe.language.isEmpty() ? languageCode(language) : recipe.language)
                             .toUtf8();
    stored.language = toAnsi(language);
    const CategoryMatcher::Category category = context.categories.classify(recipe);
    stored.dimension = category.dimension;
    stored.categories = category.categories;
    stored.own = true;
    if (!recipe.pictureBytes.isEmpty() || !recipe.pictureAddress.isEmpty()) {
        try {
            prepared.picture = pictureOf(recipe, context);
        } catch (const Error &error) {
            prepared.warnings.append(
                QCoreApplication::translate("StoreImport", "\"%1\" was imported without its picture: %2")
                    .arg(quotedInput(QString::fromUtf8(stored.name)), error.text()));
        }
    }
    stored.picture = prepared.picture.isEmpty() ? PictureFrom::Nothing : PictureFrom::HandOverFile;
    return prepared;
}

} // namespace

QByteArray freeRecipeName(const RecipeStore &store, const QString &name)
{
    return nameAt(name, firstFreePlace(store, name, 1));
}

PreparedRecipe prepareImport(const RecipeStore &store, const ImportedRecipe &recipe,
                             const ImportContext &context)
{
    return prepareNamed(freeRecipeName(store, recipe.name.simplified()), recipe, context);
}

void addPrepared(RecipeStore &store, const PreparedRecipe &prepared)
{
    if (prepared.recipe.picture == PictureFrom::HandOverFile)
        writeFileAtomically(pictureHandOverFile(store.dataDir()), prepared.picture);
    store.addRecipe(prepared.recipe);
}

ImportOutcome importRecipes(RecipeStore &store, const QList<ImportedRecipe> &recipes,
                            const ImportContext &context,
                            const std::function<bool(int done, int total)> &progress)
{
    ImportOutcome outcome;
    FreeNames names(store);
    const int total = int(recipes.size());
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total)) {
            outcome.cancelled = true;
            return outcome;
        }
        try {
            const PreparedRecipe prepared =
                prepareNamed(names.take(recipes[i].name.simplified()), recipes[i], context);
            addPrepared(store, prepared);
            outcome.added.append(prepared.recipe.name);
            outcome.warnings += prepared.warnings;
        } catch (const Error &error) {
            outcome.failures.append(quotedInput(recipes[i].name) + QLatin1String(": ") + error.text());
        }
    }
    if (progress)
        progress(total, total);
    return outcome;
}
