#pragma once

#include "core/kitchen/RecipeParts.h"
#include "core/pages/NutritionFacts.h"

#include <QString>

#include <functional>

// A recipe's parts as HTML, the same on the reading page, in the cookbook and on the phone: the
// introduction as paragraphs, the facts as one line, ingredient group headings as headings, only
// the steps numbered (on through the sections), the notes after the steps, the source as a link.
// Texts are escaped; a line break inside a paragraph or step becomes <br>.

QString escapedText(const QString &text);
QString introductionHtml(const RecipeParts &parts);
// The facts, and where the recipe gives no nutrition of its own, the nutrition computed from its
// ingredient lines (read in `language`), with the lines not counted named below.
QString factsHtml(const RecipeParts &parts, Language language, const NutritionWords &words);
// The ingredient groups under a heading; `line` makes one ingredient's list item (escaped already).
QString ingredientsHtml(const RecipeParts &parts, const QString &heading,
                        const std::function<QString(const QString &line)> &item = {});
QString stepsHtml(const RecipeParts &parts, const QString &heading);
QString notesHtml(const RecipeParts &parts, const QString &heading);
QString sourceHtml(const RecipeParts &parts, const QString &label);
