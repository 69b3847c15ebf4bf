/*
 * Reads stored records for export. exportedRecipe copies one record's lines and pieces.
 * recordsToExport turns a list of names into record indices in store order and reports the names
 * that no record carries.
 */
#include "core/export/ExportedRecipe.h"

#include "core/store/RecipeStore.h"

#include <QSet>

ExportedRecipe exportedRecipe(const RecipeStore &store, int record)
{
    // Each line is taken as the stored bytes, with no decoding.
    const auto line = [&](int field) { return store.line(record, field).toByteArray(); };
    return ExportedRecipe{line(FieldName),
                          line(FieldAuthor),
                          line(FieldDimension),
                          line(FieldCategories),
                          line(FieldLanguage),
                          store.ingredientsOf(record),
                          store.preparationOf(record),
                          store.pictureOf(record)};
}

QList<int> recordsToExport(const RecipeStore &store, const QList<QByteArray> &names,
                           QList<QByteArray> *missing)
{
    QList<int> records;
    // With no names, every record is returned, and missing is left untouched.
    if (names.isEmpty()) {
        for (int record = 0; record < store.recordCount(); ++record)
            records.append(record);
        return records;
    }
    // A name given twice is looked up only once, but every record that carries a wanted name is
    // taken. For example, names "Soup", "Soup", "Pie" against records 0 "Pie" and 3 "Soup" give
    // [0, 3].
    const QSet<QByteArray> wanted(names.cbegin(), names.cend());
    QSet<QByteArray> found;
    for (int record = 0; record < store.recordCount(); ++record) {
        const QByteArray name = store.line(record, FieldName).toByteArray();
        if (wanted.contains(name)) {
            records.append(record);
            found.insert(name);
        }
    }
    // Appends to missing without clearing it first, and a name already listed there is not added
    // again.
    if (missing)
        for (const QByteArray &name : names)
            if (!found.contains(name) && !missing->contains(name))
                missing->append(name);
    return records;
}
