#pragma once

#include <QString>

// A data folder as a long-time user's: names and authors with umlauts and other non-ASCII letters,
// about 300 bytes of ingredients and 1,000 of preparation per recipe, a 15 to 30 KB picture on one
// recipe in five, half of them own, spread over the six dimensions. At 100,000 recipes "RezList.dat"
// takes about 15 MB and "Rezepte.dat" about 590 MB. Made once per size and kept in the system's
// temporary folder, since writing it takes longer than what is measured; returns that folder
// (with the program's "Languages" in it), ending with '/'.
QString realisticStore(int recipes);

// A fresh copy of the store's data files and languages in `folder`.
void copyRealisticStore(int recipes, const QString &folder);
