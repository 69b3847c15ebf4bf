#pragma once

#include "core/kitchen/Language.h"

#include <QString>

// The words of the editor's questions about a recipe not yet saved and of its refusal of a nameless
// one, per language; the language files have no lines for them.
struct EditorWords {
    QString unsavedTitle; // title of both questions
    QString askReplace;   // "%1": the source whose recipe would replace the editor's
    QString replace;      // the button that lets the import go on
    QString keep;         // the button that keeps the editor as it is
    QString askClose;     // asked when the window closes
    QString save;         // the close question's buttons
    QString discard;
    QString cancel;
    QString noName; // Save refused a recipe without a name
};

const EditorWords &editorWords(Language language);
