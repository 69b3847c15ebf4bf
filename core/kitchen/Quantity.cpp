/*
 * Reads the amount at the start of an ingredient line, and writes amounts back as text.
 * readQuantity calls readNumber for a first number and asks rangeContinuation whether a dash or a
 * joining word follows; if so, it reads a second number as the upper end of a range. readNumber
 * tries, in a fixed order: a vulgar glyph, a leading point, a slash fraction, decimals, an
 * attached glyph and a mixed number. formatDecimal and formatFraction go the other way: they round
 * a scaled value to a short decimal, or to the nearest eighth or third as a glyph.
 */
#include "core/kitchen/Quantity.h"

#include "core/kitchen/Words.h"

#include <array>
#include <cmath>

namespace {

struct VulgarFraction {
    char16_t glyph;
    int numerator;
    int denominator;
};

// vulgarFraction searches this table linearly. The lowest code point here is ¼ at U+00BC, which
// its early return relies on.
constexpr std::array<VulgarFraction, 15> vulgarFractions{{
    {u'\u00BD', 1, 2},
    {u'\u00BC', 1, 4},
    {u'\u00BE', 3, 4},
    {u'\u2153', 1, 3},
    {u'\u2154', 2, 3},
    {u'\u2155', 1, 5},
    {u'\u2156', 2, 5},
    {u'\u2157', 3, 5},
    {u'\u2158', 4, 5},
    {u'\u2159', 1, 6},
    {u'\u215A', 5, 6},
    {u'\u215B', 1, 8},
    {u'\u215C', 3, 8},
    {u'\u215D', 5, 8},
    {u'\u215E', 7, 8},
}};

std::optional<double> vulgarFraction(QChar c)
{
    // No glyph in the table lies below U+00BC, so digits, letters and blanks return before the
    // search.
    if (c.unicode() < 0xBC)
        return std::nullopt;
    for (const VulgarFraction &f : vulgarFractions)
        if (c.unicode() == f.glyph)
            return double(f.numerator) / f.denominator;
    return std::nullopt;
}

bool isDigit(QStringView text, qsizetype i)
{
    // Only ASCII 0–9 count, unlike QChar::isDigit. An index at or past the end is simply not a
    // digit, so callers may look one past a number without their own bounds check.
    return i < text.size() && text[i].unicode() >= u'0' && text[i].unicode() <= u'9';
}

bool isFractionSlash(QChar c)
{
    return c == u'/' || c == u'\u2044';
}

// Digits at i, as a number; i moves past them.
double readDigits(QStringView text, qsizetype &i)
{
    double value = 0;
    // Reads nothing and returns 0 when i holds no digit; callers tell that case apart by i not
    // having moved.
    while (isDigit(text, i))
        value = value * 10 + (text[i++].unicode() - u'0');
    return value;
}

// "n/d" at i, when there is one; i moves past it.
std::optional<double> readSlashFraction(QStringView text, qsizetype &i)
{
    qsizetype j = i;
    const double numerator = readDigits(text, j);
    // This needs at least one digit, a slash and a digit right after the slash. "3/4 cup" gives
    // 0.75 with i at 3, while "3/ 4" or "3/x" leave i where it was.
    if (j == i || j + 1 >= text.size() || !isFractionSlash(text[j]) || !isDigit(text, j + 1))
        return std::nullopt;
    ++j;
    const double denominator = readDigits(text, j);
    // A zero denominator is refused without moving i. The caller then reads "1/0" as the whole
    // number 1 ending at the slash.
    if (denominator == 0)
        return std::nullopt;
    i = j;
    return numerator / denominator;
}

// end is the index just past the number; decimalComma records that a comma, not a point, marked
// the decimals.
struct Number {
    double value = 0;
    qsizetype end = 0;
    bool decimalComma = false;
};

std::optional<Number> readNumber(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return std::nullopt;
    if (const auto fraction = vulgarFraction(text[pos]))
        return Number{*fraction, pos + 1};
    if (text[pos] == u'.' && isDigit(text, pos + 1)) { // ".5 cup"
        qsizetype i = pos + 1;
        const double digits = readDigits(text, i);
        // The divisor is ten to the power of the number of digits read. ".25" reads 25 with i at
        // 3, so 25 / 10^(3-0-1) = 0.25.
        return Number{digits / std::pow(10.0, double(i - pos - 1)), i};
    }
    if (!isDigit(text, pos))
        return std::nullopt;
    qsizetype i = pos;
    // The slash fraction is tried before the whole number, so "1/2" becomes 0.5 and not 1 followed
    // by "/2".
    if (const auto fraction = readSlashFraction(text, i))
        return Number{*fraction, i};
    const double whole = readDigits(text, i);
    // A point or comma counts as a decimal mark only with a digit after it. "12,5" gives 12.5 with
    // decimalComma set, while "2." stays 2 ending at the point.
    if (i + 1 < text.size() && (text[i] == u'.' || text[i] == u',') && isDigit(text, i + 1)) {
        const bool comma = text[i] == u',';
        const qsizetype start = ++i;
        const double digits = readDigits(text, i);
        return Number{whole + digits / std::pow(10.0, double(i - start)), i, comma};
    }
    if (i < text.size()) {
        if (const auto fraction = vulgarFraction(text[i]))
            return Number{whole + *fraction, i + 1}; // "1½"
    }
    // A mixed number "1 1/2", "1 ½", "1-1/2" or "1 and 1/2" (a range never ends below where it starts).
    if (i + 1 < text.size() && (isBlank(text[i]) || text[i] == u'-')) {
        // j starts after the blank or hyphen, and an "and " or "und " there is skipped, case
        // ignored. "1 and 1/2" reaches the "1/2" at index 6 and gives 1.5.
        qsizetype j = i + 1;
        for (QStringView joiner : {u"and ", u"und "})
            if (equalsIgnoringCase(text.mid(j, joiner.size()), joiner))
                j += joiner.size();
        if (const auto fraction = vulgarFraction(text[j]))
            return Number{whole + *fraction, j + 1};
        if (const auto fraction = readSlashFraction(text, j); fraction && *fraction < 1)
            return Number{whole + *fraction, j};
    }
    // When no fraction follows, the number ends before the blank or hyphen. "2-3" returns 2 with
    // end 1, and rangeContinuation then finds the 3.
    return Number{whole, i};
}

bool isDash(QChar c)
{
    return c == u'-' || c == u'\u2013' || c == u'\u2014';
}

} // namespace

