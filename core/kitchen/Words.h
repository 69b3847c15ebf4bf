#pragma once

#include <QStringView>
#include <initializer_list>

// Comparing the words of ingredient lines without regard to letter case, quickly: nearly every letter
// is ASCII, so only the others go through Unicode case folding.

inline char16_t foldedLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
    return c.toCaseFolded().unicode();
}

inline int compareIgnoringCase(QStringView a, QStringView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = foldedLetter(a[i]);
        const char16_t y = foldedLetter(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

inline bool equalsIgnoringCase(QStringView a, QStringView b)
{
    return a.size() == b.size() && compareIgnoringCase(a, b) == 0;
}

inline bool equalsAny(QStringView word, std::initializer_list<QStringView> words)
{
    for (QStringView w : words)
        if (equalsIgnoringCase(word, w))
            return true;
    return false;
}

// A space between words or numbers; pages copied from the web put no-break and thin spaces there.
inline bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\u00A0' || u == u'\u2009' || u == u'\u202F';
}

inline qsizetype skipBlanks(QStringView text, qsizetype i)
{
    while (i < text.size() && isBlank(text[i]))
        ++i;
    return i;
}

// Where the letters starting at pos end.
inline qsizetype lettersEnd(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos].isLetter())
        ++pos;
    return pos;
}
