#pragma once

#include "core/common/Language.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

class LanguageTexts;

// The value labels for a dimension box position; none where the position names no dimension
// (no entry chosen, or the favourites entry).
QStringList valueLabelsAt(const LanguageTexts &texts, int position);

// The count shown in a recipe tab's status bar, as the narrow status bar can show it.
QString recipeCountText(int count, const LanguageTexts &texts);

// The texts below come from the program's messages in the tab's language.

// Tool tip of the undo-delete buttons.
QString undoDeleteHint(Language language);

// Tool tip of the export buttons.
QString exportHint(Language language);

// The count while the quick filter narrows the list: "12 of 340".
QString narrowedCountText(int shown, int total, Language language);

// The quick filter field's grey text and tool tip.
QString quickFilterPlaceholder(Language language);
QString quickFilterHint(Language language);

// The status bar's word after the Delete key put a recipe (UTF-8 name) into the recycle bin.
QString deletedStatusText(const QByteArray &name, Language language);

// The label before the scale box.
QString scaleLabelText(Language language);

// The line above scaled ingredients, naming the factor (as the language writes it).
QString scaledIngredientsLine(const QString &factor, Language language);

// Tool tip of the reading view buttons.
QString readingViewHint(Language language);

// The last entry of the recipe tabs' dimension boxes, listing every recipe of the tab.
QString allRecipesLabel(Language language);

// The status bar's word after Save stored a recipe (UTF-8 name).
QString savedStatusText(const QByteArray &name, Language language);

// The status bar's word while the list shows the hits of a search for query.
QString searchHitsText(int hits, const QString &query, Language language);

// The status bar's word after recipes were added to the collection.
QString recipesAddedText(int added, Language language);
