#pragma once

#include "core/common/Language.h"
#include "core/pages/RecipePage.h"

#include <QByteArray>
#include <QList>
#include <optional>

struct AppContext;
class QWidget;

// What an export button does: asks with the export dialog, writes the list's recipes (or the
// selected one) and says in a message what was written, or why not.
void runExportDialog(AppContext &context, const QList<QByteArray> &listed,
                     const std::optional<QByteArray> &selected, Language language, const RecipePageFont &font,
                     QWidget *parent);
