#pragma once

#include "kitchen/Language.h"

#include <QString>

// The words of the About tab that the language files have no lines for, per language.
struct AboutWords {
    QString donate;   // Button2
    QString language; // Label1, above the language box
    // The shipped language files as this language names them; any other file shows its own name.
    QString english, german;

    QString languageName(const QString &fileName) const;
};

const AboutWords &aboutWords(Language language);
