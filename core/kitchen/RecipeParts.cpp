/*
 * Splits a recipe's preparation text into introduction, facts, step sections, notes and source,
 * and adds ingredient groups from the ingredients text; preparationText writes parts back as a
 * preparation text. readRecipeParts works in a fixed order. It takes the source from the last line
 * and makes everything after a notes heading into notes. It then cuts the rest into blank-line
 * blocks, lets readHead take introduction and facts off the front, and lets readSteps turn the
 * remaining blocks into sections. preparationText writes labels and layout that the same line
 * predicates recognise, so its output reads back into the same parts.
 */
#include "core/kitchen/RecipeParts.h"

#include "core/common/TextLines.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/RecipeWords.h"

#include <QRegularExpression>

namespace {

using Block = QStringList; // lines between blank lines

QStringList trimmedLines(const QString &text)
{
    QStringList lines;
    // Blank lines stay as empty strings, because blocksOf splits on them.
    forEachLine(text, [&](QStringView line, QStringView) { lines.append(line.trimmed().toString()); });
    return lines;
}

QList<Block> blocksOf(const QStringList &lines)
{
    QList<Block> blocks;
    Block current;
    for (const QString &line : lines) {
        // A run of empty lines closes one block only, and no block is ever empty.
        if (line.isEmpty()) {
            if (!current.isEmpty())
                blocks.append(current);
            current.clear();
        } else {
            current.append(line);
        }
    }
    if (!current.isEmpty())
        blocks.append(current);
    return blocks;
}

QString withoutColon(const QString &heading)
{
    // Blanks before the colon go too: "For the sauce :" gives "For the sauce".
    return heading.endsWith(QLatin1Char(':')) ? heading.chopped(1).trimmed() : heading;
}

bool allFacts(const Block &block)
{
    return std::all_of(block.cbegin(), block.cend(), [](const QString &line) { return isFactLine(line); });
}

// Introduction and facts in front of the steps; what is left of the blocks are the steps.
void readHead(QList<Block> &blocks, RecipeParts &parts)
{
    // The facts stand near the top: a step further down that names a time is a step.
    const auto searched = blocks.cbegin() + std::min<qsizetype>(blocks.size(), 4);
    // Only the first four blocks are searched. The blocks before a block made only of facts become
    // introduction paragraphs, each block's lines joined with "\n".
    const auto factBlock = std::find_if(blocks.cbegin(), searched, allFacts);
    if (factBlock != searched) {
        const qsizetype at = factBlock - blocks.cbegin();
        for (qsizetype i = 0; i < at; ++i)
            parts.introduction.append(blocks[i].join(QLatin1Char('\n')));
        parts.facts = blocks[at];
        blocks.remove(0, at + 1);
    } else if (!blocks.isEmpty()) {
        // Older texts: a line or two of introduction, then the facts, then the steps, in one block.
        Block &first = blocks.first();
        // Up to two leading non-fact lines may be introduction, and a run of fact lines must
        // follow them. With one line of introduction and two fact lines, start is 1 and end is 3,
        // and the rest of the block stays as steps.
        qsizetype start = 0;
        while (start < std::min<qsizetype>(first.size(), 2) && !isFactLine(first[start]))
            ++start;
        qsizetype end = start;
        while (end < first.size() && isFactLine(first[end]))
            ++end;
        // When no fact follows, the block is left whole and read as steps.
        if (end > start) {
            if (start > 0)
                parts.introduction.append(first.mid(0, start).join(QLatin1Char('\n')));
            parts.facts = first.mid(start, end - start);
            first.remove(0, end);
            if (first.isEmpty())
                blocks.removeFirst();
        }
    }
    // A block that opens with the word for the steps ends what comes before it.
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        // Only a block's first line is tested. Blocks are never empty here: blocksOf makes none,
        // and the removals above drop a block they empty.
        if (!isStepsHeading(blocks[b].first()))
            continue;
        // Without facts or introduction, the blocks before the heading become the introduction;
        // this reads back the "Preparation:" line preparationText writes between an introduction
        // and steps. With either present, a heading further down stays in the steps as an ordinary
        // line.
        if (parts.facts.isEmpty() && parts.introduction.isEmpty())
            for (qsizetype i = 0; i < b; ++i)
                parts.introduction.append(blocks[i].join(QLatin1Char('\n')));
        else if (b > 0)
            break;
        // The heading line itself is dropped, along with its block if that held nothing else.
        blocks.remove(0, b);
        blocks.first().removeFirst();
        if (blocks.first().isEmpty())
            blocks.removeFirst();
        break;
    }
}

