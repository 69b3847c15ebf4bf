#pragma once

#include <QStringList>

#include <vector>

#include <gumbo.h>

// A piece of the page's text in reading order: what a reader sees as one line.
struct TextUnit {
    enum Kind { Heading, Label, Item, Paragraph, Rule } kind;
    int level; // 1 to 6 for headings, 7 for labels, 8 for the rest
    QString text;
    QString step;                // the text as a step: without a number printed before it
    bool inIngredients, inSteps; // inside an element whose class names the part
};

// A page's text as a reader sees it, in reading order: headings, labels, list entries, paragraphs
// and rules. Navigation, comments, advertising and controls are left out.
struct TextUnits {
    std::vector<TextUnit> units;
    QString firstHeading;        // of the first <h1>
    QStringList recipeHeadings;  // of elements whose class calls them the recipe's name or title
    QStringList recipeSummaries; // of elements whose class calls them the recipe's summary
};

TextUnits textUnits(const GumboNode *root);

// "3", "3.", "Step 3", "Schritt 3:", "Étape 3": a number a page prints before a step.
bool isNumbering(const QString &text);
