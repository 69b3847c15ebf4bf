/*
 * Maps category dimensions and values to language texts, and turns tick lists into strings of '0'
 * and '1', compared either character by character or as a 32-bit mask.
 */
#include "core/store/Categories.h"

#include "core/common/LanguageTexts.h"

#include <algorithm>

namespace {

constexpr int kDimensionLabelIndex = 46;
constexpr int kFirstValueLabelIndex = 52;

} // namespace

QByteArray CategoryLabel(const LanguageTexts &texts, int dimension, int value)
{
    if (dimension < 1 || dimension > 6)
        return {};
    if (value == -1)
        return texts.text(kDimensionLabelIndex + dimension - 1).toUtf8();
    if (value < 1 || value > CategoryValueCounts[dimension - 1])
        return {};
    // Value labels run on dimension after dimension: dimension 2, value 3 gives 52 + 3 - 1 + 6 =
    // 60.
    int index = kFirstValueLabelIndex + value - 1;
    for (int d = 0; d < dimension - 1; ++d)
        index += CategoryValueCounts[d];
    return texts.text(index).toUtf8();
}

QByteArray CategoryBitString(const QList<bool> &ticks)
{
    QByteArray bits;
    bits.reserve(ticks.size());
    for (bool tick : ticks)
        bits += tick ? '1' : '0';
    return bits;
}

bool BitsOverlap(QByteArrayView a, QByteArrayView b)
{
    // Positions past the end of the shorter string count as unticked.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] == '1' && b[i] == '1')
            return true;
    return false;
}

quint32 CategoryBits(QByteArrayView categories)
{
    quint32 bits = 0;
    // Characters past the 32nd are dropped, so longer strings must be compared with BitsOverlap.
    for (qsizetype i = 0; i < std::min<qsizetype>(categories.size(), 32); ++i)
        if (categories[i] == '1')
            bits |= quint32(1) << i;
    return bits;
}
