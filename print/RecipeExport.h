#pragma once

#include "interchange/Cookbook.h"

#include <QString>
#include <optional>

// The forms an export writes: one schema.org folder per recipe, or the cookbook as HTML or PDF.
enum class ExportFormat { Json, Html, Pdf };

// "json", "html" or "pdf", ignoring letter case.
std::optional<ExportFormat> exportFormatNamed(const QString &name);

// Writes the records in the format to output (a folder for JSON, a file for the cookbooks).
// The PDF needs a running QApplication. Throws Error, leaving no output that looks complete.
ExportOutcome exportRecipes(ExportFormat format, const RecipeStore &store, const QList<int> &records,
                            const QString &output, const CookbookStyle &style);
