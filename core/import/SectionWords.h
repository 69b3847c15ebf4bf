#pragma once

#include <QString>

// What a heading on a recipe page introduces, told from its words in the languages recipe sites
// write ("Zutaten für 4 Personen", "Ingredients:", "Préparation", "作り方").
enum class Section { None, Ingredients, Steps, Other };

// Ingredients or Steps for a heading that names them; Other for a heading that starts a part of the
// page recipes keep apart (notes, nutrition, comments, related recipes); None for anything else.
Section sectionOf(const QString &heading);

// A heading that names a part and one group of it ("Zutaten für den Teig", "Ingredients for the
// filling"), not the whole part ("Zutaten", "Ingredients (serves 4)").
bool namesGroup(const QString &heading);
