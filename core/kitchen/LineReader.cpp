#include "core/kitchen/AmountWords.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/Words.h"

// Reading a line: where its amount, unit and item are, in the shapes recipes write them.

namespace {

bool isBullet(QChar c)
{
    // Also the check boxes and dots recipe pages put before each ingredient.
    return c == u'-' || c == u'*' || c == u'\u2022' || c == u'\u2013' || c == u'\u00B7' || c == u'\u25A2' ||
           c == u'\u2610' || c == u'\u25AA' || c == u'\u25E6';
}

// A bullet in front of a line: "- 200 g Mehl", "• 2 eggs".
qsizetype afterBullet(QStringView text, qsizetype i)
{
    if (i + 1 < text.size() && isBullet(text[i]) && isBlank(text[i + 1]))
        return skipBlanks(text, i + 1);
    return i;
}

bool isServingsWord(QStringView word)
{
    for (QStringView stem :
         {QStringView(u"person"), QStringView(u"portion"), QStringView(u"serv"), QStringView(u"people"),
          QStringView(u"yield"), QStringView(u"makes"), QStringView(u"ergibt")})
        if (word.startsWith(stem, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isServingsLead(QStringView word)
{
    return isServingsWord(word) || equalsAny(word, {u"für", u"for", u"zutaten", u"ingredients"});
}

struct ServingsMatch {
    qsizetype start;
    QuantityMatch match;
};

// The quantity of a servings line at i when there is one: a number followed by a servings word
// ("4 Portionen"), or up to three leading words around a number, one of them a servings word
// ("Für 4 Personen", "Serves: 4", "Ingredients for 4 people").
std::optional<ServingsMatch> readServings(QStringView text, qsizetype i)
{
    bool servingsWordSeen = false;
    for (int words = 0; words <= 3; ++words) {
        if (const auto match = readQuantity(text, i)) {
            const qsizetype next = skipBlanks(text, match->end);
            if (readUnit(text, next))
                return std::nullopt;
            const QStringView after = text.mid(next, lettersEnd(text, next) - next);
            if (servingsWordSeen || isServingsWord(after))
                return ServingsMatch{i, *match};
            return std::nullopt;
        }
        const qsizetype end = lettersEnd(text, i);
        const QStringView word = text.mid(i, end - i);
        if (word.isEmpty() || (words == 0 && !isServingsLead(word)))
            return std::nullopt;
        servingsWordSeen = servingsWordSeen || isServingsWord(word);
        i = end;
        if (i < text.size() && text[i] == u':')
            ++i;
        i = skipBlanks(text, i);
    }
    return std::nullopt;
}

bool isUpperCaseText(QStringView text)
{
    int upper = 0;
    for (QChar c : text) {
        if (c.isLower())
            return false;
        upper += c.isUpper();
    }
    return upper >= 3;
}

// "…in Öl andünsten." is a sentence, "Salz u. Pfeffer n. B." and "Salt and pepper to taste." are
// ingredients.
bool endsLikeSentence(QStringView text, qsizetype words)
{
    if (!text.endsWith(u'.') || words < 4)
        return false;
    const qsizetype lastWord = text.lastIndexOf(u' ') + 1;
    return text.size() - 1 - lastWord >= 4 &&
           !equalsAny(text.mid(lastWord),
                      {u"gestr.", u"evtl.", u"approx.", u"taste.", u"needed.", u"serving.", u"garnish.",
                       u"optional.", u"Belieben.", u"Geschmack."});
}

// A line without a number at its start is an ingredient when it is short and starts with a letter:
// "Salz", "salt to taste"; headings ("Für den Teig:", "FOR THE SAUCE"), notes ("Tipp: ...", "Pfand!")
// and sentences stay text.
bool looksLikeItem(QStringView rest)
{
    rest = rest.trimmed();
    if (rest.isEmpty() || rest.size() > 80 || !rest.front().isLetter() || rest.contains(u':') ||
        rest.back() == u'!' || rest.back() == u'?' || isUpperCaseText(rest))
        return false;
    for (QStringView heading : {u"for the ", u"für den ", u"für die ", u"für das "})
        if (rest.startsWith(heading, Qt::CaseInsensitive))
            return false;
    if (equalsAny(rest,
                  {u"ingredients", u"zutaten", u"method", u"directions", u"instructions", u"zubereitung"}))
        return false;
    const qsizetype words = rest.count(u' ') + 1;
    return words <= 10 && !endsLikeSentence(rest, words);
}

bool hasGermanLetters(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0xC4 && QStringView(u"äöüÄÖÜß").contains(c))
            return true;
    return false;
}

void setLanguage(IngredientLine &line, bool decimalComma, std::optional<Language> wordLanguage)
{
    std::optional<Language> shown;
    if (line.unit && line.unit->language)
        shown = line.unit->language;
    else if (decimalComma || hasGermanLetters(line.item()))
        shown = Language::German;
    else if (wordLanguage)
        shown = wordLanguage;
    line.languageKnown = shown.has_value();
    if (shown)
        line.language = *shown;
}

struct AmountRead {
    QuantityMatch match;
    std::optional<Language> language; // shown by a number word
};

// An amount in digits or words; "ein" and "a" count one.
std::optional<AmountRead> readAmount(QStringView text, qsizetype pos)
{
    if (const auto digits = readQuantity(text, pos))
        return AmountRead{*digits, std::nullopt};
    if (const auto words = readNumberWord(text, pos))
        return AmountRead{words->match, words->language};
    return std::nullopt;
}

bool isMeasure(const UnitSpelling &spelling)
{
    return spelling.unit->family != UnitFamily::Counted || spelling.unit->id == QLatin1StringView("cm") ||
           spelling.unit->id == QLatin1StringView("inch");
}

// Past a size like "400g", "14-ounce", "1kg/2lb 3oz", "5½ ounces/155 grams"; -1 when none is at pos.
qsizetype afterSize(QStringView text, qsizetype pos)
{
    qsizetype end = -1;
    for (qsizetype i = pos; i < text.size();) {
        const auto amount = readQuantity(text, i);
        if (!amount)
            break;
        qsizetype unitPos = amount->end;
        if (unitPos < text.size() && (text[unitPos] == u'-' || isBlank(text[unitPos])))
            ++unitPos;
        const auto unit = readUnit(text, unitPos);
        if (!unit || !isMeasure(*unit->spelling))
            break;
        end = unit->end;
        // another size of the same thing: "/2lb", " 3oz", " / 155 g"
        i = skipBlanks(text, end);
        if (i < text.size() && text[i] == u'/')
            i = skipBlanks(text, i + 1);
        else if (i == end)
            break;
    }
    return end;
}

// Past what may stand between a count and its unit: "(14-ounce)", "x 400g", "8-ounce"; pos when none.
qsizetype afterInnerSize(QStringView text, qsizetype pos)
{
    if (pos >= text.size())
        return pos;
    if (text[pos] == u'(') {
        const qsizetype close = text.indexOf(u')', pos);
        if (close < 0)
            return pos;
        for (qsizetype i = pos + 1; i < close; ++i)
            if (text[i].isDigit() || readQuantity(text, i))
                return skipBlanks(text, close + 1);
        return pos;
    }
    qsizetype sizeStart = pos;
    if ((text[pos] == u'x' || text[pos] == u'\u00D7') && pos + 1 < text.size() &&
        (isBlank(text[pos + 1]) || text[pos + 1].isDigit()))
        sizeStart = skipBlanks(text, pos + 1);
    const qsizetype end = afterSize(text, sizeStart);
    return end < 0 ? pos : skipBlanks(text, end);
}

// Past a word of size and a space: "large ", "lg. ", "kleine "; pos when there is none.
qsizetype afterSizeWord(QStringView text, qsizetype pos)
{
    qsizetype end = lettersEnd(text, pos);
    if (end == pos || !isSizeWord(text.mid(pos, end - pos)))
        return pos;
    if (end < text.size() && text[end] == u'.')
        ++end;
    const qsizetype next = skipBlanks(text, end);
    return next > end ? next : pos;
}

struct UnitFound {
    UnitMatch match;
    qsizetype start;
};

// The unit of an amount that ends just before pos: right there, after an inner size ("1 (14-ounce)
// can") or after a size word ("1 heaping tablespoon", "2 large cans", "1 kleine Dose").
std::optional<UnitFound> unitAfterAmount(QStringView text, qsizetype pos)
{
    if (const auto unit = readUnit(text, pos))
        return UnitFound{*unit, pos};
    const qsizetype next = afterSizeWord(text, pos);
    const qsizetype unitStart = afterInnerSize(text, next);
    if (unitStart == pos)
        return std::nullopt;
    const auto unit = readUnit(text, unitStart);
    if (!unit || (unitStart != next && isMeasure(*unit->spelling)))
        return std::nullopt; // a size and then a measure is no count of packs: "1 x 1kg/2lb 3oz lamb"
    return UnitFound{*unit, unitStart};
}

// A counted unit named with the item: a German compound ("Knoblauchzehen") or the last English word
// before a comma ("4 large garlic cloves, smashed").
void findItemUnit(IngredientLine &line)
{
    const QStringView text(line.text);
    qsizetype phraseStart = line.itemStart;
    if (phraseStart < line.itemEnd && text[phraseStart] == u'(') {
        const qsizetype close = text.indexOf(u')', phraseStart);
        phraseStart = close < 0 ? line.itemEnd : skipBlanks(text, close + 1);
    }
    qsizetype phraseEnd = phraseStart;
    while (phraseEnd < line.itemEnd && text[phraseEnd] != u',' && text[phraseEnd] != u'(' &&
           text[phraseEnd] != u';')
        ++phraseEnd;
    qsizetype previousWord = -1;
    qsizetype lastWord = -1;
    for (qsizetype i = phraseStart; i < phraseEnd;) {
        const qsizetype end = lettersEnd(text, i);
        if (end == i) {
            ++i;
            continue;
        }
        if (const auto compound = unitEndingCompound(text.mid(i, end - i))) {
            line.itemUnit = compound->spelling;
            line.itemUnitStart = end - compound->spelling->text(true).size();
            if (!equalsIgnoringCase(text.mid(line.itemUnitStart, end - line.itemUnitStart),
                                    compound->spelling->text(true)))
                line.itemUnitStart = end - compound->spelling->text(false).size();
            line.itemUnitEnd = end;
            return;
        }
        previousWord = lastWord;
        lastWord = i;
        i = end;
    }
    if (previousWord < 0 || equalsAny(text.mid(previousWord, lettersEnd(text, previousWord) - previousWord),
                                      {u"whole", u"ground", u"of"}))
        return;
    const auto unit = readUnit(text, lastWord);
    if (!unit || !isTrailingUnit(*unit->spelling) || unit->end != lettersEnd(text, lastWord))
        return;
    line.itemUnit = unit->spelling;
    line.itemUnitStart = lastWord;
    line.itemUnitEnd = unit->end;
}

// The smaller part of an amount written in two units of one kind: "1 pound 2 ounces", "1 lb 4 oz",
// "2 cups plus 2 tablespoons", "1 Tasse und 2 EL". The whole is one amount in the first unit.
struct CompoundRest {
    Quantity sum;
    qsizetype end;
};

std::optional<CompoundRest> compoundRest(QStringView text, const UnitMatch &first, const Quantity &quantity)
{
    const Unit &larger = *first.spelling->unit;
    qsizetype pos = skipBlanks(text, first.end);
    if (quantity.ranged || larger.family == UnitFamily::Counted || pos == first.end)
        return std::nullopt;
    for (QStringView joint : {u"plus", u"and", u"und", u"+"}) {
        const qsizetype after = pos + joint.size();
        if (after < text.size() && isBlank(text[after]) &&
            text.mid(pos, joint.size()).compare(joint, Qt::CaseInsensitive) == 0) {
            pos = skipBlanks(text, after);
            break;
        }
    }
    const auto amount = readQuantity(text, pos);
    if (!amount || amount->quantity.ranged)
        return std::nullopt;
    const auto unit = readUnit(text, skipBlanks(text, amount->end));
    if (!unit)
        return std::nullopt;
    const Unit &smaller = *unit->spelling->unit;
    if (smaller.family != larger.family || smaller.inBase >= larger.inBase)
        return std::nullopt;
    Quantity sum = quantity;
    sum.low += amount->quantity.low * smaller.inBase / larger.inBase;
    return CompoundRest{sum, unit->end};
}

bool isTimeOrTemperature(QStringView text, qsizetype pos)
{
    return (pos < text.size() && text[pos] == u'\u00B0') ||
           isTimeOrTemperatureWord(text.mid(pos, lettersEnd(text, pos) - pos));
}

void readAfterAmount(IngredientLine &line, qsizetype start, const AmountRead &amount)
{
    const QStringView text(line.text);
    const qsizetype end = amount.match.end;
    const bool attached = end < text.size() && text[end].isLetter();                            // "500g"
    const bool hyphen = end + 1 < text.size() && text[end] == u'-' && text[end + 1].isLetter(); // "1-inch"
    if (end < text.size() && !attached && !hyphen && !isBlank(text[end]))
        return; // "1. Den Ofen vorheizen", "3%", "180°C"
    const qsizetype unitPos = attached ? end : hyphen ? end + 1 : skipBlanks(text, end);
    const auto unit = unitAfterAmount(text, unitPos);
    if (attached && !unit)
        return; // "3x täglich"
    if (!unit && isTimeOrTemperature(text, unitPos))
        return; // "2 Stunden ruhen lassen", "180 °C"
    line.quantity = amount.match.quantity;
    line.quantityStart = start;
    line.quantityEnd = end;
    line.unit = unit ? unit->match.spelling : nullptr;
    line.unitStart = unit ? unit->start : unitPos;
    line.unitEnd = unit ? unit->match.end : end;
    if (const auto rest = unit ? compoundRest(text, unit->match, *line.quantity) : std::nullopt) {
        line.quantity = rest->sum;
        line.unitEnd = rest->end;
    }
    qsizetype itemStart = line.unitEnd;
    // "10g/½oz tarragon": the other measure stays as written, before the item.
    if (unit && itemStart < text.size() && text[itemStart] == u'/') {
        const qsizetype other = afterSize(text, skipBlanks(text, itemStart + 1));
        if (other > 0)
            itemStart = other;
    }
    // "Two ¼-pound zucchinis", "1 x 1kg lamb": a size without a unit after it is no part of the item.
    if (!unit && unitPos < text.size() && text[unitPos] != u'(')
        itemStart = afterInnerSize(text, unitPos);
    line.itemStart = skipBlanks(text, itemStart);
    // "1 EL, gehäuft Zucker": how full the spoon is, written after a comma, belongs to the item.
    if (unit && line.itemStart < text.size() && text[line.itemStart] == u',')
        line.itemStart = skipBlanks(text, line.itemStart + 1);
    if (!unit && line.itemStart == text.size())
        return; // a bare number
    if (!unit)
        findItemUnit(line);
    line.kind = IngredientLine::Kind::Ingredient;
    setLanguage(line, amount.match.decimalComma, amount.language);
}

// The unit of a line without an amount: "pinch of cinnamon", "Msp. Muskat", "Bund Petersilie".
// German abbreviations count, English ones ("c", "in") are too often words of a sentence.
bool readUnitWithoutAmount(IngredientLine &line, qsizetype pos)
{
    const QStringView text(line.text);
    const qsizetype unitStart = afterSizeWord(text, pos); // "small bunch basil", "Large pinch of saffron"
    const auto unit = readUnit(text, unitStart);
    if (!unit || (unit->spelling->abbreviation && unit->spelling->language != Language::German))
        return false;
    const qsizetype itemStart = skipBlanks(text, unit->end);
    if (itemStart == unit->end || itemStart == text.size())
        return false;
    line.unit = unit->spelling;
    line.quantityStart = line.quantityEnd = pos;
    line.unitStart = unitStart;
    line.unitEnd = unit->end;
    line.itemStart = itemStart;
    return true;
}

bool isDigitOrFraction(QChar c)
{
    return c.isDigit() || (c.unicode() >= 0xBC && c.unicode() <= 0xBE) ||
           (c.unicode() >= 0x2153 && c.unicode() <= 0x215E);
}

enum class AfterItem { None, Amount, Method };

// "Salt, 1 teaspoon", "Heavy cream, 1½ cups", "Vegetable oil for deep frying, about 2 cups": the first
// number outside brackets, with its unit (or alone after a comma at the end: "Eggs, 2"). A time or a
// temperature makes the line one of the method: "Bake for 25 minutes".
AfterItem readAmountAfterItem(IngredientLine &line, qsizetype start)
{
    const QStringView text(line.text);
    int depth = 0;
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text[i];
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        if (depth > 0 || !isDigitOrFraction(c))
            continue;
        if (!isBlank(text[i - 1]))
            return AfterItem::None;
        const auto amount = readQuantity(text, i);
        if (!amount)
            return AfterItem::None;
        const qsizetype unitPos = amount->end < text.size() && text[amount->end].isLetter()
                                      ? amount->end
                                      : skipBlanks(text, amount->end);
        if (isTimeOrTemperature(text, unitPos))
            return AfterItem::Method;
        const auto unit = readUnit(text, unitPos);
        qsizetype itemEnd = i;
        while (itemEnd > start && isBlank(text[itemEnd - 1]))
            --itemEnd;
        const bool afterComma = itemEnd > start && text[itemEnd - 1] == u',';
        // "Juice of 1 lemon", "Saft von 1 Zitrone", "zest and juice 1 lemon": a count of what follows.
        const qsizetype ofStart = text.lastIndexOf(u' ', itemEnd - 1);
        const bool afterOf =
            ofStart > start && equalsAny(text.mid(ofStart + 1, itemEnd - ofStart - 1), {u"of", u"von"});
        const bool fewWordsBefore =
            text.mid(start, itemEnd - start).count(u' ') < 3 && amount->end < text.size();
        if (!unit && !(afterComma && amount->end == text.size()) && !afterOf && !fewWordsBefore)
            return AfterItem::None;
        if (afterOf)
            itemEnd = ofStart;
        // "…, about 2 cups": the word stays with the amount, out of the item.
        const qsizetype wordStart = text.lastIndexOf(u' ', itemEnd - 1) + 1;
        if (wordStart > start && afterLeadWords(text, wordStart) == i) {
            itemEnd = wordStart;
            while (itemEnd > start && isBlank(text[itemEnd - 1]))
                --itemEnd;
        }
        while (itemEnd > start && (text[itemEnd - 1] == u',' || isBlank(text[itemEnd - 1])))
            --itemEnd;
        line.quantity = amount->quantity;
        line.quantityStart = i;
        line.quantityEnd = amount->end;
        line.unit = unit ? unit->spelling : nullptr;
        line.unitStart = unit ? unitPos : amount->end;
        line.unitEnd = unit ? unit->end : amount->end;
        line.itemStart = start;
        line.itemEnd = itemEnd;
        setLanguage(line, amount->decimalComma, std::nullopt);
        return AfterItem::Amount;
    }
    return AfterItem::None;
}

void readWithoutAmount(IngredientLine &line, qsizetype start)
{
    const QStringView text(line.text);
    if (!looksLikeItem(text.mid(start)))
        return;
    const AfterItem after = readAmountAfterItem(line, start);
    if (after == AfterItem::Method)
        return;
    line.kind = IngredientLine::Kind::Ingredient;
    if (after == AfterItem::Amount)
        return;
    const qsizetype itemStart = afterVagueWords(text, start);
    if (!readUnitWithoutAmount(line, itemStart)) {
        line.quantityStart = line.quantityEnd = line.unitStart = line.unitEnd = line.itemStart = itemStart;
        findItemUnit(line); // "a few thyme sprigs"
    }
    setLanguage(line, false, std::nullopt);
}

// The amount at start when there is one, read with its unit and item.
bool readFromAmount(IngredientLine &line, qsizetype start)
{
    const QStringView text(line.text);
    if (afterVagueWords(text, start) > start)
        return false;
    const qsizetype amountStart = afterLeadWords(text, start);
    if (const auto amount = readAmount(text, amountStart)) {
        readAfterAmount(line, amountStart, *amount);
        return true;
    }
    if (amountStart > start) {
        if (const auto amount = readAmount(text, start)) {
            readAfterAmount(line, start, *amount); // "A good pinch of salt"
            return true;
        }
    }
    return false;
}

// "Optional: 1 cup walnuts", "Garnitur: 2 EL Petersilie": a label of a few words before the amount.
bool readAfterLabel(IngredientLine &line, qsizetype start)
{
    const QStringView text(line.text);
    const qsizetype colon = text.indexOf(u':', start);
    if (colon < 0 || text.mid(start, colon - start).count(u' ') > 2)
        return false;
    const qsizetype after = skipBlanks(text, colon + 1);
    return after > colon + 1 && readFromAmount(line, after) && line.kind == IngredientLine::Kind::Ingredient;
}

void readIngredient(IngredientLine &line, qsizetype start)
{
    if (!readFromAmount(line, start) && !readAfterLabel(line, start))
        readWithoutAmount(line, start);
}

} // namespace

IngredientLine parseIngredientLine(const QString &text, Language fallback)
{
    IngredientLine line;
    line.text = text;
    line.language = fallback;
    line.itemEnd = text.size();
    const qsizetype start = afterBullet(text, skipBlanks(text, 0));
    if (const auto servings = readServings(text, start)) {
        line.kind = IngredientLine::Kind::Servings;
        line.quantity = servings->match.quantity;
        line.quantityStart = servings->start;
        line.quantityEnd = line.unitEnd = line.itemStart = line.itemEnd = servings->match.end;
        return line;
    }
    readIngredient(line, start);
    return line;
}
