/*
 * Splits an ImportedRecipe's flat preparation lines into RecipeParts. The first detailLines lines
 * become facts or one joined introduction. The remaining non-blank lines pass through StepReader,
 * which sorts each into steps, section headings, notes, facts or the source address. Lines listed
 * in sectionLines are headings outright; others become headings only by their shape. The recipe's
 * own notes follow any taken from the steps, and a page address replaces any source found in the
 * text.
 */
#include "core/import/ImportedParts.h"

namespace {

class StepReader {
public:
    // Starts with an unnamed section so steps before any heading have a place; finish removes it
    // if it stays empty.
    explicit StepReader(RecipeParts &parts) : m_parts(parts) { m_parts.sections.append(StepSection{}); }

    void heading(const QString &line)
    {
        // From a notes heading on, every step line goes to notes until the next heading.
        if (isNotesHeading(line)) {
            m_inNotes = true;
            return;
        }
        m_inNotes = false;
        QString name = line;
        // "Sauce :" and "Sauce::" both become "Sauce".
        while (name.endsWith(QLatin1Char(':')))
            name = name.chopped(1).trimmed();
        m_parts.sections.append(StepSection{name, {}});
    }

    void step(const QString &line, bool more)
    {
        StepSection &section = m_parts.sections.last();
        // This is checked first, so inside notes even fact and address lines stay notes.
        if (m_inNotes || isNoteLine(line)) {
            m_parts.notes.append(line);
        } else if (isNotesHeading(line)) {
            m_inNotes = true;
        } else if (const QString address = sourceAddressOf(line); !address.isEmpty()) {
            // Only the first address found is kept.
            if (m_parts.source.isEmpty())
                m_parts.source = address;
        } else if (isFactLine(line)) {
            if (!m_parts.facts.contains(line))
                m_parts.facts.append(line);
        } else if (isStepsHeading(line)) {
            // A steps heading itself is dropped.
            return;
        } else if (more && line.endsWith(QLatin1Char(':')) &&
                   (isSectionHeading(line) || (section.heading.isEmpty() && section.steps.isEmpty()))) {
            heading(line);
        } else {
            section.steps.append(line);
        }
    }

    void finish()
    {
        QList<StepSection> &sections = m_parts.sections;
        if (!sections.isEmpty() && sections.first().heading.isEmpty() && sections.first().steps.isEmpty())
            sections.removeFirst();
        // A heading with nothing after it would read as a step.
        if (!sections.isEmpty() && sections.last().steps.isEmpty())
            sections.removeLast();
        dropTypedNumbers(sections);
    }

private:
    RecipeParts &m_parts;
    bool m_inNotes = false;
};

} // namespace

RecipeParts importedParts(const ImportedRecipe &recipe)
{
    RecipeParts parts;
    QStringList introduction;
    // Clamped, so a detailLines larger than the list reads only the lines that exist.
    const int details = std::min(recipe.detailLines, int(recipe.preparation.size()));
    for (int i = 0; i < details; ++i)
        if (const QString line = recipe.preparation[i].simplified(); !line.isEmpty())
            (isFactLine(line) ? parts.facts : introduction).append(line);
    if (!introduction.isEmpty())
        parts.introduction.append(introduction.join(QLatin1Char(' ')));

    // Original indices are kept so that sectionLines, which hold them, still match. The count also
    // tells whether another non-blank line follows.
    QList<int> stepLines;
    for (int i = details; i < recipe.preparation.size(); ++i)
        if (!recipe.preparation[i].simplified().isEmpty())
            stepLines.append(i);
    StepReader steps(parts);
    for (qsizetype n = 0; n < stepLines.size(); ++n) {
        const QString line = recipe.preparation[stepLines[n]].simplified();
        if (recipe.sectionLines.contains(stepLines[n]))
            steps.heading(line);
        else
            steps.step(line, n + 1 < stepLines.size());
    }
    steps.finish();
    for (const QString &note : recipe.notes)
        if (const QString line = note.simplified(); !line.isEmpty())
            parts.notes.append(line);
    // A last note that is only an address moves into the source.
    if (!parts.notes.isEmpty())
        if (const QString address = sourceAddressOf(parts.notes.last()); !address.isEmpty()) {
            parts.notes.removeLast();
            if (parts.source.isEmpty())
                parts.source = address;
        }
    // The recipe's page address wins over any address found in the text.
    if (!recipe.address.isEmpty())
        parts.source = recipe.address.trimmed();
    return parts;
}
