#pragma once

#include "core/common/Language.h"
#include "core/export/ExportOutcome.h"
#include "core/export/ExportedRecipe.h"
#include "core/pages/NutritionFacts.h"
#include "core/pages/RecipePage.h"

#include <QByteArray>
#include <QList>
#include <QString>

class LanguageTexts;
class RecipeStore;

// The cookbook's own words in the chosen language.
struct CookbookWords {
    QString title;    // of the title page and the document
    QString count;    // "%1 recipes"
    QString contents; // heading of the table of contents
    QString notes;    // heading of a recipe's notes
    QString source;   // before a recipe's source address
    NutritionWords nutrition;
};

// The cookbook's words in a language, whatever language the program shows.
CookbookWords cookbookWords(Language language);

// How a cookbook looks: the recipe pages' font and headings, and its own words.
struct CookbookStyle {
    RecipePageFont font;
    const LanguageTexts &texts;
    CookbookWords words;
};

// A printable cookbook as one HTML page: a title page, a table of contents, and each recipe on a
// page of its own laid out as its recipe page. Pictures are files in a folder beside the page.
class Cookbook {
public:
    // The recipes in the order of their names; reading one that fails leaves it out (see failures).
    Cookbook(const RecipeStore &store, const QList<int> &records, const CookbookStyle &style);

    // The page, with the pictures under pictureFolder (a relative folder name). pageNumbers, when
    // given, holds one number per recipe for the table of contents; its place is kept blank without.
    QByteArray html(const QString &pictureFolder, const QList<int> &pageNumbers = {}) const;

    // The names of the recipes, in the cookbook's order.
    QList<QByteArray> names() const;
    const QStringList &failures() const { return m_failures; }

    bool hasPictures() const;
    // Writes the recipes' pictures as new files into the folder (ending with '/'), which syncs them
    // itself where they must last, under the names html() gives them. Throws Error naming what
    // could not be written.
    void writePictures(const QString &folder) const;

private:
    QString pictureFile(int index) const; // within the picture folder

    QList<ExportedRecipe> m_recipes;
    QStringList m_failures;
    RecipePageFont m_font;
    const LanguageTexts &m_texts;
    CookbookWords m_words;
};

// The folder of pictures that goes with a cookbook page: "Book.html" -> "Book_files".
QString cookbookPictureFolder(const QString &htmlPath);

// Writes the cookbook as outputHtml with its picture folder beside it. The pictures are put in
// place first and the page last, each whole, so an export that fails half-way leaves no page.
// Throws Error when a file cannot be written.
ExportOutcome exportCookbookHtml(const RecipeStore &store, const QList<int> &records,
                                 const QString &outputHtml, const CookbookStyle &style);
