#pragma once

#include <QString>
#include <QStringList>

// Text as a source gives it (maybe with tags and entities) made plain: tags removed, entities
// decoded, white space collapsed to single spaces, trimmed.
QString plainText(const QString &text);

// The same, kept as lines: in text with tags, block elements (<p>, <li>, <br>, ...) end a line and
// inline elements join theirs; in text without tags ("bake < 30 min" has none), its line breaks do.
// Empty lines are left out.
QStringList plainLines(const QString &text);

// The lines of text that is plain already (a JSON file's strings): nothing is decoded, white
// space is tidied; empty lines are left out.
QStringList textLines(const QString &text);
