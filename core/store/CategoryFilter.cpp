/*
 * Picks the records that pass a dimension, own-recipe and category filter and returns their names,
 * as views into the store or as copies. One pass over every record in index order collects the
 * matches, and a second pass reads their names.
 */
#include "core/store/CategoryFilter.h"

#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"

#include <vector>

QList<QByteArrayView> FilterRecipeLines(const RecipeStore &store, QByteArrayView dimension,
                                        QByteArrayView categories, bool ownOnly)
{
    const bool anyDimension = dimension == "-1";
    const bool anyCategory = categories == "-1";
    // Short bit strings are compared as numbers the store keeps beside each record.
    const bool smallFilter = categories.size() <= 32;
    const quint32 filterBits = CategoryBits(categories);
    // For strings of at most 32 characters, the mask the store keeps for the record is used when
    // it has one; otherwise the bit strings are compared character by character.
    auto overlaps = [&](int r) {
        if (smallFilter)
            if (const auto bits = store.categoryBits(r))
                return (*bits & filterBits) != 0;
        return BitsOverlap(categories, store.line(r, FieldCategories));
    };
    // The matches first, so that the list of names is allocated once at its size.
    std::vector<int> taken;
    const int count = store.recordCount();
    for (int r = 0; r < count; ++r) {
        if (!anyDimension && !store.hasDimension(r, dimension))
            continue;
        if (ownOnly && !store.isOwn(r))
            continue;
        if (!anyCategory && !overlaps(r))
            continue;
        taken.push_back(r);
    }
    QList<QByteArrayView> names;
    names.reserve(qsizetype(taken.size()));
    // While reading names, the name of the match sixteen places ahead is prefetched, so its bytes
    // are likely loaded by the time that match is appended.
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < taken.size(); ++i) {
        if (i + kAhead < taken.size())
            store.prefetchLine(taken[i + kAhead], FieldName);
        names.append(store.line(taken[i], FieldName));
    }
    return names;
}

QList<QByteArray> FilterRecipes(const RecipeStore &store, QByteArrayView dimension, QByteArrayView categories,
                                bool ownOnly)
{
    // The views hold only while the store is unchanged, so each is copied at once.
    const QList<QByteArrayView> lines = FilterRecipeLines(store, dimension, categories, ownOnly);
    QList<QByteArray> names;
    names.reserve(lines.size());
    for (QByteArrayView line : lines)
        names.append(line.toByteArray());
    return names;
}
