#pragma once

#include <QStringView>

// The languages whose ingredient lines the kitchen code reads and writes. The language decides the
// decimal mark, the spelling of units and how plurals fold; lines of other languages read as English.
enum class Language { German, English };

// The language of a recipe's Language line or of a language file's name ("German", "English", ...).
inline Language languageNamed(QStringView name)
{
    return name.compare(u"German", Qt::CaseInsensitive) == 0 ? Language::German : Language::English;
}
