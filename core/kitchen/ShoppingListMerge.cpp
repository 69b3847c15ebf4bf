/*
 * Merges a shopping list made of recipe blocks into a single block. Merger reads the list line by
 * line. "--------" closes a block and marks the next line as a recipe name, and a heading from an
 * earlier merge gives back its names. Ingredient lines collect per block, and other lines are kept
 * aside. result() then settles each unknown line language by votes, groups lines by item key, and
 * sums lines with addable units. The output is the heading, the summed items and the other lines,
 * joined by CRLF. Every line must be read before result is called.
 */
#include "core/kitchen/ShoppingListMerge.h"

#include "core/common/InterfaceLanguage.h"
#include "core/common/TextLines.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/ItemKey.h"
#include "core/kitchen/RecipeParts.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <vector>

namespace {

const QString crLf = QStringLiteral("\r\n");

// Lines of one item that add up to one line of the merged list.
struct Sum {
    // Within one Sum either every line has a quantity or none has. Lines without one all share the
    // first line's unit.
    std::vector<IngredientLine> lines;

    bool takes(const IngredientLine &line) const
    {
        const IngredientLine &first = lines.front();
        const Unit *firstUnit = first.measure() ? first.measure()->unit : nullptr;
        const Unit *unit = line.measure() ? line.measure()->unit : nullptr;
        // Lines without a quantity join only other such lines with the same unit, or with no unit
        // on both.
        if (!first.quantity || !line.quantity)
            return !first.quantity && !line.quantity && firstUnit == unit;
        return addable(firstUnit, unit);
    }

    QString text() const
    {
        const IngredientLine &first = lines.front();
        // A single line, or a sum of lines without quantities, comes out as the first line's text;
        // the other texts are dropped.
        if (lines.size() == 1 || !first.quantity)
            return first.text;
        Quantity total;
        std::vector<const UnitSpelling *> writtenIn;
        for (const IngredientLine &line : lines) {
            const Quantity q = inBase(line);
            total.low += q.low;
            // A plain quantity adds its low value to both ends. So base amounts 2 and 1–2 give a
            // ranged total of 3–4, using the separator of the first ranged line.
            total.high += q.ranged ? q.high : q.low;
            if (q.ranged && !total.ranged) {
                total.ranged = true;
                total.rangeSeparator = q.rangeSeparator;
            }
            writtenIn.push_back(line.measure());
        }
        // writtenIn holds each line's measure, possibly null, so showAmount can choose how the
        // total is written.
        const Amount amount = showAmount(total, writtenIn);
        return withAmount(wordedFor(amount.quantity.plural()), amount);
    }

    // Items counted without a unit take the line whose item agrees in number: "3 Zwiebeln".
    const IngredientLine &wordedFor(bool plural) const
    {
        // With a unit, the first line's wording is used. A line agreeing with the total's number
        // is searched for only in unit-less counts.
        if (lines.front().measure())
            return lines.front();
        for (const IngredientLine &line : lines)
            if (line.quantity->plural() == plural)
                return line;
        return lines.front();
    }
};

struct Item {
    std::vector<Sum> sums;

    void add(IngredientLine line)
    {
        // A line joins the first sum that takes it, or else starts a new sum. So 200 g and 2 cans
        // of one item stay two lines, in order of first appearance.
        for (Sum &sum : sums) {
            if (sum.takes(line)) {
                sum.lines.push_back(std::move(line));
                return;
            }
        }
        sums.push_back(Sum{{std::move(line)}});
    }
};

// How many lines show German and how many English.
struct LanguageVotes {
    int german = 0;
    int english = 0;

    void count(const std::vector<IngredientLine> &lines)
    {
        // Lines whose language is not known cast no vote.
        for (const IngredientLine &line : lines)
            if (line.languageKnown)
                ++(line.language == Language::German ? german : english);
    }
    Language winner(Language tie) const
    {
        // The tie language is also returned when no line voted.
        return german > english ? Language::German : english > german ? Language::English : tie;
    }
};

class Merger {
public:
    Merger(const MergeWording &wording, Language fallback) : m_wording(wording), m_fallback(fallback)
    {
        // Without "%1" the names follow the words.
        const QStringView line(wording.recipesLine);
        // The heading's start and end are views into wording.recipesLine, so the wording must
        // outlive the Merger.
        const qsizetype at = line.indexOf(u"%1");
        m_headingStart = at < 0 ? line : line.left(at);
        m_headingEnd = at < 0 ? QStringView() : line.mid(at + 2);
    }

