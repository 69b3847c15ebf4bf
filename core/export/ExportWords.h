#pragma once

#include "core/export/Cookbook.h"
#include "core/kitchen/Language.h"

#include <QString>

// The words of the export, per language; the language files have no lines for them.
struct ExportWords {
    CookbookWords cookbook;
    QString button;       // tool tip of the export buttons
    QString title;        // title of the export dialog and its messages
    QString whichRecipes; // label above the two choices
    QString allListed;    // every recipe of the tab's list
    QString onlySelected; // the selected recipe only
    QString format;       // label of the format box
    QString json;         // the formats, in the order of ExportFormat
    QString html;
    QString pdf;
    QString target;   // label of the target field
    QString browse;   // the dialog's file button
    QString written;  // "%1" recipes written to "%2"
    QString leftOut;  // heading of the recipes left out and why
    QString failed;   // the export to "%1" failed
    QString nothing;  // there is no recipe to export
    QString noTarget; // no target was given
};

const ExportWords &exportWords(Language language);
