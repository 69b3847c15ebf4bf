#pragma once

#include <QString>
#include <QStringList>

// The language a recipe's text is written in, told by the small words every recipe of that language
// uses ("und", "mit", "bis" against "and", "with", "until"), for sources that declare none: a code
// such as "de", or empty when the text does not tell clearly.
QString languageOfText(const QStringList &lines);
