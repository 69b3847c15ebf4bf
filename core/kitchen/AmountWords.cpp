/*
 * Recognizes amounts written as English or German words at a position in a recipe line, such as
 * single number words, half pairs and ranges, and finds where the wording around an amount ends.
 * readNumberWord looks words up in the numberWords table through wordAt and numberWord, and may
 * hand the upper bound of a range to readQuantity. afterLeadWords and afterVagueWords return
 * positions past hedging or vague words, so callers can read the amount after them. isSizeWord and
 * isTimeOrTemperatureWord are plain word lists for classifying the word next to a number.
 */
#include "core/kitchen/AmountWords.h"

#include "core/kitchen/Words.h"

#include <array>

namespace {

// Each entry records its language, so a matched amount reports whether the line reads as English
// or German.
struct NumberWord {
    QStringView word;
    double value;
    Language language;
};

constexpr auto De = Language::German;
constexpr auto En = Language::English;

// Words a recipe writes for its amounts; "a" and "ein" count one of whatever follows.
constexpr std::array<NumberWord, 37> numberWords{{
    {u"a", 1, En},
    {u"an", 1, En},
    {u"one", 1, En},
    {u"two", 2, En},
    {u"three", 3, En},
    {u"four", 4, En},
    {u"five", 5, En},
    {u"six", 6, En},
    {u"seven", 7, En},
    {u"eight", 8, En},
    {u"nine", 9, En},
    {u"ten", 10, En},
    {u"eleven", 11, En},
    {u"twelve", 12, En},
    {u"half", 0.5, En},
    {u"ein", 1, De},
    {u"eine", 1, De},
    {u"einen", 1, De},
    {u"einem", 1, De},
    {u"einer", 1, De},
    {u"eins", 1, De},
    {u"zwei", 2, De},
    {u"drei", 3, De},
    {u"vier", 4, De},
    {u"fünf", 5, De},
    {u"sechs", 6, De},
    {u"sieben", 7, De},
    {u"acht", 8, De},
    {u"neun", 9, De},
    {u"zehn", 10, De},
    {u"zwölf", 12, De},
    {u"halbe", 0.5, De},
    {u"halber", 0.5, De},
    {u"halbes", 0.5, De},
    {u"halben", 0.5, De},
    {u"anderthalb", 1.5, De},
    {u"eineinhalb", 1.5, De},
}};

// The word at pos and where the next word starts (after one space); -1 when no space follows.
struct Word {
    QStringView text;
    qsizetype next;
};

// The returned word never includes a trailing full stop, but next is counted past it, so callers
// can compare next with the word's length to tell whether a full stop was there.
Word wordAt(QStringView text, qsizetype pos)
{
    const qsizetype end = lettersEnd(text, pos);
    qsizetype next = end;
    if (next < text.size() && text[next] == u'.')
        ++next;
    return {text.mid(pos, end - pos), next < text.size() && isBlank(text[next]) ? next + 1 : -1};
}

// A linear, case-insensitive search that returns the first matching entry, or null when the word
// is not in the table.
const NumberWord *numberWord(QStringView word)
{
    for (const NumberWord &n : numberWords)
        if (equalsIgnoringCase(word, n.word))
            return &n;
    return nullptr;
}

bool isLeadWord(QStringView word)
{
    return equalsAny(word,
                     {u"about",      u"approx",   u"approximately", u"around",  u"roughly",    u"scant",
                      u"generous",   u"heaping",  u"heaped",        u"rounded", u"level",      u"good",
                      u"lightly",    u"loosely",  u"firmly",        u"packed",  u"ca",         u"circa",
                      u"etwa",       u"ungefähr", u"knapp",         u"gut",     u"reichlich",  u"gehäuft",
                      u"gestrichen", u"just",     u"over",          u"under",   u"nearly",     u"je",
                      u"up",         u"at",       u"least",         u"to",      u"mindestens", u"bis",
                      u"zu"});
}

} // namespace

