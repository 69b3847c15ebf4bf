/*
 * Holds the fixed table of units with their base factors, and the table of the ways each is
 * written, and answers lookups on both. readUnit takes the letters at a position and finds them,
 * ignoring case, by binary search in an index built once from all singular and plural forms.
 * unitById and standardSpelling search the tables linearly, and addable tells whether two amounts
 * may be summed. Spellings point into the static units array and index entries point into the
 * static spellings vector, so both must stay unchanged while in use.
 */
#include "kitchen/Units.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

// Ounce and pound are given in grams; teaspoon, tablespoon and cup in millilitres. Every counted
// unit has factor 1, since it never converts.
constexpr std::array<Unit, 23> units{{
    {"mg"_L1, UnitFamily::Mass, 0.001, true},      {"g"_L1, UnitFamily::Mass, 1, true},
    {"kg"_L1, UnitFamily::Mass, 1000, true},       {"oz"_L1, UnitFamily::Mass, 28.349523125, false},
    {"lb"_L1, UnitFamily::Mass, 453.59237, false}, {"ml"_L1, UnitFamily::Volume, 1, true},
    {"cl"_L1, UnitFamily::Volume, 10, true},       {"dl"_L1, UnitFamily::Volume, 100, true},
    {"l"_L1, UnitFamily::Volume, 1000, true},      {"tsp"_L1, UnitFamily::Volume, 5, false},
    {"tbsp"_L1, UnitFamily::Volume, 15, false},    {"cup"_L1, UnitFamily::Volume, 240, false},
    {"pinch"_L1, UnitFamily::Counted, 1, false},   {"bunch"_L1, UnitFamily::Counted, 1, false},
    {"can"_L1, UnitFamily::Counted, 1, false},     {"packet"_L1, UnitFamily::Counted, 1, false},
    {"tub"_L1, UnitFamily::Counted, 1, false},     {"clove"_L1, UnitFamily::Counted, 1, false},
    {"slice"_L1, UnitFamily::Counted, 1, false},   {"piece"_L1, UnitFamily::Counted, 1, false},
    {"cube"_L1, UnitFamily::Counted, 1, false},    {"knifepoint"_L1, UnitFamily::Counted, 1, false},
    {"sheet"_L1, UnitFamily::Counted, 1, false},
}};

const Unit *unit(QLatin1StringView id)
{
    // The result of find_if is dereferenced unchecked, so id must be one of the ids listed in
    // units.
    return &*std::find_if(units.begin(), units.end(), [&](const Unit &u) { return u.id == id; });
}

constexpr auto De = Language::German;
constexpr auto En = Language::English;
// An empty optional: the spelling belongs to neither language.
constexpr std::optional<Language> Both;

UnitSpelling abbreviation(QLatin1StringView id, std::optional<Language> language, QStringView text)
{
    // Singular and plural are the same text, so the lookup index holds an abbreviation once.
    return {unit(id), language, text, text, true};
}

UnitSpelling word(QLatin1StringView id, std::optional<Language> language, QStringView singular,
                  QStringView plural)
{
    return {unit(id), language, singular, plural, false};
}

