#pragma once

#include "core/export/Cookbook.h"

// Prints the cookbook into a PDF at outputPdf through the HTML view's own PDF printing, with the
// page of each recipe in its table of contents. Needs a running QApplication (any platform, also
// offscreen). The PDF is written whole at the end; a recipe that cannot be read is left out and
// named in the outcome. Throws Error when the page cannot be printed or the file not written.
ExportOutcome exportCookbookPdf(const RecipeStore &store, const QList<int> &records, const QString &outputPdf,
                                const CookbookStyle &style);
