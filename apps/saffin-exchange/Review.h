#pragma once

#include "core/store/RecipePackage.h"

#include <QList>
#include <QString>

class ExchangeFolder;
struct ReviewState;

// The received recipe of an entry, read back from its package in the private folder.
PackageRecipe receivedRecipe(const ExchangeFolder &folder, int id);

// Name and author of every entry of the published catalogue "Rezepte.txt".
QList<std::pair<QByteArray, QByteArray>> catalogueNamesAndAuthors(const ExchangeFolder &folder);

// Marks pending (or rejected) entries accepted. A recipe whose name is already in the catalogue
// or accepted under the same author is refused unless `force`. Throws Error naming the entry.
void acceptEntry(const ExchangeFolder &folder, ReviewState &state, int id, bool force);

// Marks a pending or accepted entry rejected with the reason. Throws Error naming the entry.
void rejectEntry(ReviewState &state, int id, const QString &why);

// Writes the entry's page as the program renders it ("Rezept.htm" with "temp.jpg" beside it)
// into its own folder and returns the page's path. Every text of the upload is HTML-escaped and
// the page carries a Content-Security-Policy that runs no script.
QString showEntry(const ExchangeFolder &folder, ReviewState &state, int id);
