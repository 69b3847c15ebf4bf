/*
 * Three clean-up passes over a parsed ImportedRecipe. The first drops or moves ingredient lines
 * that are not ingredients. The second moves serving notes that trail the steps into the notes.
 * The third cuts a list shown twice down to one copy. All of them keep the recipe's layout rules:
 * the first detailLines lines of preparation are not steps, and sectionLines holds the preparation
 * indexes of section headings, which are kept in step when lines are removed. Headings and labels
 * are recognised through sectionOf and namesGroup.
 */
#include "core/import/StrayLines.h"

#include "core/import/RepeatedLists.h"
#include "core/import/SectionWords.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isAllergenNote(const QString &line)
{
    // This matches only at the start after any non-word characters, such as a bullet. It takes
    // either a label with a colon ("Contains:", "Allergene:") or a may-contain phrase ("Kann
    // Spuren von…").
    static const QRegularExpression allergens(
        QStringLiteral(
            "^\\W*(?:(?:contains|allergens?|allergy (?:advice|information)|allergene?|"
            "allergenhinweise?|enthält|allergènes?|contient|allergeni|contiene|alérgenos|"
            "allergenen|bevat|allergener|indeholder|innehåller)\\s*:|"
            "(?:may contain|kann spuren|peut contenir|può contenere|puede contener|kan sporen)\\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return allergens.match(line).hasMatch();
}

bool isGroupLabel(const QString &line)
{
    static const QRegularExpression amount(QStringLiteral("^\\W*[\\d½¼¾⅓⅔⅛]"));
    // A line of up to 60 characters that ends in ':' and does not open with a digit or fraction is
    // a label. "Für den Teig:" is a label; "2 Eier:" and "½ cup:" are not.
    return line.size() <= 60 && line.endsWith(QLatin1Char(':')) && !amount.match(line).hasMatch();
}

// "Ingredients", "You will need:", "Zutaten für 4 Personen": the list's own title, not a group's.
bool namesWholeList(const QString &line)
{
    return line.size() <= 40 && sectionOf(line) == Section::Ingredients && !namesGroup(line);
}

// A line that begins with the name of a notes block and a colon ("Serviervorschlag: Reis").
bool startsNote(const QString &line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'));
    // The colon must come after the first character and within 40. A line that opens with ':'
    // never counts.
    return colon > 0 && colon <= 40 && sectionOf(line.left(colon)) == Section::Notes;
}

} // namespace

void moveStrayIngredientLines(ImportedRecipe &recipe)
{
    QStringList kept;
    for (qsizetype i = 0; i < recipe.ingredients.size(); ++i) {
        // The simplified text is only tested. A kept line keeps its original text, while a moved
        // allergen note is stored simplified.
        const QString line = recipe.ingredients[i].simplified();
        if (isAllergenNote(line)) {
            recipe.notes.append(line);
            continue;
        }
        if (namesWholeList(line))
            continue;
        kept.append(recipe.ingredients[i]);
    }
    // A label with no line after it heads nothing.
    while (!kept.isEmpty() && isGroupLabel(kept.last().simplified()))
        kept.removeLast();
    recipe.ingredients = kept;
}

void moveTrailingNotes(ImportedRecipe &recipe)
{
    QStringList &lines = recipe.preparation;
    // This returns the highest heading index, or -1 when there is none. It is called again after
    // the first step, because that step may remove the last heading.
    const auto lastHeading = [&] {
        const QList<int> &headings = recipe.sectionLines;
        return headings.isEmpty() ? -1 : *std::max_element(headings.cbegin(), headings.cend());
    };
    QStringList notes;
    // A last section of serving suggestions: its steps are notes, its heading goes.
    if (const int heading = lastHeading(); heading >= recipe.detailLines && heading < lines.size() &&
                                           sectionOf(lines[heading]) == Section::Notes) {
        // Everything after the heading becomes a note, and preparation is cut to just before it.
        notes = lines.mid(heading + 1);
        lines.resize(heading);
        recipe.sectionLines.removeAll(heading);
    }
    const int heading = lastHeading();
    // Trailing "Name: text" lines are taken from the end upward. The loop stops at the last
    // heading, so the lines of a section are not taken, and it never reaches the detail lines.
    // Prepending keeps their order.
    while (lines.size() > recipe.detailLines && lines.size() - 1 > heading && startsNote(lines.last()))
        notes.prepend(lines.takeLast());
    // Moved notes come before the recipe's existing notes.
    recipe.notes = notes + recipe.notes;
}

void dropSecondCopies(ImportedRecipe &recipe)
{
    QList<int> groups;
    for (int i = 0; i < recipe.ingredients.size(); ++i)
        if (isGroupLabel(recipe.ingredients[i].simplified()))
            groups.append(i);
    dropSecondCopy(recipe.ingredients, groups, Copies::InOtherUnits);

    // Steps are compared without the detail lines. The section indexes are rebased by detailLines
    // to match, and after dropSecondCopy they are read back in the steps' indexes.
    QStringList steps = recipe.preparation.mid(recipe.detailLines);
    QList<int> sections;
    for (const int line : std::as_const(recipe.sectionLines))
        sections.append(line - recipe.detailLines);
    const qsizetype before = steps.size();
    dropSecondCopy(steps, sections, Copies::Same);
    // When no step was removed, preparation and sectionLines are left exactly as they were.
    if (steps.size() == before)
        return;
    // Preparation is rebuilt as the detail lines plus the kept steps. The indexes are shifted back
    // by detailLines.
    recipe.preparation = recipe.preparation.mid(0, recipe.detailLines) + steps;
    recipe.sectionLines.clear();
    for (const int line : std::as_const(sections))
        recipe.sectionLines.append(line + recipe.detailLines);
}
