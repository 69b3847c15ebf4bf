/*
 * Detects an ingredient list that is written twice, either verbatim or in another unit system, and
 * keeps only the first copy. dropSecondCopy pairs each item line of the first half with the line
 * at the same position in the second half. It compares them by their letters, or for unit copies
 * by the item name that parseIngredientLine finds. Headings naming a unit system are dropped.
 * Other headings must repeat identically in both halves.
 */
#include "core/import/RepeatedLists.h"

#include "core/kitchen/IngredientLine.h"

#include <QRegularExpression>
#include <QSet>

namespace {

QString letters(QStringView text)
{
    QString kept;
    for (const QChar c : text)
        if (c.isLetter())
            kept += c.toCaseFolded();
    return kept;
}

// The item a line names without its amount and unit: "flour" of "1 cup flour" and of "120 g flour".
QString itemOf(const QString &line)
{
    const IngredientLine parsed = parseIngredientLine(line, Language::English);
    // Lines are always parsed as English. A line that does not parse as an ingredient is compared
    // by all of its letters.
    return letters(parsed.kind == IngredientLine::Kind::Ingredient ? parsed.name() : line);
}

// A tab's name ("US Customary", "Metric") heads a copy, not a group.
bool namesUnitSystem(const QString &heading)
{
    static const QRegularExpression system(
        QStringLiteral("^\\W*(?:us|u\\.s\\.|us customary|imperial|metric|metrisch|métrique|cups|grams|gramm|"
                       "grammes)\\W*$"),
        QRegularExpression::CaseInsensitiveOption);
    return system.match(heading).hasMatch();
}

} // namespace

// headings holds indices into lines and is rewritten to match the kept lines.
void dropSecondCopy(QStringList &lines, QList<int> &headings, Copies copies)
{
    const QSet<int> headingSet(headings.cbegin(), headings.cend());
    QList<int> items;
    for (int i = 0; i < lines.size(); ++i)
        if (!headingSet.contains(i))
            items.append(i);
    // With an odd count or fewer than two items, no halves can pair up, so nothing changes.
    if (items.size() < 2 || items.size() % 2 != 0)
        return;
    const qsizetype half = items.size() / 2;
    qsizetype same = 0;
    // Item k is compared with item half + k.
    for (qsizetype k = 0; k < half; ++k) {
        const QString &first = lines[items[k]], &second = lines[items[half + k]];
        if (letters(first) == letters(second) && !letters(first).isEmpty())
            ++same;
        else if (copies == Copies::InOtherUnits && !itemOf(first).isEmpty() &&
                 itemOf(first) == itemOf(second))
            ++same;
    }
    // Conversions now and then name an item another way ("1 stick butter", "115 g butter").
    if (copies == Copies::Same ? same < half : same * 4 < half * 3)
        return;
    // Reached when, for Same, every pair matched, or for InOtherUnits at least three quarters did.
    // With 8 items, 6 matches pass, since 6*4 = 24 is not below 4*3 = 24. cut lies just after the
    // last item of the first half, so headings between the halves count as the second copy's.
    const int cut = items[half - 1] + 1;
    QStringList before, after;
    for (const int heading : std::as_const(headings))
        if (!namesUnitSystem(lines[heading]))
            (heading < cut ? before : after).append(letters(lines[heading]));
    // Headings that differ between the halves mean two different lists, so both are kept.
    if (!after.isEmpty() && after != before)
        return;
    QStringList kept;
    QList<int> keptHeadings;
    // Everything from cut on is dropped, and the heading indices are rebuilt against the kept
    // lines.
    for (int i = 0; i < cut; ++i) {
        const bool heading = headingSet.contains(i);
        if (heading && namesUnitSystem(lines[i]))
            continue;
        if (heading)
            keptHeadings.append(int(kept.size()));
        kept.append(lines[i]);
    }
    lines = kept;
    headings = keptHeadings;
}
