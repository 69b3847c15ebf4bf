#include "core/import/VisibleRecipe.h"

#include "core/import/RepeatedLists.h"
#include "core/import/SectionWords.h"
#include "core/import/TextUnits.h"
#include "core/kitchen/RecipeParts.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// The lines of one part: list entries, and the labels and lesser headings that group them.
struct Part {
    QStringList lines;
    QList<int> headings;
    int items = 0;
    const TextUnit *end = nullptr; // the heading of notes or another block that ended it
};

// marked: the units of an element whose class names the part, its title among them.
Part partOf(const std::vector<const TextUnit *> &units, Section section, bool marked)
{
    Part part;
    int items = 0;
    for (const TextUnit *unit : units)
        items += unit->kind == TextUnit::Item;
    // Ingredients written as list entries have paragraphs around them that are notes, not ingredients.
    const bool takeParagraphs = section == Section::Steps || items < 2;
    for (size_t i = 0; i < units.size(); ++i) {
        const TextUnit &unit = *units[i];
        if (unit.kind == TextUnit::Rule)
            continue;
        if (unit.kind == TextUnit::Heading || unit.kind == TextUnit::Label) {
            // A part's own title is left out; a heading naming one group of it is kept.
            const Section named = sectionOf(unit.text);
            // Notes, serving suggestions, nutrition: what follows is no longer the part.
            if (named == Section::Notes || named == Section::Other) {
                part.end = &unit;
                break;
            }
            if (isNumbering(unit.text) ||
                (named != Section::None &&
                 (named != section || (marked && i == 0) || !namesGroup(unit.text))))
                continue;
            // A group heading stands before the group it names.
            const bool followed = i + 1 < units.size() && units[i + 1]->kind != TextUnit::Heading &&
                                  units[i + 1]->kind != TextUnit::Label;
            if (!followed)
                continue;
            part.headings.append(int(part.lines.size()));
            // Ingredient groups are headed "For the crust:", whether or not the page prints the colon.
            const bool colon = section == Section::Ingredients && !unit.text.endsWith(QLatin1Char(':'));
            part.lines.append(colon ? unit.text + QLatin1Char(':') : unit.text);
            continue;
        }
        if (unit.kind == TextUnit::Paragraph && !takeParagraphs)
            continue;
        part.lines.append(section == Section::Steps ? unit.step : unit.text);
        ++part.items;
    }
    return part;
}

// How much a part looks like ingredients: entries that are short and mostly start with an amount.
int ingredientScore(const Part &part)
{
    static const QRegularExpression amount(QStringLiteral("^[\\d½¼¾⅓⅔⅛]"));
    int score = 0;
    for (const QString &line : part.lines)
        if (line.size() <= 120)
            score += amount.match(line).hasMatch() ? 2 : 1;
    return score;
}

int stepScore(const Part &part)
{
    int score = 0;
    for (const QString &line : part.lines)
        score += 1 + int(std::min<qsizetype>(line.size(), 200) / 40);
    return score;
}

// The units under a heading that names a part, up to the next heading of its rank or above, or the
// next heading that names a part.
std::vector<const TextUnit *> unitsAfter(const std::vector<TextUnit> &units, size_t heading)
{
    std::vector<const TextUnit *> taken;
    const int level = units[heading].level;
    for (size_t i = heading + 1; i < units.size(); ++i) {
        const TextUnit &unit = units[i];
        if (unit.kind == TextUnit::Rule) {
            if (level == 7)
                break;
            continue;
        }
        if (unit.kind == TextUnit::Heading || unit.kind == TextUnit::Label) {
            // A lesser heading naming a group of the same part ("Zutaten für den Teig") goes on.
            const Section named = sectionOf(unit.text);
            if (named != Section::None &&
                (named != sectionOf(units[heading].text) || unit.level <= level || !namesGroup(unit.text)))
                break;
            if (unit.kind == TextUnit::Heading && unit.level <= std::min(level, 6))
                break;
        }
        taken.push_back(&unit);
    }
    return taken;
}

// The entries and paragraphs under the notes headings after the steps ("Notes", "Serving
// suggestions"), up to a heading that starts another part of the page.
QStringList notesAfter(const std::vector<TextUnit> &units, size_t stepsAt)
{
    constexpr qsizetype kMostLines = 30;
    QStringList notes;
    for (size_t i = stepsAt; i < units.size(); ++i) {
        if (units[i].kind != TextUnit::Heading && units[i].kind != TextUnit::Label)
            continue;
        const Section section = sectionOf(units[i].text);
        if (section != Section::Notes) {
            if (section != Section::None && i > stepsAt)
                break;
            continue;
        }
        for (const TextUnit *unit : unitsAfter(units, i))
            if ((unit->kind == TextUnit::Item || unit->kind == TextUnit::Paragraph) &&
                notes.size() < kMostLines)
                notes.append(unit->text);
    }
    return notes;
}

