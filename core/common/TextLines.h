#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>

// Splits bytes into lines at CR, LF or CR LF; a break at the very end makes no further line.
QList<QByteArray> splitLines(QByteArrayView bytes);

// The same, but a zero byte ends the text (server files).
QList<QByteArray> splitLinesUntilNul(QByteArrayView bytes);

// Where the first CR or LF at or after `from` lies, or `size` when there is none. Sixteen bytes are
// tested at a time: the recipe index is read this way at every start.
qsizetype lineBreakFrom(const char *data, qsizetype from, qsizetype size);
// Where the line after the break at `lineEnd` starts: past CR LF or any other single break
// character; `size` when the text ends there.
template <typename Char> qsizetype lineAfter(const Char *data, qsizetype lineEnd, qsizetype size)
{
    if (lineEnd + 1 < size && data[lineEnd] == u'\r' && data[lineEnd + 1] == u'\n')
        return lineEnd + 2;
    return std::min(lineEnd + 1, size);
}

// Whether U+2028, the line separator, ends a line of wide text besides CR and LF.
enum class LineSeparator { NoBreak, Break };

// Calls f(line, lineBreak) for every line of text, the break (CR LF, CR, LF, U+2028 where it breaks,
// or none at the end) as written, so a text rebuilt from the pieces is the text itself.
template <LineSeparator separator = LineSeparator::NoBreak, typename F>
void forEachLine(QStringView text, F f)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    while (start < size) {
        qsizetype end = start;
        while (end < size && text[end] != u'\r' && text[end] != u'\n' &&
               (separator == LineSeparator::NoBreak || text[end] != QChar(0x2028)))
            ++end;
        const qsizetype next = lineAfter(text.data(), end, size);
        f(text.mid(start, end - start), text.mid(end, next - end));
        start = next;
    }
}

// Every line followed by CR LF, the last one included.
QByteArray joinLinesCrLf(const QList<QByteArray> &lines);

// Wide text split at CR LF, CR, LF or U+2028; a break at the very end makes no further line.
QStringList splitTextLines(const QString &text);
