#include "core/export/RecipeFolders.h"

#include "core/common/Error.h"
#include "core/common/FileIO.h"
#include "core/export/ExportedRecipe.h"
#include "core/export/SafeFileName.h"
#include "core/export/SchemaExport.h"
#include "core/export/StagedFolder.h"
#include "core/store/RecipeStore.h"

#include <QCoreApplication>
#include <QDir>

ExportOutcome exportRecipeFolders(const RecipeStore &store, const QList<int> &records, const QString &output)
{
    StagedFolder staged(output, StagedFolder::Existing::Refuse);
    UniqueFileNames folders;
    ExportOutcome outcome;
    for (const int record : records) {
        ExportedRecipe recipe;
        try {
            recipe = exportedRecipe(store, record);
        } catch (const Error &error) {
            outcome.failures.append(QString::fromUtf8(store.line(record, FieldName).toByteArray()) +
                                    QLatin1String(": ") + error.text());
            continue;
        }
        const QString folder =
            staged.path() + folders.take(QString::fromUtf8(recipe.name)) + QLatin1Char('/');
        if (!QDir().mkdir(folder))
            throw Error(QCoreApplication::translate("RecipeFolders", "The folder \"%1\" could not be made.")
                            .arg(QDir::toNativeSeparators(folder)));
        writeNewFile(folder + QStringLiteral("recipe.json"), schemaRecipeJson(recipe));
        if (recipe.picture)
            writeNewFile(folder + QStringLiteral("full.jpg"), *recipe.picture);
        outcome.written.append(recipe.name);
    }
    staged.commit();
    return outcome;
}