// The first spelling of a unit is its standard one.
const std::vector<UnitSpelling> &spellings()
{
    // Order matters: the first row for a unit is its standard spelling, and among forms equal
    // ignoring case, the earlier row is the one readUnit finds.
    static const std::vector<UnitSpelling> table{
        abbreviation("mg"_L1, Both, u"mg"),
        word("mg"_L1, En, u"milligram", u"milligrams"),
        word("mg"_L1, De, u"Milligramm", u"Milligramm"),
        abbreviation("g"_L1, Both, u"g"),
        word("g"_L1, En, u"gram", u"grams"),
        word("g"_L1, En, u"gramme", u"grammes"),
        word("g"_L1, De, u"Gramm", u"Gramm"),
        abbreviation("kg"_L1, Both, u"kg"),
        word("kg"_L1, En, u"kilogram", u"kilograms"),
        word("kg"_L1, De, u"Kilogramm", u"Kilogramm"),
        word("kg"_L1, De, u"Kilo", u"Kilo"),
        abbreviation("oz"_L1, En, u"oz"),
        word("oz"_L1, En, u"ounce", u"ounces"),
        abbreviation("lb"_L1, En, u"lb"),
        abbreviation("lb"_L1, En, u"lbs"),
        word("lb"_L1, En, u"pound", u"pounds"),
        abbreviation("ml"_L1, Both, u"ml"),
        word("ml"_L1, En, u"milliliter", u"milliliters"),
        word("ml"_L1, En, u"millilitre", u"millilitres"),
        word("ml"_L1, De, u"Milliliter", u"Milliliter"),
        abbreviation("cl"_L1, Both, u"cl"),
        word("cl"_L1, En, u"centiliter", u"centiliters"),
        word("cl"_L1, De, u"Zentiliter", u"Zentiliter"),
        abbreviation("dl"_L1, Both, u"dl"),
        word("dl"_L1, En, u"deciliter", u"deciliters"),
        word("dl"_L1, De, u"Deziliter", u"Deziliter"),
        abbreviation("l"_L1, Both, u"l"),
        abbreviation("l"_L1, Both, u"ltr"),
        word("l"_L1, En, u"liter", u"liters"),
        word("l"_L1, En, u"litre", u"litres"),
        word("l"_L1, De, u"Liter", u"Liter"),
        abbreviation("tsp"_L1, En, u"tsp"),
        word("tsp"_L1, En, u"teaspoon", u"teaspoons"),
        abbreviation("tsp"_L1, De, u"TL"),
        word("tsp"_L1, De, u"Teelöffel", u"Teelöffel"),
        abbreviation("tbsp"_L1, En, u"tbsp"),
        abbreviation("tbsp"_L1, En, u"tbs"),
        word("tbsp"_L1, En, u"tablespoon", u"tablespoons"),
        abbreviation("tbsp"_L1, De, u"EL"),
        word("tbsp"_L1, De, u"Esslöffel", u"Esslöffel"),
        word("tbsp"_L1, De, u"Eßlöffel", u"Eßlöffel"),
        word("cup"_L1, En, u"cup", u"cups"),
        word("cup"_L1, De, u"Tasse", u"Tassen"),
        word("pinch"_L1, En, u"pinch", u"pinches"),
        word("pinch"_L1, De, u"Prise", u"Prisen"),
        word("bunch"_L1, En, u"bunch", u"bunches"),
        word("bunch"_L1, De, u"Bund", u"Bund"),
        word("can"_L1, En, u"can", u"cans"),
        word("can"_L1, En, u"tin", u"tins"),
        word("can"_L1, De, u"Dose", u"Dosen"),
        word("packet"_L1, En, u"packet", u"packets"),
        word("packet"_L1, En, u"package", u"packages"),
        word("packet"_L1, En, u"pack", u"packs"),
        word("packet"_L1, De, u"Packung", u"Packungen"),
        abbreviation("packet"_L1, De, u"Pck"),
        abbreviation("packet"_L1, De, u"Pkg"),
        word("packet"_L1, De, u"Päckchen", u"Päckchen"),
        word("tub"_L1, En, u"tub", u"tubs"),
        word("tub"_L1, De, u"Becher", u"Becher"),
        word("clove"_L1, En, u"clove", u"cloves"),
        word("clove"_L1, De, u"Zehe", u"Zehen"),
        word("slice"_L1, En, u"slice", u"slices"),
        word("slice"_L1, De, u"Scheibe", u"Scheiben"),
        word("piece"_L1, En, u"piece", u"pieces"),
        abbreviation("piece"_L1, En, u"pc"),
        abbreviation("piece"_L1, En, u"pcs"),
        word("piece"_L1, De, u"Stück", u"Stück"),
        abbreviation("piece"_L1, De, u"Stk"),
        word("cube"_L1, En, u"cube", u"cubes"),
        word("cube"_L1, De, u"Würfel", u"Würfel"),
        abbreviation("knifepoint"_L1, De, u"Msp"),
        word("knifepoint"_L1, De, u"Messerspitze", u"Messerspitzen"),
        word("sheet"_L1, En, u"sheet", u"sheets"),
        word("sheet"_L1, De, u"Blatt", u"Blatt"),
    };
    return table;
}

struct Entry {
    QStringView text;
    const UnitSpelling *spelling;
};

bool lessIgnoringCase(QStringView a, QStringView b)
{
    // Both the sort and the search use this order, so the binary search agrees with how the index
    // was built.
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

// Every written form, sorted without regard to letter case, for a binary search per line.
const std::vector<Entry> &lookup()
{
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> result;
        for (const UnitSpelling &s : spellings()) {
            result.push_back({s.singular, &s});
            // Words with identical forms ("Gramm") add one entry.
            if (s.plural != s.singular)
                result.push_back({s.plural, &s});
        }
        // A stable sort keeps forms that are equal ignoring case in table order, so lower_bound
        // lands on the earlier spelling.
        std::stable_sort(result.begin(), result.end(),
                         [](const Entry &a, const Entry &b) { return lessIgnoringCase(a.text, b.text); });
        return result;
    }();
    return entries;
}

} // namespace

std::optional<UnitMatch> readUnit(QStringView text, qsizetype pos)
{
    qsizetype end = pos;
    // Only letters form the token, so "500g." read from the 'g' gives "g", and "Glas" is looked up
    // whole and not found.
    while (end < text.size() && text[end].isLetter())
        ++end;
    if (end == pos)
        return std::nullopt;
    const QStringView token = text.mid(pos, end - pos);
    const std::vector<Entry> &entries = lookup();
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), token,
                         [](const Entry &e, QStringView t) { return lessIgnoringCase(e.text, t); });
    // lower_bound only gives the insertion point, so an equal text must be checked for a real
    // match.
    if (found == entries.end() || found->text.compare(token, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // Only an abbreviation takes a following full stop into its end ("Pck."); after a word such as
    // "Liter." the dot stays outside.
    if (found->spelling->abbreviation && end < text.size() && text[end] == u'.')
        ++end;
    return UnitMatch{found->spelling, end};
}

const Unit &unitById(QLatin1StringView id)
{
    return *unit(id);
}

const UnitSpelling &standardSpelling(const Unit &u)
{
    const std::vector<UnitSpelling> &table = spellings();
    // The first row for the unit is its standard spelling. Every one of the 23 units has at least
    // one row, so this finds one for any unit from that table.
    return *std::find_if(table.begin(), table.end(), [&](const UnitSpelling &s) { return s.unit == &u; });
}

bool addable(const Unit *a, const Unit *b)
{
    // An amount without a unit adds only to another without a unit.
    if (!a || !b)
        return a == b;
    // Mass adds to mass and volume to volume across units (g with lb), while a counted unit adds
    // only to the same unit.
    return a->family == b->family && (a->family != UnitFamily::Counted || a == b);
}
