#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// A recipe read as its parts from its two plain texts, the one reading every view and every
// format uses. The texts stay as they are stored; the parts are only ever read from them.

struct IngredientGroup {
    QString heading;   // without its colon; empty for the lines before the first heading
    QStringList lines; // the ingredient lines, as written
    QStringList notes; // lines about the amounts ("(Mengen für das 1¼-fache Rezept)"): never scaled or listed
};

struct StepSection {
    QString heading;   // without its colon; empty for steps before the first heading
    QStringList steps; // a step typed over several lines keeps its line breaks as "\n"
};

struct RecipeParts {
    QStringList introduction; // paragraphs; a typed paragraph keeps its line breaks as "\n"
    QStringList facts;        // "Serves 4", "Preparation: 10 min", "Per serving: 419 kcal", as written
    QList<IngredientGroup> ingredients;
    QList<StepSection> sections;
    QStringList notes;
    QString source; // the page's address

    // The number of servings the recipe names (in its facts or among its ingredients); a range
    // counts as its lower end.
    std::optional<double> servings() const;
    // Every step in order, whatever its section.
    QStringList steps() const;
    bool operator==(const RecipeParts &) const = default;
};

inline bool operator==(const IngredientGroup &a, const IngredientGroup &b)
{
    return a.heading == b.heading && a.lines == b.lines && a.notes == b.notes;
}
inline bool operator==(const StepSection &a, const StepSection &b)
{
    return a.heading == b.heading && a.steps == b.steps;
}

// The parts of a recipe from its stored ingredients and preparation texts. The layout
// preparationText writes is read back exactly; texts typed by people, older versions and other
// programs are read by the same rules: a step ends at its line's end, or, where the steps of a
// section are parted by blank lines, at a blank line.
RecipeParts readRecipeParts(const QString &ingredients, const QString &preparation);

// The ingredient groups of an ingredients text into the parts; a servings line among them counts
// as a fact when the facts name no servings.
void addIngredientParts(RecipeParts &parts, const QString &ingredients);

// The preparation text for the parts (the ingredients text is their lines as they are): the
// introduction, a blank line, the facts, a blank line, the step sections (each heading ending in
// ":" after a blank line), "Notes:" / "Hinweise:" with the notes, the source line last. Steps,
// notes and paragraphs are single lines. The language code picks the words of the labels.
QString preparationText(const RecipeParts &parts, const QString &languageCode);

// What the reader takes a line for, for writers that must keep a line from being read as another
// part: a section heading ("For the sauce:"), a fact ("Serves 4", "Prep time: 10 min"), a note
// ("Tip: …") or the start of the notes ("Notes:"), the source ("Source: https://…"), the word that
// starts the steps ("Preparation:").
bool isSectionHeading(const QString &line);
bool isFactLine(const QString &line);
bool isNoteLine(const QString &line);
bool isIngredientNote(const QString &line); // "(Mengen für das 1¼-fache Rezept)", "Tip: …"
bool isNotesHeading(const QString &line);
QString sourceAddressOf(const QString &line);
bool isStepsHeading(const QString &line);

// The number of servings a line names ("Serves 4", "Für 4 Personen", "4 Portionen"); a range counts
// as its lower end.
std::optional<double> servingsNumber(const QString &line);

// Steps that count up from 1 in typed numbers ("1. ", "2) ") lose them: the views number steps.
void dropTypedNumbers(QList<StepSection> &sections);
