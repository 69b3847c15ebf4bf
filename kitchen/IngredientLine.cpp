/*
 * Reads one recipe line into an IngredientLine and writes it back with a scaled amount.
 * parseIngredientLine skips leading spaces and a bullet, first tries a servings line, then reads
 * an optional approximation word, a quantity, an optional unit and the item. It records the
 * offsets quantityStart, quantityEnd, unitStart, unitEnd and itemStart into the kept text.
 * scaledLine multiplies the quantity, converts it to base units, picks a unit to show through
 * showAmount and has withAmount splice the new number and unit between the untouched text before
 * the quantity and the text after the unit. The rewrite relies on those offsets, so a line must be
 * rewritten from the same text it was parsed from.
 */
#include "kitchen/IngredientLine.h"

#include <array>

namespace {

bool isSpace(QChar c)
{
    // The no-break space (U+00A0) counts as a space too, so it separates quantity, unit and item
    // like a plain one.
    return c == u' ' || c == u'\t' || c == u'\u00A0';
}

qsizetype skipSpaces(QStringView text, qsizetype i)
{
    // Returns the first index at or after i that is no space, or text.size() when only spaces
    // remain.
    while (i < text.size() && isSpace(text[i]))
        ++i;
    return i;
}

qsizetype wordEnd(QStringView text, qsizetype i)
{
    // Only letters extend a word, so digits, '.', ':' and spaces end it; i comes back unchanged
    // when text[i] is no letter.
    while (i < text.size() && text[i].isLetter())
        ++i;
    return i;
}

bool isBullet(QChar c)
{
    return c == u'-' || c == u'*' || c == u'\u2022' || c == u'\u2013';
}

// A bullet in front of a line: "- 200 g Mehl", "• 2 eggs".
qsizetype afterBullet(QStringView text, qsizetype i)
{
    // A bullet needs a space after it, so "-5" or "*Tipp" keep their first character; the i + 1
    // test keeps the second read inside the text.
    if (i + 1 < text.size() && isBullet(text[i]) && isSpace(text[i + 1]))
        return skipSpaces(text, i + 1);
    return i;
}

bool equalsAny(QStringView word, std::initializer_list<QStringView> words)
{
    for (QStringView w : words)
        if (word.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "ca. 500 g Mehl": the word stays in front of the quantity.
qsizetype afterApproximation(QStringView text, qsizetype i)
{
    qsizetype end = wordEnd(text, i);
    // The word is compared whole and ignoring case, so "Etwa" matches but "etwas" does not.
    if (!equalsAny(text.mid(i, end - i), {u"ca", u"circa", u"etwa", u"about", u"approx", u"approximately"}))
        return i;
    if (end < text.size() && text[end] == u'.')
        ++end;
    const qsizetype next = skipSpaces(text, end);
    // Trace "ca. 500 g": the word ends at 2, the full stop moves end to 3, and the space gives
    // next = 4, which is returned. With no space after the word ("ca.500"), next equals end and
    // the line is read from i as it was.
    return next > end ? next : i;
}

bool isServingsWord(QStringView word)
{
    // Stems match by prefix and ignoring case, so "Personen", "Portionen", "serves" and "servings"
    // all count.
    for (QStringView stem :
         {QStringView(u"person"), QStringView(u"portion"), QStringView(u"serv"), QStringView(u"people"),
          QStringView(u"yield"), QStringView(u"makes"), QStringView(u"ergibt")})
        if (word.startsWith(stem, Qt::CaseInsensitive))
            return true;
    return false;
}

bool isServingsLead(QStringView word)
{
    // A lead word may open a servings line but does not make one: "Für 4" alone fails, since
    // neither "für" nor anything after the 4 is a servings word.
    return isServingsWord(word) || equalsAny(word, {u"für", u"for", u"zutaten", u"ingredients"});
}

struct ServingsMatch {
    // Set to the position of the number itself, after any lead words, so a rewrite replaces only
    // the number.
    qsizetype start;
    QuantityMatch match;
};

// The quantity of a servings line at i when there is one: a number followed by a servings word
// ("4 Portionen"), or up to three leading words around a number, one of them a servings word
// ("Für 4 Personen", "Serves: 4", "Ingredients for 4 people").
std::optional<ServingsMatch> readServings(QStringView text, qsizetype i)
{
    bool servingsWordSeen = false;
    // Each pass first tries a number at i and otherwise consumes one word. Trace "Serves: 4":
    // "Serves" is read as a lead and servings word, the colon and space are skipped, and the
    // second pass finds 4 and returns it with start 8.
    for (int words = 0; words <= 3; ++words) {
        if (const auto match = readQuantity(text, i)) {
            const qsizetype next = skipSpaces(text, match->end);
            // A unit after the number makes it an amount, not servings: "for 2 cups" is not a
            // servings line.
            if (readUnit(text, next))
                return std::nullopt;
            const QStringView after = text.mid(next, wordEnd(text, next) - next);
            if (servingsWordSeen || isServingsWord(after))
                return ServingsMatch{i, *match};
            return std::nullopt;
        }
        const qsizetype end = wordEnd(text, i);
        const QStringView word = text.mid(i, end - i);
        // An empty word means a non-letter stopped the scan. Only the first word must be a lead
        // word; later ones may be any words.
        if (word.isEmpty() || (words == 0 && !isServingsLead(word)))
            return std::nullopt;
        servingsWordSeen = servingsWordSeen || isServingsWord(word);
        i = end;
        if (i < text.size() && text[i] == u':')
            ++i;
        i = skipSpaces(text, i);
    }
    return std::nullopt;
}

// A line without a number is an ingredient when it is short and starts with a letter: "Salz",
// "salt to taste"; headings ("Für den Teig:"), notes ("Tipp: ...", "Pfand!") and sentences stay text.
bool looksLikeItem(QStringView rest)
{
    rest = rest.trimmed();
    // A line stays text when any of these hold: it is longer than 60 characters, does not start
    // with a letter, contains a colon, or ends in '!' or '?'.
    if (rest.isEmpty() || rest.size() > 60 || !rest.front().isLetter() || rest.contains(u':') ||
        rest.back() == u'!' || rest.back() == u'?')
        return false;
    // Fewer than six spaces allows at most six words, counting each space, so doubled spaces count
    // twice.
    return rest.count(u' ') < 6;
}

bool hasGermanLetters(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0xC4 && QStringView(u"äöüÄÖÜß").contains(c))
            return true;
    return false;
}

void setLanguage(IngredientLine &line, bool decimalComma)
{
    // A unit with a language decides. A spelling shared by both languages gives none, and German
    // then follows from a decimal comma or German letters in the item. With no evidence,
    // languageKnown is false and the fallback set at parse time stays.
    std::optional<Language> shown;
    if (line.unit && line.unit->language)
        shown = line.unit->language;
    else if (decimalComma || hasGermanLetters(line.item()))
        shown = Language::German;
    line.languageKnown = shown.has_value();
    if (shown)
        line.language = *shown;
}

void readIngredient(IngredientLine &line, qsizetype start)
{
    const QStringView text(line.text);
    const auto match = readQuantity(text, start);
    // Without a number, an item-like rest still counts as an ingredient. All its offsets sit at
    // start and no quantity is set here.
    if (!match) {
        if (!looksLikeItem(text.mid(start)))
            return;
        line.kind = IngredientLine::Kind::Ingredient;
        line.quantityStart = line.quantityEnd = line.unitEnd = line.itemStart = start;
        setLanguage(line, false);
        return;
    }
    const qsizetype end = match->end;
    // Letters right after the number must form a known unit ("500g"); otherwise the line stays
    // text ("3x").
    const bool attached = end < text.size() && text[end].isLetter(); // "500g"
    if (end < text.size() && !attached && !isSpace(text[end]))
        return; // "1. Den Ofen vorheizen", "3%"
    const auto unit = readUnit(text, attached ? end : skipSpaces(text, end));
    if (attached && !unit)
        return;
    line.quantity = match->quantity;
    line.quantityStart = start;
    line.quantityEnd = end;
    line.unit = unit ? unit->spelling : nullptr;
    // Without a unit, unitEnd stays at the number's end, so the rewrite keeps everything after the
    // number.
    line.unitStart = attached ? end : skipSpaces(text, end);
    line.unitEnd = unit ? unit->end : end;
    line.itemStart = skipSpaces(text, line.unitEnd);
    // A number with nothing after it stays text, while "2 EL" without an item is still an
    // ingredient.
    if (!unit && line.itemStart == text.size())
        return; // a bare number
    line.kind = IngredientLine::Kind::Ingredient;
    setLanguage(line, match->decimalComma);
}

QString formatNumber(double value, const UnitSpelling *unit, Language language)
{
    // Metric units show as decimals in the language's notation; other units, counted units and no
    // unit show as fractions.
    return unit && unit->unit->metric ? formatDecimal(value, language) : formatFraction(value);
}

QString formatQuantity(const Amount &amount, Language language)
{
    const Quantity &q = amount.quantity;
    QString text = formatNumber(q.low, amount.unit, language);
    if (q.ranged) {
        // A range read without its own separator is written with an en dash.
        text += q.rangeSeparator.isEmpty() ? QStringLiteral("\u2013") : q.rangeSeparator;
        text += formatNumber(q.high, amount.unit, language);
    }
    return text;
}

// More than one as shown: "1⅛ Tassen", but 1.06 cups show as "1 cup".
bool showsPlural(const QString &quantity, const Quantity &q)
{
    const auto shown = readQuantity(quantity, 0);
    // A range is always plural. A single value is plural only when the shown text reads back above
    // 1.
    return q.ranged || (shown && shown->quantity.low > 1);
}

// The unit as written in the line when it still fits ("Pck.", "El", "Tablespoons"), else the form of
// the spelling that agrees in number.
QStringView unitWord(const IngredientLine &line, const UnitSpelling &unit, bool plural)
{
    // The written form is kept only for the same spelling the line had. Abbreviations do not
    // inflect and are always kept. A word is kept when it already equals the wanted singular or
    // plural form, ignoring case.
    if (line.unit == &unit) {
        const QStringView written = QStringView(line.text).mid(line.unitStart, line.unitEnd - line.unitStart);
        if (unit.abbreviation || written.compare(unit.text(plural), Qt::CaseInsensitive) == 0)
            return written;
    }
    return unit.text(plural);
}

} // namespace

IngredientLine parseIngredientLine(const QString &text, Language fallback)
{
    IngredientLine line;
    line.text = text;
    // The fallback holds unless setLanguage finds evidence in the unit, the number or the item.
    line.language = fallback;
    const qsizetype start = afterBullet(text, skipSpaces(text, 0));
    // Servings are tried before the approximation word is skipped, so "ca." only ever stands
    // before an ingredient amount.
    if (const auto servings = readServings(text, start)) {
        line.kind = IngredientLine::Kind::Servings;
        line.quantity = servings->match.quantity;
        line.quantityStart = servings->start;
        // unitEnd and itemStart equal quantityEnd, so a rewrite replaces just the number and keeps
        // " Personen" after it.
        line.quantityEnd = line.unitEnd = line.itemStart = servings->match.end;
        return line;
    }
    readIngredient(line, afterApproximation(text, start));
    return line;
}

Amount showAmount(const Quantity &base, const std::vector<const UnitSpelling *> &writtenIn)
{
    const UnitSpelling *first = writtenIn.front();
    // With no unit or a counted unit, the base value is already in that unit (inBase 1) and is
    // shown as it is.
    if (!first || first->unit->family == UnitFamily::Counted)
        return {base, first};
    std::vector<const UnitSpelling *> candidates;
    bool metric = false;
    for (const UnitSpelling *s : writtenIn)
        metric = metric || s->unit->metric;
    // When any written unit is metric, only metric spellings are candidates; otherwise all are.
    for (const UnitSpelling *s : writtenIn)
        if (s->unit->metric || !metric)
            candidates.push_back(s);
    if (metric) {
        // A metric sum may move up or down the usual ladder: 1000 g is 1 kg, 0.5 l is 500 ml.
        const bool mass = first->unit->family == UnitFamily::Mass;
        for (const char *id : mass ? std::array{"g", "kg"} : std::array{"ml", "l"})
            candidates.push_back(&standardSpelling(unitById(QLatin1StringView(id))));
    }
    // Normally the low end decides; a range starting at 0 ("0–2") uses its high end instead.
    const double reference = base.low > 0 || !base.ranged ? base.low : base.high;
    const UnitSpelling *chosen = nullptr;
    const UnitSpelling *smallest = candidates.front();
    for (const UnitSpelling *s : candidates) {
        if (s->unit->inBase < smallest->unit->inBase)
            smallest = s;
        // Picks the largest unit not above the reference. The 1e-9 margin lets 999.9999999 g from
        // floating products count as 1 kg. Trace 1500 g written in g: candidates are g, g and kg;
        // 1500 reaches 1000, so kg wins and 1.5 kg is shown.
        if (reference >= s->unit->inBase * (1 - 1e-9) && (!chosen || s->unit->inBase > chosen->unit->inBase))
            chosen = s;
    }
    if (!chosen)
        chosen = smallest;
    return {base.scaled(1 / chosen->unit->inBase), chosen};
}

QString withAmount(const IngredientLine &line, const Amount &amount)
{
    const QStringView text(line.text);
    const QString quantity = formatQuantity(amount, line.language);
    QString result;
    // The extra 8 characters leave room for a longer number or unit word.
    result.reserve(text.size() + 8);
    // Trace "500 g Mehl" as 1.5 kg: "" + "1.5" + " kg" + " Mehl". The old number and unit, from
    // quantityStart to unitEnd, are dropped.
    result.append(text.left(line.quantityStart));
    result.append(quantity);
    if (amount.unit) {
        result.append(u' ');
        result.append(unitWord(line, *amount.unit, showsPlural(quantity, amount.quantity)));
    }
    result.append(text.mid(line.unitEnd));
    return result;
}

Quantity inBase(const IngredientLine &line)
{
    // Without a unit the quantity is scaled by 1, so it stays in its own units.
    return line.quantity->scaled(line.unit ? line.unit->unit->inBase : 1);
}

QString scaledLine(const IngredientLine &line, double factor)
{
    if (!line.quantity)
        return line.text;
    // Servings are scaled without any unit, so "4 Personen" at factor 1.5 becomes "6 Personen".
    if (line.kind == IngredientLine::Kind::Servings)
        return withAmount(line, {line.quantity->scaled(factor), nullptr});
    // Trace "200 g Mehl" at factor 2.5: the 200 g base becomes 500 g, which is still below 1 kg,
    // so the line shows "500 g Mehl".
    return withAmount(line, showAmount(inBase(line).scaled(factor), {line.unit}));
}
