#pragma once

#include "core/kitchen/Language.h"

#include <QString>

// The shipped language files as each language names them, for the language box's list; any other
// file shows its own name. "Info", "Donate" and "Language:" keep their captions in every language.
struct AboutWords {
    QString english, german;

    QString languageName(const QString &fileName) const;
};

const AboutWords &aboutWords(Language language);
