#pragma once

#include <QStringView>

// Calls f(line, lineBreak) for every line of text, the break (CR LF, CR, LF or none at the end) as
// written, so a text rebuilt from the pieces is the text itself.
template <typename F> void forEachLine(QStringView text, F f)
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        qsizetype next = end;
        if (next < text.size())
            next += text[next] == u'\r' && next + 1 < text.size() && text[next + 1] == u'\n' ? 2 : 1;
        f(text.mid(start, end - start), text.mid(end, next - end));
        start = next;
    }
}
