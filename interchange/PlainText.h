#pragma once

#include <QString>
#include <QStringList>

// Text as a source gives it (maybe with tags and entities) made plain: tags removed, entities
// decoded, white space collapsed to single spaces, trimmed.
QString plainText(const QString &text);

// The same, kept as lines: line breaks and block elements (<p>, <li>, <br>, ...) end a line;
// empty lines are left out.
QStringList plainLines(const QString &text);
