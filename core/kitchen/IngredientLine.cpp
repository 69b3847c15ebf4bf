#include "core/kitchen/IngredientLine.h"

#include <array>

namespace {

QString formatNumber(double value, const UnitSpelling *unit, Language language)
{
    return unit && unit->unit->metric ? formatDecimal(value, language) : formatFraction(value);
}

QString formatQuantity(const Amount &amount, Language language)
{
    const Quantity &q = amount.quantity;
    QString text = formatNumber(q.low, amount.unit, language);
    if (q.ranged) {
        text += q.rangeSeparator.isEmpty() ? QStringLiteral("\u2013") : q.rangeSeparator;
        text += formatNumber(q.high, amount.unit, language);
    }
    return text;
}

// More than one as shown: "1⅛ Tassen", but 1.06 cups show as "1 cup".
bool showsPlural(const QString &quantity, const Quantity &q)
{
    const auto shown = readQuantity(quantity, 0);
    return q.ranged || (shown && shown->quantity.low > 1);
}

// The unit as written in the line when it still fits ("Pck.", "El", "Tablespoons"), else the form of
// the spelling that agrees in number.
QStringView unitWord(const IngredientLine &line, const UnitSpelling &unit, bool plural)
{
    if (line.unit == &unit) {
        // The unit's own word: a compound amount's second unit ("1 lb 4 oz") follows it.
        const auto word = readUnit(line.text, line.unitStart);
        const qsizetype end = word ? word->end : line.unitEnd;
        const QStringView written = QStringView(line.text).mid(line.unitStart, end - line.unitStart);
        if (unit.abbreviation || written.compare(unit.text(plural), Qt::CaseInsensitive) == 0)
            return written;
    }
    return unit.text(plural);
}

} // namespace

QString IngredientLine::name() const
{
    if (!itemUnit || itemUnitStart < itemStart || itemUnitEnd > itemEnd)
        return item().toString();
    const QStringView view(text);
    qsizetype cutStart = itemUnitStart;
    // "garlic cloves, minced" loses the word and the space before it; "Knoblauchzehen" its ending.
    if (cutStart > itemStart && view[cutStart - 1] == u' ')
        --cutStart;
    QString result = view.mid(itemStart, cutStart - itemStart).toString();
    result.append(view.mid(itemUnitEnd, itemEnd - itemUnitEnd));
    return result;
}

Amount showAmount(const Quantity &base, const std::vector<const UnitSpelling *> &writtenIn)
{
    const UnitSpelling *first = writtenIn.front();
    if (!first || first->unit->family == UnitFamily::Counted)
        return {base, first};
    std::vector<const UnitSpelling *> candidates;
    bool metric = false;
    for (const UnitSpelling *s : writtenIn)
        metric = metric || s->unit->metric;
    for (const UnitSpelling *s : writtenIn)
        if (s->unit->metric || !metric)
            candidates.push_back(s);
    if (metric) {
        // A metric sum may move up or down the usual ladder: 1000 g is 1 kg, 0.5 l is 500 ml.
        const bool mass = first->unit->family == UnitFamily::Mass;
        for (const char *id : mass ? std::array{"g", "kg"} : std::array{"ml", "l"})
            candidates.push_back(&standardSpelling(unitById(QLatin1StringView(id))));
    }
    const double reference = base.low > 0 || !base.ranged ? base.low : base.high;
    const UnitSpelling *chosen = nullptr;
    const UnitSpelling *smallest = candidates.front();
    for (const UnitSpelling *s : candidates) {
        if (s->unit->inBase < smallest->unit->inBase)
            smallest = s;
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
    const bool plural = showsPlural(quantity, amount.quantity);
    QString result;
    result.reserve(text.size() + 8);
    result.append(text.left(line.quantityStart));
    result.append(quantity);
    qsizetype copied = line.unitEnd;
    if (amount.unit && line.unit) {
        // What stands between amount and unit stays: "1 (14-ounce) can", "2 x 400g cans", "1-inch".
        const QStringView between = text.mid(line.quantityEnd, line.unitStart - line.quantityEnd);
        if (between.trimmed().isEmpty())
            result.append(u' ');
        else
            result.append(between);
        // "2-inch piece": a unit joined by a hyphen describes what follows and takes no plural.
        result.append(unitWord(line, *amount.unit, plural && between != u"-"));
    } else if (amount.unit && line.itemUnit) {
        // The unit named with the item agrees in number: "1 garlic clove", "3 Knoblauchzehen".
        result.append(text.mid(line.unitEnd, line.itemUnitStart - line.unitEnd));
        const QStringView written = text.mid(line.itemUnitStart, line.itemUnitEnd - line.itemUnitStart);
        QString word = amount.unit->text(plural).toString();
        if (written.front().isLower())
            word.front() = word.front().toLower();
        result.append(written.compare(word, Qt::CaseInsensitive) == 0 ? written.toString() : word);
        copied = line.itemUnitEnd;
    }
    result.append(text.mid(copied));
    return result;
}

Quantity inBase(const IngredientLine &line)
{
    return line.quantity->scaled(line.measure() ? line.measure()->unit->inBase : 1);
}

QString scaledLine(const IngredientLine &line, double factor)
{
    if (!line.quantity)
        return line.text;
    if (line.kind == IngredientLine::Kind::Servings)
        return withAmount(line, {line.quantity->scaled(factor), nullptr});
    return withAmount(line, showAmount(inBase(line).scaled(factor), {line.measure()}));
}