// The steps of one section: its lines, or its paragraphs where blank lines part them.
QStringList stepsOf(const QList<Block> &body)
{
    QStringList steps;
    // Several blocks make one step per paragraph; a single block makes one step per line.
    if (body.size() > 1) {
        for (const Block &paragraph : body)
            steps.append(paragraph.join(QLatin1Char('\n')));
    } else if (!body.isEmpty()) {
        steps = body.first();
    }
    return steps;
}

void readSteps(const QList<Block> &blocks, RecipeParts &parts)
{
    QString heading;
    QList<Block> body;
    // An untitled section with no steps is not added; a titled one is, even when empty.
    const auto endSection = [&] {
        const QStringList steps = stepsOf(body);
        if (!steps.isEmpty() || !heading.isEmpty())
            parts.sections.append({heading, steps});
        body.clear();
    };
    for (qsizetype b = 0; b < blocks.size(); ++b) {
        Block paragraph;
        for (qsizetype i = 0; i < blocks[b].size(); ++i) {
            const QString &line = blocks[b][i];
            // The text's very last line is never taken for a heading, so a closing line ending in
            // ':' stays a step instead of opening an empty section.
            const bool last = b + 1 == blocks.size() && i + 1 == blocks[b].size();
            // A line ending in a colon heads a section where it opens a paragraph; a short one anywhere.
            const bool opensBlock = i == 0 && line.endsWith(QLatin1Char(':')) && !isFactLine(line) &&
                                    !isNoteLine(line) && !isStepsHeading(line);
            // A heading adds the paragraph in progress to the body, closes the section before it,
            // and starts a new body under itself.
            if (!last && (opensBlock || isSectionHeading(line))) {
                if (!paragraph.isEmpty())
                    body.append(paragraph);
                paragraph.clear();
                endSection();
                heading = withoutColon(line);
            } else if (isNoteLine(line)) {
                parts.notes.append(line);
            } else {
                paragraph.append(line);
            }
        }
        // body collects paragraphs across blocks until the next heading, so stepsOf sees the
        // section's whole body at once.
        if (!paragraph.isEmpty())
            body.append(paragraph);
    }
    endSection();
}

} // namespace

std::optional<double> servingsNumber(const QString &line)
{
    // The line is parsed as English whatever the recipe's language, and only a Servings line with
    // a positive lower amount counts.
    const IngredientLine parsed = parseIngredientLine(line, Language::English);
    if (parsed.kind == IngredientLine::Kind::Servings && parsed.quantity && parsed.quantity->low > 0)
        return parsed.quantity->low;
    return std::nullopt;
}

std::optional<double> RecipeParts::servings() const
{
    // The first fact that yields a number wins.
    for (const QString &fact : facts)
        if (const std::optional<double> number = servingsNumber(fact))
            return number;
    return std::nullopt;
}

QStringList RecipeParts::steps() const
{
    QStringList all;
    for (const StepSection &section : sections)
        all += section.steps;
    return all;
}

void addIngredientParts(RecipeParts &parts, const QString &ingredients)
{
    QList<IngredientGroup> &groups = parts.ingredients;
    // Lines before any heading go to an unnamed group, created only when such a line appears, so
    // an ingredients text that opens with a heading has no empty group.
    const auto group = [&]() -> IngredientGroup & {
        if (groups.isEmpty())
            groups.append(IngredientGroup{});
        return groups.last();
    };
    for (const QString &line : trimmedLines(ingredients)) {
        if (line.isEmpty())
            continue;
        const IngredientLine parsed = parseIngredientLine(line, Language::English);
        // A short servings line becomes a fact only when no servings are known yet; otherwise it
        // is dropped. Servings already in the facts, or an earlier servings line, therefore win.
        if (parsed.kind == IngredientLine::Kind::Servings && line.size() <= 40) {
            if (!parts.servings())
                parts.facts.append(line);
        } else if (line.endsWith(QLatin1Char(':')) && !parsed.quantity && line.size() <= 60) {
            // A colon-ended line of at most 60 characters with no quantity opens a new group.
            groups.append(IngredientGroup{withoutColon(line), {}, {}});
        } else if (isIngredientNote(line)) {
            group().notes.append(line);
        } else {
            group().lines.append(line);
        }
    }
}