std::optional<WordAmount> readNumberWord(QStringView text, qsizetype pos)
{
    if (pos >= text.size() || !text[pos].isLetter())
        return std::nullopt;
    const Word first = wordAt(text, pos);
    const NumberWord *number = numberWord(first.text);
    // With "two cups" at pos 0, next is 4 and 4-0-1 equals the word's length 3, so it is accepted;
    // with "two. cups", next is 5 and 5-0-1 is 4, more than 3, so it is rejected; a word at the
    // end of the text has next -1 and is rejected too.
    if (!number || first.next < 0 || first.text.size() < first.next - pos - 1)
        return std::nullopt; // a full stop after it makes it no number word
    WordAmount amount{{}, number->language};
    amount.match.quantity.low = number->value;
    amount.match.end = pos + first.text.size();
    // "half a lemon", "a half cup", "eine halbe Zitrone"
    const Word second = wordAt(text, first.next);
    // The second word must itself be followed by a space, so "half a" at the end of the text stays
    // a plain 0.5 ending after "half".
    if (const NumberWord *after = numberWord(second.text); after && second.next >= 0) {
        // The size limit admits only "a" or "an" after "half", not "eine"; for "half a lemon" the
        // end moves to first.next + 1, just past "a".
        const bool halfOfOne = number->value == 0.5 && after->value == 1 && second.text.size() <= 2;
        const bool oneHalf = number->value == 1 && after->value == 0.5;
        if (halfOfOne || oneHalf) {
            amount.match.quantity.low = 0.5;
            amount.match.end = first.next + second.text.size();
        }
    }
    // "one or two", "zwei bis drei", "ein bis 2"
    const qsizetype secondStart = rangeContinuation(text, amount.match.end);
    if (secondStart < 0)
        return amount;
    double high = 0;
    qsizetype end = 0;
    // A digit upper bound is taken without comparing it to the lower one, but a digit range such
    // as "2-3" is not nested inside the word range.
    if (const auto digits = readQuantity(text, secondStart); digits && !digits->quantity.ranged) {
        high = digits->quantity.low;
        end = digits->end;
    } else if (const Word word = wordAt(text, secondStart); const NumberWord *n = numberWord(word.text)) {
        // A word bound must exceed the lower one, so "two or one" keeps just 2 and ends after
        // "two".
        if (n->value <= amount.match.quantity.low)
            return amount;
        high = n->value;
        end = secondStart + word.text.size();
    } else {
        return amount;
    }
    amount.match.quantity.ranged = true;
    amount.match.quantity.high = high;
    // The separator is kept exactly as written, including its spaces, for example " or " in "one
    // or two".
    amount.match.quantity.rangeSeparator =
        text.mid(amount.match.end, secondStart - amount.match.end).toString();
    amount.match.end = end;
    return amount;
}

// Returns pos unchanged when no lead words start there, so a caller can always continue reading at
// the result.
qsizetype afterLeadWords(QStringView text, qsizetype pos)
{
    if (pos < text.size() && (text[pos] == u'~' || text[pos] == u'\u2248')) // "~2 cups", "≈ 500 g"
        return skipBlanks(text, pos + 1);
    if (pos >= text.size() || !text[pos].isLetter())
        return pos;
    qsizetype i = pos;
    // At most three lead words are skipped, enough for "up to" or "at least"; an article and the
    // lead word after it count as one.
    for (int words = 0; words < 3; ++words) {
        Word word = wordAt(text, i);
        if (word.next < 0)
            break;
        // "A generous ½ teaspoon": the article belongs to the word after it.
        if (equalsAny(word.text, {u"a", u"an"})) {
            const Word after = wordAt(text, word.next);
            if (!isLeadWord(after.text) || after.next < 0)
                break;
            word = after;
        }
        if (!isLeadWord(word.text))
            break;
        i = word.next;
        i = skipBlanks(text, i);
    }
    return i;
}

// Unlike afterLeadWords, this consumes at most one vague phrase and returns pos when none is
// found.
qsizetype afterVagueWords(QStringView text, qsizetype pos)
{
    if (pos >= text.size() || !text[pos].isLetter())
        return pos;
    // These German prefixes are matched with their trailing space included, so "n. B." at the very
    // end of the text does not match.
    for (QStringView asLiked : {u"n. B. ", u"n.B. ", u"nach Belieben "})
        if (equalsIgnoringCase(text.mid(pos, asLiked.size()), asLiked))
            return pos + asLiked.size();
    const Word first = wordAt(text, pos);
    if (first.next < 0)
        return pos;
    if (equalsAny(first.text, {u"some", u"several", u"etwas", u"einige", u"wenig", u"mehrere"}))
        return first.next;
    // "ein" or "a" alone, as in "ein Ei", is left in place so that it can be read as the number
    // one.
    if (!equalsAny(first.text, {u"a", u"ein"}))
        return pos;
    const Word second = wordAt(text, first.next);
    if (second.next < 0 || !equalsAny(second.text, {u"few", u"little", u"couple", u"bit", u"paar", u"wenig",
                                                    u"bisschen", u"bißchen"}))
        return pos;
    // "a couple of", "a bit of"
    const Word third = wordAt(text, second.next);
    // For "a couple of eggs" this returns the start of "eggs"; for "a couple eggs" it returns the
    // start of "eggs" after "couple".
    return third.next >= 0 && equalsIgnoringCase(third.text, u"of") ? third.next : second.next;
}

bool isSizeWord(QStringView word)
{
    return equalsAny(word,
                     {u"heaping", u"heaped",  u"level",  u"rounded", u"scant",  u"generous",    u"good",
                      u"large",   u"small",   u"medium", u"big",     u"full",   u"packed",      u"kleine",
                      u"kleiner", u"kleines", u"große",  u"großer",  u"großes", u"mittelgroße", u"sm",
                      u"lg",      u"lge",     u"med",    u"kl",      u"gr"});
}

// Any word starting with a degree sign counts, so "°C" and "°F" match without being listed.
bool isTimeOrTemperatureWord(QStringView word)
{
    return equalsAny(word, {u"minute", u"minutes", u"min",    u"mins",     u"hour", u"hours",
                            u"hr",     u"hrs",     u"second", u"seconds",  u"sek",  u"minuten",
                            u"stunde", u"stunden", u"std",    u"sekunden", u"grad", u"degrees",
                            u"degree", u"tage",    u"days",   u"tag",      u"day"}) ||
           word.startsWith(u'°');
}
