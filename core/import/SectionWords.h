#pragma once

#include <QString>

// What a heading on a recipe page introduces, told from its words in the languages recipe sites
// write ("Zutaten für 4 Personen", "Ingredients:", "Préparation", "作り方").
enum class Section { None, Ingredients, Steps, Notes, Other };

// Ingredients, Steps or Notes (a recipe's notes and tips) for a heading that names them; Other for
// a heading that starts another part of the page recipes keep apart (nutrition, serving
// suggestions, comments, related recipes); None for anything else.
Section sectionOf(const QString &heading);

// A heading that names a part and one group of it ("Zutaten für den Teig", "Ingredients for the
// filling"), not the whole part ("Zutaten", "Ingredients (serves 4)").
bool namesGroup(const QString &heading);

// A plain line that titles a part as a heading would: the part's word alone, or followed by whom
// or what it is for ("Zutaten für 1 Springform (26 cm)", "Ingredients (serves 4)"), never a
// sentence that starts with the word ("Preparation is quick").
bool titlesPart(const QString &line);
