#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <map>
#include <string>

// Test material for backup and restore.

// A collection in the data folder (ending with '/'), made through the store: recipes with umlauts, one
// with a picture, one deleted into the recycle bin, and every other data file with some content.
// `first` names its first recipe.
void fillCollection(const QString &dataDir, const char *first);

// One more recipe added through the store.
void addRecipe(const QString &dataDir, const char *name, bool withPicture);

// The data files that exist in the folder, name → bytes.
QMap<QString, QByteArray> dataFiles(const QString &dataDir);

// Every file below the folder, relative path → bytes.
QMap<QString, QByteArray> folderContents(const QString &folder);

// Files by name with their size and the start of their SHA-256: what a failed comparison prints.
std::map<std::string, std::string> digest(const QMap<QString, QByteArray> &files);

// A manifest listing these files with their true sizes and sums.
QByteArray manifestFor(const QList<QPair<QString, QByteArray>> &files);
