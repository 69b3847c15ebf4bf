#pragma once

#include <QStringView>

// The two languages the program speaks and reads: the interface's messages, and the ingredient lines
// the kitchen code reads and writes (the decimal mark, the spelling of units, how plurals fold).
// Anything else is taken as English.
enum class Language { German, English };

// The language of a recipe's Language line or of a language file's name ("German", "English", ...).
inline Language languageNamed(QStringView name)
{
    return name.compare(u"German", Qt::CaseInsensitive) == 0 ? Language::German : Language::English;
}
