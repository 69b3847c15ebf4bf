#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// One record of a recipe package, checked against the package data.
struct PackageRecord {
    QByteArray name, author, dimension, categories, language;
    qint64 preparationOffset = 0, preparationLength = 0;
    qint64 ingredientsOffset = 0, ingredientsLength = 0;
    qint64 pictureOffset = -1, pictureLength = 0; // offset -1: no picture
};

// Reads a whole package index against its data. Any bad record refuses the package: the
// Error names `packageName` and what is wrong, and nothing has been taken from it.
QList<PackageRecord> parsePackage(QByteArrayView index, QByteArrayView data, const QString &packageName);

// A recipe as a package carries it, with its pieces as bytes.
struct PackageRecipe {
    QByteArray name, author, dimension, categories, language;
    QByteArray preparation, ingredients;
    std::optional<QByteArray> picture;
};

// The pieces of a parsed record, cut out of the package data it was checked against.
PackageRecipe recipeOf(const PackageRecord &record, QByteArrayView data);

// The index and data files of a package holding the recipes in order: records of 18 lines
// (CR LF after each), own flag "False", pieces appended as preparation, ingredients, picture.
struct PackageFiles {
    QByteArray index, data;
};
PackageFiles writePackage(const QList<PackageRecipe> &recipes);
