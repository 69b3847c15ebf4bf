#pragma once

#include "core/common/Language.h"
#include "core/pages/RecipePage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The colours of the reading view, as "#rrggbb", taken from the desktop's light or dark scheme.
struct ReadingColours {
    QByteArray background = "#ffffff", text = "#1d1d1d", muted = "#5e5e5e", accent = "#8a4b08";
};

// The pixel size of body text for the font size box's "1" to "6" ("2", the default, and any other: 16).
int readingFontPixels(const QString &fontSize);

// A recipe set for reading and cooking: a sans-serif type sized after the chosen font size, the
// name as the largest heading, the author only when there is one, lines of at most about 70
// characters, the recipe's parts (introduction, facts, ingredient groups beside or, when narrow,
// above the numbered steps in their sections, notes, source), the picture at its own proportions.
// The texts are UTF-8 and shown as text, never as markup; the ingredient lines are read in
// `language`, the recipe's own.
QByteArray RenderReadingPage(QByteArrayView name, QByteArrayView author, QByteArrayView preparation,
                             bool hasPicture, QByteArrayView ingredients, const QString &fontSize,
                             const ReadingColours &colours, const LanguageTexts &texts, Language language);
