#pragma once

#include <QString>
#include <QStringList>

// The words sites and cooks use for the category values, beyond the labels of the shipped language
// files: every value under its English label, with the names recipe pages give it in the languages
// they are written in ("Main course": "main dish", "Hauptspeise", "entrée", "secondi", ...).

// The English labels a page's word stands for (case ignored); empty when it names none.
QStringList labelsForWord(const QString &word);

// The English labels a recipe's name points to by its telling words ("Apfelkuchen" -> "Cake",
// "Linsensuppe" -> "Soup"), and, when its name says nothing, the main ingredient its ingredient
// lines name ("Hähnchenbrust" -> "Poultry").
QStringList labelsForName(const QString &name);
QStringList labelsForIngredients(const QStringList &ingredients);