RecipeParts readRecipeParts(const QString &ingredients, const QString &preparation)
{
    RecipeParts parts;
    QStringList lines = trimmedLines(preparation);
    // Trailing blank lines are dropped first, so a source line, if any, is the last line.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (!lines.isEmpty())
        if (const QString address = sourceAddressOf(lines.last()); !address.isEmpty()) {
            parts.source = address;
            lines.removeLast();
        }
    // The notes: everything after their heading.
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (isNotesHeading(lines[i])) {
            // Everything after the first notes heading is a note, blank lines aside, and the
            // preparation is cut off before the heading.
            for (qsizetype note = i + 1; note < lines.size(); ++note)
                if (!lines[note].isEmpty())
                    parts.notes.append(lines[note]);
            lines.resize(i);
            break;
        }
    QList<Block> blocks = blocksOf(lines);
    readHead(blocks, parts);
    QStringList notesAfter;
    // The notes-section lines are set aside so that note lines readSteps finds among the steps
    // come first, keeping the order they stood in.
    std::swap(notesAfter, parts.notes);
    readSteps(blocks, parts);
    parts.notes += notesAfter;
    // Typed numbers are dropped only once the sections are final, because the check runs across
    // all of them.
    dropTypedNumbers(parts.sections);
    // Ingredients come last, so servings already read from the facts decide whether an ingredient
    // servings line is kept.
    addIngredientParts(parts, ingredients);
    return parts;
}

void dropTypedNumbers(QList<StepSection> &sections)
{
    // Matches one to three digits, then '.', ')', ':' or a dash, then blanks before the text; for
    // "2) Stir" the match is "2) ", length 3.
    static const QRegularExpression number(QStringLiteral("^(\\d{1,3})\\s*(?:[.):]|[-–])\\s+(?=\\S)"));
    QList<std::pair<QString *, qsizetype>> cuts;
    for (StepSection &section : sections) {
        // A later section may restart at 1 or go on from the count so far. After "1. " and "2. ",
        // the next section may open with "1. " or "3. "; any other number leaves every step as it
        // is.
        int expected = 1;
        for (QString &step : section.steps) {
            const QRegularExpressionMatch match = number.match(step);
            // An unnumbered step counts as 0 and so stops the whole pass.
            const int counted = match.hasMatch() ? match.captured(1).toInt() : 0;
            // Numbering goes on across sections or starts again at each.
            if (counted != expected && !(counted == int(cuts.size()) + 1 && expected == 1))
                return;
            expected = counted + 1;
            cuts.append({&step, match.capturedLength()});
        }
    }
    // A single numbered step keeps its number. Cuts happen only after every step has passed the
    // check, so the steps change all together or not at all.
    if (cuts.size() < 2)
        return;
    for (const auto &[step, length] : std::as_const(cuts))
        step->remove(0, length);
}

QString preparationText(const RecipeParts &parts, const QString &languageCode)
{
    const bool german = isGermanCode(languageCode);
    QStringList blocks;
    // Introduction paragraphs are parted by blank lines, so each reads back as its own block.
    if (!parts.introduction.isEmpty())
        blocks.append(parts.introduction.join(QLatin1String("\r\n\r\n")));
    // Without facts, a steps label is written between introduction and steps so that readHead can
    // tell them apart when reading.
    if (!parts.facts.isEmpty())
        blocks.append(parts.facts.join(QLatin1String("\r\n")));
    else if (!parts.introduction.isEmpty())
        blocks.append(german ? QStringLiteral("Zubereitung:") : QStringLiteral("Preparation:"));
    for (const StepSection &section : parts.sections) {
        QStringList lines = section.steps;
        // The heading leads its block with its colon, where readSteps takes it for a section
        // heading.
        if (!section.heading.isEmpty())
            lines.prepend(section.heading + QLatin1Char(':'));
        blocks.append(lines.join(QLatin1String("\r\n")));
    }
    // These labels match isNotesHeading, so the lines after them read back as notes.
    if (!parts.notes.isEmpty())
        blocks.append((german ? QStringLiteral("Hinweise:") : QStringLiteral("Notes:")) +
                      QLatin1String("\r\n") + parts.notes.join(QLatin1String("\r\n")));
    if (!parts.source.isEmpty())
        blocks.append(sourceLine(parts.source, languageCode));
    // Lines end in CRLF throughout, and the blank lines between blocks are what blocksOf splits
    // on.
    return blocks.join(QLatin1String("\r\n\r\n"));
}
