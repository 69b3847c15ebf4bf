/*
 * Splits a fetched catalogue reply into lines, reads those lines as six-line entries, and picks
 * the entries a listing offers by checking each against the recipe store and the listing rule, in
 * catalogue order.
 */
#include "core/online/Catalogue.h"

#include "core/common/Error.h"
#include "core/common/TextLines.h"
#include "core/store/Categories.h"
#include "core/store/RecipeStore.h"

#include <QCoreApplication>

void CatalogueList::setReply(QByteArrayView reply)
{
    m_lines = splitLinesUntilNul(reply);
}

int CatalogueList::entryCount() const
{
    int count = 0;
    // Counts the starts 0, 6, 12 and so on that lie before the last line. Thirteen lines give 2
    // entries. Fourteen lines give 3, but the third has only 2 lines, so entry() rejects it. An
    // empty list gives 0.
    for (qsizetype start = 0; start < m_lines.size() - 1; start += kEntryLines)
        ++count;
    return count;
}

CatalogueEntry CatalogueList::entry(int index) const
{
    const qsizetype start = qsizetype(index) * kEntryLines;
    if (start + kEntryLines > m_lines.size())
        throw Error(QCoreApplication::translate("CatalogueList",
                                                "The recipe list of the server is incomplete: its last entry "
                                                "(line %1) has only %2 of its 6 lines.")
                        .arg(start + 1)
                        .arg(m_lines.size() - start));
    const auto at = [&](int line) { return m_lines.at(start + line); };
    return {at(0), at(1), at(2), at(3), at(4), at(5)};
}

std::optional<QByteArray> CatalogueList::entryLine(int index, int line) const
{
    const qsizetype at = qsizetype(index) * kEntryLines + line;
    return at < m_lines.size() ? std::optional<QByteArray>(m_lines.at(at)) : std::nullopt;
}

Listing listOffers(const CatalogueList &list, const RecipeStore &store, const ListingRule &rule)
{
    Listing listing;
    const int count = list.entryCount();
    for (int i = 0; i < count; ++i) {
        CatalogueEntry entry;
        try {
            entry = list.entry(i);
        } catch (const Error &error) {
            // Only the last entry can be cut short, so breaking here keeps every entry listed
            // before it and records why the listing ends.
            listing.error = error.text();
            break;
        }
        if (!store.isNameFree(entry.name))
            continue;
        // Only a filter run carries a dimension. The entry's dimension text must then equal it
        // exactly, and its categories must overlap the ticked selection.
        if (rule.dimension &&
            (entry.dimension != *rule.dimension || !BitsOverlap(entry.categories, rule.selection)))
            continue;
        if (entry.language != rule.language || store.isDeleted(entry.name))
            continue;
        listing.entries.append(std::move(entry));
    }
    return listing;
}