// A closing wish ("Guten Appetit!", "Enjoy!") is neither a step nor a note.
void dropClosingWish(QStringList &lines)
{
    if (!lines.isEmpty() && lines.back().size() <= 40 && lines.back().endsWith(u'!'))
        lines.removeLast();
}

bool isDigit(QChar c)
{
    return c.isDigit();
}

// "Serves 4", "Prep Time 10 mins", "Gesamtzeit: 45 Min.": the facts a card or a post shows beside
// its lists, each once.
QStringList factsOf(const std::vector<TextUnit> &units)
{
    constexpr qsizetype kMostFacts = 6;
    QStringList facts;
    for (const TextUnit &unit : units) {
        if (unit.inSteps || unit.text.size() > 60 || facts.size() >= kMostFacts ||
            std::none_of(unit.text.cbegin(), unit.text.cend(), isDigit))
            continue;
        // "Zutaten für 4 Personen" gives "Für 4 Personen".
        QString fact = unit.text;
        if (sectionOf(fact) == Section::Ingredients) {
            static const QRegularExpression title(QStringLiteral("^\\W*\\w+\\s*"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
            fact = fact.remove(title).trimmed();
            while (fact.endsWith(QLatin1Char(':')))
                fact.chop(1);
            if (fact.startsWith(QLatin1Char('(')) && fact.endsWith(QLatin1Char(')')))
                fact = fact.mid(1, fact.size() - 2).trimmed();
            if (!fact.isEmpty())
                fact[0] = fact[0].toUpper();
        }
        if (!fact.isEmpty() && !facts.contains(fact) && isFactLine(fact))
            facts.append(fact);
    }
    return facts;
}

} // namespace

VisibleRecipe visibleRecipe(const GumboNode *root)
{
    const TextUnits page = textUnits(root);
    const std::vector<TextUnit> &units = page.units;
    VisibleRecipe recipe;
    // A recipe card's own name rather than the post's heading above it.
    recipe.heading = page.firstHeading;
    recipe.summary = page.recipeSummaries.value(0);
    for (const QString &name : page.recipeHeadings)
        if (sectionOf(name) == Section::None) {
            recipe.heading = name;
            break;
        }

    // Recipe-card markup names its parts by class: the best evidence the visible page gives.
    std::vector<const TextUnit *> marked[2];
    for (const TextUnit &unit : units) {
        if (unit.inIngredients)
            marked[0].push_back(&unit);
        else if (unit.inSteps)
            marked[1].push_back(&unit);
    }
    Part bestIngredients = partOf(marked[0], Section::Ingredients, true);
    Part bestSteps = partOf(marked[1], Section::Steps, true);
    int ingredientBest = ingredientScore(bestIngredients) * 2, stepBest = stepScore(bestSteps) * 2;
    // Where the steps end: the notes follow them.
    size_t stepsAt = units.size();
    if (bestSteps.end)
        stepsAt = size_t(bestSteps.end - units.data());
    else
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i].inSteps)
                stepsAt = i;

    for (size_t i = 0; i < units.size(); ++i) {
        if (units[i].kind != TextUnit::Heading && units[i].kind != TextUnit::Label)
            continue;
        const Section section = sectionOf(units[i].text);
        if (section == Section::Ingredients) {
            const Part part = partOf(unitsAfter(units, i), section, false);
            if (const int score = ingredientScore(part); score > ingredientBest) {
                ingredientBest = score;
                bestIngredients = part;
            }
        } else if (section == Section::Steps) {
            const Part part = partOf(unitsAfter(units, i), section, false);
            if (const int score = stepScore(part); score > stepBest) {
                stepBest = score;
                bestSteps = part;
                stepsAt = i;
            }
        }
    }
    dropSecondCopy(bestIngredients.lines, bestIngredients.headings, Copies::InOtherUnits);
    dropSecondCopy(bestSteps.lines, bestSteps.headings, Copies::Same);
    recipe.ingredients = bestIngredients.lines;
    recipe.ingredientGroups = bestIngredients.headings;
    recipe.ingredientItems = int(bestIngredients.lines.size() - bestIngredients.headings.size());
    if (!bestSteps.headings.contains(int(bestSteps.lines.size()) - 1))
        dropClosingWish(bestSteps.lines);
    recipe.steps = bestSteps.lines;
    recipe.stepSections = bestSteps.headings;
    if (!recipe.steps.isEmpty())
        recipe.notes = notesAfter(units, stepsAt);
    dropClosingWish(recipe.notes);
    recipe.facts = factsOf(units);
    return recipe;
}