    void read(QStringView line)
    {
        if (line.trimmed().isEmpty())
            return;
        // A block separator ends the current recipe block, and the next non-blank line is taken as
        // that recipe's name.
        if (line == u"--------") {
            addBlock();
            m_nameFollows = true;
            return;
        }
        if (m_nameFollows) {
            m_nameFollows = false;
            addName(line);
            return;
        }
        // A heading from an earlier merge gives back the recipe names between its fixed start and
        // end.
        if (isHeading(line)) {
            const QStringView names =
                line.mid(m_headingStart.size(), line.size() - m_headingStart.size() - m_headingEnd.size());
            for (QStringView name : names.split(m_wording.nameSeparator, Qt::SkipEmptyParts))
                addName(name);
            return;
        }
        IngredientLine parsed = parseIngredientLine(line.toString(), m_fallback);
        // How many a recipe serves and a note on its amounts are nothing to buy.
        if (parsed.kind == IngredientLine::Kind::Servings || isIngredientNote(parsed.text.trimmed()))
            return;
        if (parsed.kind != IngredientLine::Kind::Ingredient) {
            m_otherLines.append(parsed.text);
            return;
        }
        m_block.push_back(std::move(parsed));
    }

    void addBlock()
    {
        if (!m_block.empty())
            m_blocks.push_back(std::move(m_block));
        // Cleared after the move because a moved-from vector is valid but not guaranteed empty.
        m_block.clear();
    }

    // One recipe's lines are in one language: lines that do not show theirs ("1 Zwiebel") take the one
    // most lines of their block show, else the one most lines of the list show, so plurals fold alike.
    void addItems()
    {
        LanguageVotes listVotes;
        for (const std::vector<IngredientLine> &block : m_blocks)
            listVotes.count(block);
        // The list's language breaks ties inside blocks, and the fallback breaks ties for the
        // whole list.
        const Language listLanguage = listVotes.winner(m_fallback);
        for (std::vector<IngredientLine> &block : m_blocks) {
            LanguageVotes blockVotes;
            blockVotes.count(block);
            const Language blockLanguage = blockVotes.winner(listLanguage);
            for (IngredientLine &line : block) {
                if (!line.languageKnown)
                    line.language = blockLanguage;
                // Items are keyed by name in the line's language. m_itemIndex maps each key to its
                // position in m_items, keeping the order of first appearance.
                const QString key = itemKey(line.name(), line.language);
                auto found = m_itemIndex.constFind(key);
                if (found == m_itemIndex.constEnd()) {
                    found = m_itemIndex.insert(key, int(m_items.size()));
                    m_items.emplace_back();
                }
                m_items[*found].add(std::move(line));
            }
        }
        m_blocks.clear();
    }

    QString result()
    {
        // Closes the last block, which has no separator after it.
        addBlock();
        addItems();
        QString text;
        if (!m_names.isEmpty()) {
            text += m_headingStart;
            text += m_names.join(m_wording.nameSeparator);
            text += m_headingEnd;
            text += crLf + crLf;
        }
        for (const Item &item : m_items)
            for (const Sum &sum : item.sums)
                text += sum.text() + crLf;
        if (!m_otherLines.isEmpty())
            text += crLf + m_otherLines.join(crLf) + crLf;
        return text;
    }

private:
    bool isHeading(QStringView line) const
    {
        // With both start and end empty every line would count as a heading, so at least one of
        // them must be set.
        return (!m_headingStart.isEmpty() || !m_headingEnd.isEmpty()) &&
               line.size() >= m_headingStart.size() + m_headingEnd.size() &&
               line.startsWith(m_headingStart) && line.endsWith(m_headingEnd);
    }

    void addName(QStringView name)
    {
        const QString text = name.trimmed().toString();
        // Empty names and names already listed are skipped.
        if (!text.isEmpty() && !m_names.contains(text))
            m_names.append(text);
    }

    const MergeWording &m_wording;
    Language m_fallback;
    QStringView m_headingStart;
    QStringView m_headingEnd;
    bool m_nameFollows = false;
    QStringList m_names;
    std::vector<IngredientLine> m_block; // ingredient lines of the recipe block being read
    std::vector<std::vector<IngredientLine>> m_blocks;
    std::vector<Item> m_items;
    QHash<QString, int> m_itemIndex;
    QStringList m_otherLines;
};

} // namespace

MergeWording mergeWording(Language language)
{
    const MessagesIn messages(language);
    // Translated through MessagesIn for the given language, so the wording matches the list rather
    // than the program's display language.
    return {messages.translate("ShoppingListMerge", "Merged from: %1"),
            //: between two recipe names in the merged list's first line
            messages.translate("ShoppingListMerge", ", ")};
}

QString mergeShoppingList(const QString &list, const MergeWording &wording, Language fallback)
{
    Merger merger(wording, fallback);
    forEachLine(list, [&](QStringView line, QStringView) { merger.read(line); });
    return merger.result();
}
