#pragma once

#include "core/export/Cookbook.h"

#include <QString>
#include <functional>
#include <optional>

// The forms an export writes: one schema.org folder per recipe, or the cookbook as HTML or PDF.
enum class ExportFormat { Json, Html, Pdf };

// "json", "html" or "pdf", ignoring letter case.
std::optional<ExportFormat> exportFormatNamed(const QString &name);

// Prints the cookbook into a PDF file; the windows tier has the one that prints through its HTML view.
using CookbookPdfWriter = std::function<ExportOutcome(const RecipeStore &store, const QList<int> &records,
                                                      const QString &outputPdf, const CookbookStyle &style)>;

// Writes the records in the format to output (a folder for JSON, a file for the cookbooks); a PDF
// through writePdf. Throws Error, leaving no output that looks complete.
ExportOutcome exportRecipes(ExportFormat format, const RecipeStore &store, const QList<int> &records,
                            const QString &output, const CookbookStyle &style,
                            const CookbookPdfWriter &writePdf);
