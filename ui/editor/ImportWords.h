#pragma once

#include "core/kitchen/Language.h"

#include <QString>

// The words of the editor's import controls, per language; the language files have no lines for them.
struct ImportWords {
    QString button;      // tool tip of the import button
    QString title;       // title of the import dialog and its messages
    QString prompt;      // above the dialog's address field
    QString browse;      // the dialog's file button
    QString recipeFiles; // file filter of the recipe formats
    QString allFiles;    // file filter of every file
    QString askAll;      // "%1" recipes at "%2": add them all?
    QString adding;      // the progress dialog's label
    QString cancel;      // the progress dialog's button
    QString added;       // "%1" of "%2" recipes from "%3" added
    QString notAdded;    // heading of the recipes not added and why
    QString cancelled;   // the batch was stopped
    QString noRecipe;    // "%1" holds no recipe
    QString failed;      // "%1" could not be imported
};

const ImportWords &importWords(Language language);
