#pragma once

#include <QByteArrayView>
#include <QString>

// Empty when the bytes are valid UTF-8 without control characters (CR and LF allowed when
// `allowLineBreaks`); otherwise what is wrong, for the reason shown to the maintainers.
QString textProblem(QByteArrayView bytes, bool allowLineBreaks);

// Outside text shown on a terminal or in a reason: decoded, control characters as '?', shortened.
QString printable(QByteArrayView bytes, int maxCharacters = 80);
