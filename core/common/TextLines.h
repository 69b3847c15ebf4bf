#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// Splits bytes into lines at CR, LF or CR LF; a break at the very end makes no further line.
QList<QByteArray> splitLines(QByteArrayView bytes);

// The same, but a zero byte ends the text (server files).
QList<QByteArray> splitLinesUntilNul(QByteArrayView bytes);

// Where the first CR or LF at or after `from` lies, or `size` when there is none. Sixteen bytes are
// tested at a time: the recipe index is read this way at every start.
qsizetype lineBreakFrom(const char *data, qsizetype from, qsizetype size);
// Where the line after the break at `lineEnd` starts: past CR LF, a lone CR or a lone LF; `size`
// when the text ends there.
qsizetype lineAfter(const char *data, qsizetype lineEnd, qsizetype size);

// Every line followed by CR LF, the last one included.
QByteArray joinLinesCrLf(const QList<QByteArray> &lines);

// Wide text split at CR LF, CR, LF or U+2028; a break at the very end makes no further line.
QStringList splitTextLines(const QString &text);
