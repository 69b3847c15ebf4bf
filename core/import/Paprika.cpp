/*
 * Reads Paprika recipes into ImportedRecipe values. readPaprikaRecipe checks the size, unpacks the
 * gzip data, spends its unpacked size from the budget and parses the JSON. recipeOf then maps the
 * JSON fields onto the recipe. readPaprikaArchive walks the zip entries and passes each one to
 * readPaprikaRecipe with one shared budget. Per-entry errors are collected as problems, while a
 * budget overrun ends the whole archive.
 */
#include "core/import/Paprika.h"

#include "core/common/Error.h"
#include "core/formats/PlainText.h"
#include "core/import/Compression.h"
#include "core/import/ImportLimits.h"
#include "core/kitchen/RecipeWords.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString textField(const QJsonObject &object, const char *key)
{
    // Going through QVariant turns numbers into text too, so a servings value of 4 reads as "4".
    return plainText(object.value(QLatin1String(key)).toVariant().toString());
}

ImportedRecipe recipeOf(const QJsonObject &object, const QString &source)
{
    ImportedRecipe recipe;
    recipe.source = source;
    recipe.name = textField(object, "name");
    if (recipe.name.isEmpty())
        throw Error(QCoreApplication::translate("Paprika", "%1 holds a recipe without a name.").arg(source));
    recipe.author = textField(object, "source");
    recipe.ingredients = plainLines(object.value(QLatin1String("ingredients")).toString());
    // Description, yield and time lines open the preparation text, and detailLines counts them so
    // they can be told apart from the directions after them. Description, servings and prep time
    // give detailLines 3.
    if (const QString description = textField(object, "description"); !description.isEmpty())
        recipe.preparation.append(description);
    if (const QString line = yieldLine(textField(object, "servings"), QString()); !line.isEmpty())
        recipe.preparation.append(line);
    const std::pair<const char *, RecipeTime> times[] = {{"prep_time", RecipeTime::Preparation},
                                                         {"cook_time", RecipeTime::Cooking},
                                                         {"total_time", RecipeTime::Total}};
    for (const auto &[key, kind] : times)
        if (const QString line = timeLine(kind, textField(object, key), QString()); !line.isEmpty())
            recipe.preparation.append(line);
    recipe.detailLines = int(recipe.preparation.size());
    recipe.preparation += plainLines(object.value(QLatin1String("directions")).toString());
    recipe.notes = plainLines(object.value(QLatin1String("notes")).toString());
    for (const QJsonValue &category : object.value(QLatin1String("categories")).toArray())
        if (const QString word = plainText(category.toString()); !word.isEmpty())
            recipe.categories.append(word);
    // A photo that fails to decode leaves pictureBytes empty, so image_url is tried instead.
    const QByteArray photo = object.value(QLatin1String("photo_data")).toString().toLatin1();
    if (!photo.isEmpty()) {
        const auto decoded = QByteArray::fromBase64Encoding(photo);
        if (decoded)
            recipe.pictureBytes = *decoded;
    }
    if (recipe.pictureBytes.isEmpty())
        recipe.pictureAddress = object.value(QLatin1String("image_url")).toString().trimmed();
    return recipe;
}

} // namespace

ImportedRecipe readPaprikaRecipe(QByteArrayView bytes, qint64 limit, const QString &source,
                                 ImportBudget *budget)
{
    // The compressed size is checked first. gunzip is then limited to the same size, and only the
    // unpacked size is spent from the budget.
    checkImportSize(bytes, limit, source);
    const QByteArray json = gunzip(bytes, limit, source);
    if (budget)
        budget->spend(json.size());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (!document.isObject())
        throw Error(QCoreApplication::translate("Paprika", "%1 is not a Paprika recipe: %2")
                        .arg(source, error.errorString()));
    return recipeOf(document.object(), source);
}

ImportBatch readPaprikaArchive(QByteArrayView bytes, qint64 limit, const QString &source,
                               ImportBudget *budget)
{
    checkImportSize(bytes, limit, source);
    // The local budget is used only when the caller passes none.
    ImportBudget own(kDefaultSourceTotalLimit, source);
    ImportBudget &spent = budget ? *budget : own;
    ImportBatch batch;
    try {
        // The archive may unpack to at least kDefaultArchiveLimit in total, even when the
        // per-entry limit is smaller.
        forEachZipEntry(bytes, limit, std::max(limit, kDefaultArchiveLimit), source,
                        [&](const QString &name, const QByteArray &entry) {
                            const QString where = source + QLatin1String(": ") + name;
                            try {
                                batch.recipes.append(readPaprikaRecipe(entry, limit, where, &spent));
                            } catch (const ImportTooLargeError &) {
                                throw;
                            } catch (const Error &error) {
                                batch.problems.append(error.text());
                            }
                        });
    } catch (const ImportTooLargeError &) {
        throw;
    } catch (const Error &error) {
        batch.problems.append(error.text());
    }
    // An archive with no entries yields one problem, so the caller never gets an empty batch.
    if (batch.recipes.isEmpty() && batch.problems.isEmpty())
        batch.problems.append(
            QCoreApplication::translate("Paprika", "%1 holds no Paprika recipe.").arg(source));
    return batch;
}
