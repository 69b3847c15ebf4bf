#pragma once

#include <QString>
#include <QStringList>

// How much of an outside text a message quotes: enough to recognise it, never a whole hostile input.
inline constexpr int kQuotedInputLength = 200;

// The text as a message quotes it: cut to about kQuotedInputLength characters, with "…" where it
// was cut, never inside a surrogate pair.
QString quotedInput(const QString &text);

// The first `shown` lines of a list of problems, and for the rest one line saying how many more
// there were ("… and 199,990 more"), so that a source with countless faults stays readable.
inline constexpr int kSummedUpLines = 10;
QStringList summedUp(const QStringList &lines, int shown = kSummedUpLines);