qsizetype rangeContinuation(QStringView text, qsizetype i)
{
    // A dash may stand with or without blanks around it, so "2-3" and "2 – 3" both continue at the
    // 3.
    const qsizetype j = skipBlanks(text, i);
    if (j < text.size() && isDash(text[j]))
        return skipBlanks(text, j + 1);
    // A word needs a blank before it, so "2to3" is no range.
    if (j == i)
        return -1;
    // Each word must also be followed by a blank, which the result skips. In "2 to 3" the first
    // number ends at 1, "to" is found at 2, and 5 is returned.
    for (QStringView word :
         {QStringView(u"bis"), QStringView(u"to"), QStringView(u"or"), QStringView(u"oder")}) {
        const qsizetype end = j + word.size();
        if (end < text.size() && isBlank(text[end]) && equalsIgnoringCase(text.mid(j, word.size()), word))
            return skipBlanks(text, end);
    }
    return -1;
}

Quantity Quantity::scaled(double factor) const
{
    // The separator and the ranged flag carry over unchanged; high is scaled too and stays 0 for a
    // single number.
    Quantity result = *this;
    result.low *= factor;
    result.high *= factor;
    return result;
}

std::optional<QuantityMatch> readQuantity(QStringView text, qsizetype pos)
{
    const auto first = readNumber(text, pos);
    if (!first)
        return std::nullopt;
    QuantityMatch match;
    match.quantity.low = first->value;
    match.end = first->end;
    match.decimalComma = first->decimalComma;
    const qsizetype secondStart = rangeContinuation(text, first->end);
    if (secondStart < 0)
        return match;
    const auto second = readNumber(text, secondStart);
    // A dash or word with no number after it is not consumed, and the match ends where the first
    // number did.
    if (!second)
        return match;
    match.quantity.ranged = true;
    match.quantity.high = second->value;
    // The separator is everything between the two numbers, blanks included: " bis " in "2 bis 3".
    match.quantity.rangeSeparator = text.mid(first->end, secondStart - first->end).toString();
    match.end = second->end;
    // A comma in either end marks the whole quantity as written with a decimal comma.
    match.decimalComma = match.decimalComma || second->decimalComma;
    return match;
}

QString formatDecimal(double value, Language language)
{
    // About three significant digits: 650 g, 12.5 g, 1.25 kg.
    const int decimals = value >= 100 ? 0 : value >= 10 ? 1 : 2;
    QString text = QString::number(value, 'f', decimals);
    // Zeros are trimmed only after a decimal point, so 100 keeps its zeros while 12.50 becomes
    // "12.5" and 2.00 becomes "2".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // 0.004 rounds to "0.00" and trims to "0"; the 'g' format then gives "0.004".
    if (text == u"0" && value > 0)
        text = QString::number(value, 'g', 2); // a trace of something stays visible
    // QString::number writes no group separators, so the point is the only mark to replace.
    if (language == Language::German)
        text.replace(u'.', u',');
    return text;
}

QString formatFraction(double value)
{
    // Eighths and thirds: what measuring spoons and cups hold.
    struct Step {
        double value;
        QStringView glyph;
    };
    static const std::array<Step, 11> steps{{{0, u""},
                                             {1.0 / 8, u"\u215B"},
                                             {1.0 / 4, u"\u00BC"},
                                             {1.0 / 3, u"\u2153"},
                                             {3.0 / 8, u"\u215C"},
                                             {1.0 / 2, u"\u00BD"},
                                             {5.0 / 8, u"\u215D"},
                                             {2.0 / 3, u"\u2154"},
                                             {3.0 / 4, u"\u00BE"},
                                             {7.0 / 8, u"\u215E"},
                                             {1, u""}}};
    // The fractional part goes to the nearest step. On a tie the earlier, smaller step wins,
    // because the test is strict.
    double whole = std::floor(value);
    const double rest = value - whole;
    const Step *nearest = &steps.front();
    for (const Step &step : steps)
        if (std::abs(rest - step.value) < std::abs(rest - nearest->value))
            nearest = &step;
    // A rest nearer 1 than ⅞ carries into the whole number: 2.95 gives "3".
    if (nearest == &steps.back())
        ++whole;
    // A positive amount that rounds to nothing shows as "⅛", never "0": 0.03 gives "⅛".
    if (whole == 0 && nearest->glyph.isEmpty())
        return value > 0 ? steps[1].glyph.toString() : QStringLiteral("0");
    // 1.66 becomes "1⅔"; 0.5 has no whole part and gives just "½".
    QString text = whole > 0 ? QString::number(whole, 'f', 0) : QString();
    text += nearest->glyph;
    return text;
}
