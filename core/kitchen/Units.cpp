/*
 * Describes the cooking units and their written forms in English and German, and reads a unit at a
 * position in a line. Each unit has a family and its size in that family's base: grams,
 * millilitres, or 1 for counted units. spellings() lists every written form with its language,
 * singular and plural, and whether it is an abbreviation or needs exact case. Lookup hashes those
 * forms once without regard to case. readUnit uses it after trying the two-word fluid ounce, then
 * extends the match over a dot or a plural ending. The rest pick spellings for output and decide
 * which units add up.
 */
#include "core/kitchen/Units.h"

#include "core/kitchen/Words.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using namespace Qt::Literals::StringLiterals;

// A US cup of 240 ml, and the pints, quarts and gallons that are whole numbers of it.
constexpr std::array<Unit, 62> units{{
    {"mg"_L1, UnitFamily::Mass, 0.001, true},
    {"g"_L1, UnitFamily::Mass, 1, true},
    {"kg"_L1, UnitFamily::Mass, 1000, true},
    {"oz"_L1, UnitFamily::Mass, 28.349523125, false},
    {"lb"_L1, UnitFamily::Mass, 453.59237, false},
    {"ml"_L1, UnitFamily::Volume, 1, true},
    {"cl"_L1, UnitFamily::Volume, 10, true},
    {"dl"_L1, UnitFamily::Volume, 100, true},
    {"l"_L1, UnitFamily::Volume, 1000, true},
    {"tsp"_L1, UnitFamily::Volume, 5, false},
    {"tbsp"_L1, UnitFamily::Volume, 15, false},
    {"cup"_L1, UnitFamily::Volume, 240, false},
    {"pinch"_L1, UnitFamily::Counted, 1, false},
    {"bunch"_L1, UnitFamily::Counted, 1, false},
    {"can"_L1, UnitFamily::Counted, 1, false},
    {"packet"_L1, UnitFamily::Counted, 1, false},
    {"tub"_L1, UnitFamily::Counted, 1, false},
    {"clove"_L1, UnitFamily::Counted, 1, false},
    {"slice"_L1, UnitFamily::Counted, 1, false},
    {"piece"_L1, UnitFamily::Counted, 1, false},
    {"cube"_L1, UnitFamily::Counted, 1, false},
    {"knifepoint"_L1, UnitFamily::Counted, 1, false},
    {"sheet"_L1, UnitFamily::Counted, 1, false},
    {"pound_de"_L1, UnitFamily::Mass, 500, false},
    {"floz"_L1, UnitFamily::Volume, 30, false},
    {"pt"_L1, UnitFamily::Volume, 480, false},
    {"qt"_L1, UnitFamily::Volume, 960, false},
    {"gal"_L1, UnitFamily::Volume, 3840, false},
    {"stick"_L1, UnitFamily::Counted, 1, false},
    {"head"_L1, UnitFamily::Counted, 1, false},
    {"stalk"_L1, UnitFamily::Counted, 1, false},
    {"sprig"_L1, UnitFamily::Counted, 1, false},
    {"dash"_L1, UnitFamily::Counted, 1, false},
    {"drop"_L1, UnitFamily::Counted, 1, false},
    {"handful"_L1, UnitFamily::Counted, 1, false},
    {"jar"_L1, UnitFamily::Counted, 1, false},
    {"bottle"_L1, UnitFamily::Counted, 1, false},
    {"bag"_L1, UnitFamily::Counted, 1, false},
    {"box"_L1, UnitFamily::Counted, 1, false},
    {"envelope"_L1, UnitFamily::Counted, 1, false},
    {"ear"_L1, UnitFamily::Counted, 1, false},
    {"fillet"_L1, UnitFamily::Counted, 1, false},
    {"cm"_L1, UnitFamily::Counted, 1, false},
    {"inch"_L1, UnitFamily::Counted, 1, false},
    {"dozen"_L1, UnitFamily::Counted, 1, false},
    {"glass"_L1, UnitFamily::Counted, 1, false},
    {"strip"_L1, UnitFamily::Counted, 1, false},
    {"knob"_L1, UnitFamily::Counted, 1, false},
    {"splash"_L1, UnitFamily::Counted, 1, false},
    {"scoop"_L1, UnitFamily::Counted, 1, false},
    {"loaf"_L1, UnitFamily::Counted, 1, false},
    {"bar"_L1, UnitFamily::Counted, 1, false},
    {"roll"_L1, UnitFamily::Counted, 1, false},
    {"carton"_L1, UnitFamily::Counted, 1, false},
    {"dessertspoon"_L1, UnitFamily::Volume, 10, false},
    {"square"_L1, UnitFamily::Counted, 1, false},
    {"link"_L1, UnitFamily::Counted, 1, false},
    {"jigger"_L1, UnitFamily::Counted, 1, false},
    {"shot"_L1, UnitFamily::Counted, 1, false},
    {"wedge"_L1, UnitFamily::Counted, 1, false},
    {"rasher"_L1, UnitFamily::Counted, 1, false},
    {"batch"_L1, UnitFamily::Counted, 1, false},
}};

// Linear search by id. The id must be in the table, since the result is dereferenced without
// checking for end.
const Unit *unit(QLatin1StringView id)
{
    return &*std::find_if(units.begin(), units.end(), [&](const Unit &u) { return u.id == id; });
}

constexpr auto De = Language::German;
constexpr auto En = Language::English;
// An empty optional: a spelling used in either language.
constexpr std::optional<Language> Both;

// An abbreviation has one form for singular and plural, and readUnit lets it take one trailing
// dot.
UnitSpelling abbreviation(QLatin1StringView id, std::optional<Language> language, QStringView text)
{
    return {unit(id), language, text, text, true};
}

// A word has its own plural form, and readUnit lets it take a plural ending such as "(n)" but no
// dot.
UnitSpelling word(QLatin1StringView id, std::optional<Language> language, QStringView singular,
                  QStringView plural)
{
    return {unit(id), language, singular, plural, false};
}

// A one-letter abbreviation whose letter case tells it apart: "t" and "T".
UnitSpelling letter(QLatin1StringView id, QStringView text)
{
    // The sixth field makes Lookup demand the exact case, so "t" reads as teaspoon and "T" as
    // tablespoon.
    return {unit(id), Language::English, text, text, true, true};
}

// The first spelling of a unit is its standard one.
const std::vector<UnitSpelling> &spellings()
{
    // Order matters. standardSpelling and spellingIn take the first entry that fits, and Lookup
    // returns the earliest entry whose form matches, so a form listed twice ignoring case resolves
    // to the earlier entry.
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
        word("sheet"_L1, De, u"Blätter", u"Blätter"),
        word("pound_de"_L1, De, u"Pfund", u"Pfund"),
        abbreviation("floz"_L1, En, u"fl oz"),
        word("floz"_L1, En, u"fluid ounce", u"fluid ounces"),
        abbreviation("floz"_L1, En, u"floz"),
        abbreviation("pt"_L1, En, u"pt"),
        word("pt"_L1, En, u"pint", u"pints"),
        abbreviation("qt"_L1, En, u"qt"),
        abbreviation("qt"_L1, En, u"qts"),
        word("qt"_L1, En, u"quart", u"quarts"),
        abbreviation("gal"_L1, En, u"gal"),
        word("gal"_L1, En, u"gallon", u"gallons"),
        word("stick"_L1, En, u"stick", u"sticks"),
        word("head"_L1, En, u"head", u"heads"),
        word("head"_L1, En, u"bulb", u"bulbs"),
        word("head"_L1, De, u"Kopf", u"Köpfe"),
        word("head"_L1, De, u"Knolle", u"Knollen"),
        word("stalk"_L1, En, u"stalk", u"stalks"),
        word("stalk"_L1, En, u"rib", u"ribs"),
        word("stalk"_L1, De, u"Stange", u"Stangen"),
        word("stalk"_L1, De, u"Stängel", u"Stängel"),
        word("sprig"_L1, En, u"sprig", u"sprigs"),
        word("sprig"_L1, De, u"Zweig", u"Zweige"),
        word("sprig"_L1, De, u"Stiel", u"Stiele"),
        word("dash"_L1, En, u"dash", u"dashes"),
        word("dash"_L1, De, u"Spritzer", u"Spritzer"),
        word("drop"_L1, En, u"drop", u"drops"),
        word("drop"_L1, De, u"Tropfen", u"Tropfen"),
        word("handful"_L1, En, u"handful", u"handfuls"),
        word("handful"_L1, De, u"Handvoll", u"Handvoll"),
        word("jar"_L1, En, u"jar", u"jars"),
        word("jar"_L1, De, u"Glas", u"Gläser"),
        word("bottle"_L1, En, u"bottle", u"bottles"),
        word("bottle"_L1, De, u"Flasche", u"Flaschen"),
        abbreviation("bottle"_L1, De, u"Fl"),
        word("bag"_L1, En, u"bag", u"bags"),
        word("bag"_L1, De, u"Tüte", u"Tüten"),
        word("bag"_L1, De, u"Beutel", u"Beutel"),
        abbreviation("bag"_L1, De, u"Btl"),
        word("box"_L1, En, u"box", u"boxes"),
        word("box"_L1, De, u"Schachtel", u"Schachteln"),
        word("envelope"_L1, En, u"envelope", u"envelopes"),
        word("envelope"_L1, En, u"sachet", u"sachets"),
        word("ear"_L1, En, u"ear", u"ears"),
        word("ear"_L1, De, u"Kolben", u"Kolben"),
        word("fillet"_L1, En, u"fillet", u"fillets"),
        word("fillet"_L1, En, u"filet", u"filets"),
        word("fillet"_L1, De, u"Filet", u"Filets"),
        abbreviation("cm"_L1, Both, u"cm"),
        word("cm"_L1, En, u"centimeter", u"centimeters"),
        word("cm"_L1, En, u"centimetre", u"centimetres"),
        word("cm"_L1, De, u"Zentimeter", u"Zentimeter"),
        abbreviation("inch"_L1, En, u"in"),
        word("inch"_L1, En, u"inch", u"inches"),
        word("dozen"_L1, En, u"dozen", u"dozen"),
        word("dozen"_L1, De, u"Dutzend", u"Dutzend"),
        word("glass"_L1, En, u"glass", u"glasses"),
        word("strip"_L1, En, u"strip", u"strips"),
        word("strip"_L1, De, u"Streifen", u"Streifen"),
        word("knob"_L1, En, u"knob", u"knobs"),
        word("splash"_L1, En, u"splash", u"splashes"),
        word("splash"_L1, De, u"Schuss", u"Schuss"),
        word("scoop"_L1, En, u"scoop", u"scoops"),
        word("scoop"_L1, De, u"Kugel", u"Kugeln"),
        word("loaf"_L1, En, u"loaf", u"loaves"),
        word("loaf"_L1, De, u"Laib", u"Laibe"),
        word("bar"_L1, En, u"bar", u"bars"),
        word("bar"_L1, De, u"Tafel", u"Tafeln"),
        word("roll"_L1, En, u"roll", u"rolls"),
        word("roll"_L1, De, u"Rolle", u"Rollen"),
        word("carton"_L1, En, u"carton", u"cartons"),
        word("carton"_L1, En, u"container", u"containers"),
        word("dessertspoon"_L1, En, u"dessertspoon", u"dessertspoons"),
        abbreviation("dessertspoon"_L1, En, u"dsp"),
        word("square"_L1, En, u"square", u"squares"),
        word("link"_L1, En, u"link", u"links"),
        word("jigger"_L1, En, u"jigger", u"jiggers"),
        word("shot"_L1, En, u"shot", u"shots"),
        word("wedge"_L1, En, u"wedge", u"wedges"),
        word("rasher"_L1, En, u"rasher", u"rashers"),
        word("batch"_L1, En, u"batch", u"batches"),
        // Short and dotted forms of the common units, after their standard spellings.
        abbreviation("tsp"_L1, En, u"tsps"),
        abbreviation("tsp"_L1, En, u"tspn"),
        abbreviation("tsp"_L1, En, u"ts"),
        letter("tsp"_L1, u"t"),
        abbreviation("tsp"_L1, De, u"Teel"),
        abbreviation("tbsp"_L1, En, u"tbsps"),
        abbreviation("tbsp"_L1, En, u"tb"),
        abbreviation("tbsp"_L1, En, u"tbl"),
        abbreviation("tbsp"_L1, En, u"tbls"),
        abbreviation("tbsp"_L1, En, u"tblsp"),
        abbreviation("tbsp"_L1, En, u"tblspn"),
        letter("tbsp"_L1, u"T"),
        abbreviation("tbsp"_L1, De, u"Essl"),
        abbreviation("tbsp"_L1, De, u"Eßl"),
        abbreviation("cup"_L1, En, u"c"),
        abbreviation("oz"_L1, En, u"ozs"),
        abbreviation("g"_L1, En, u"gms"),
        abbreviation("kg"_L1, En, u"kgs"),
        abbreviation("ml"_L1, En, u"mls"),
        abbreviation("packet"_L1, De, u"Pkt"),
        abbreviation("packet"_L1, En, u"pkg"),
        abbreviation("packet"_L1, En, u"pkgs"),
        abbreviation("packet"_L1, De, u"Pk"),
        abbreviation("piece"_L1, De, u"Stck"),
        abbreviation("piece"_L1, De, u"St"),
        word("bunch"_L1, De, u"Bünde", u"Bünde"),
        abbreviation("bunch"_L1, De, u"Bd"),
    };
    return table;
}

// A written form paired with its spelling; text views the spelling's own singular or plural.
struct Entry {
    QStringView text;
    const UnitSpelling *spelling;
};

// A hash of a word without regard to letter case, computed as the line is read: no copy of the word.
size_t foldedHash(QStringView word)
{
    // Each letter is folded before being mixed in (xor, then multiply), so forms that differ only
    // in case land in the same bucket, which Lookup::find relies on.
    size_t hash = 2166136261u;
    for (QChar c : word)
        hash = (hash ^ foldedLetter(c)) * 16777619u;
    return hash;
}

// Every written form in a table of buckets by that hash, in the order of the spellings.
class Lookup {
public:
    // 512 buckets, each a vector of entries appended in spelling order.
    Lookup() : m_buckets(512)
    {
        for (const UnitSpelling &s : spellings()) {
            add({s.singular, &s});
            // A plural is added only when it differs, so "g" or "Stück" is stored once.
            if (s.plural != s.singular)
                add({s.plural, &s});
        }
    }

    const UnitSpelling *find(QStringView token) const
    {
        // Case is ignored except for case-sensitive spellings, which need the exact text: the
        // token "T" skips the "t" entry and finds "T".
        for (const Entry &e : m_buckets[foldedHash(token) % m_buckets.size()])
            if (equalsIgnoringCase(e.text, token) && (!e.spelling->caseSensitive || e.text == token))
                return e.spelling;
        return nullptr;
    }

private:
    void add(const Entry &entry) { m_buckets[foldedHash(entry.text) % m_buckets.size()].push_back(entry); }

    std::vector<std::vector<Entry>> m_buckets;
};

const UnitSpelling *findSpelling(QStringView token)
{
    // Built on the first call and shared afterwards; C++ runs this initialisation once even when
    // several threads call it.
    static const Lookup lookup;
    return lookup.find(token);
}

// "fl oz", "fl. oz.", "fluid ounces": two words for one unit.
std::optional<UnitMatch> readFluidOunce(QStringView text, qsizetype pos, qsizetype end)
{
    // Two words are needed because lettersEnd stops at the blank, so "fl oz" is never read as one
    // token.
    const QStringView first = text.mid(pos, end - pos);
    if (!equalsAny(first, {u"fl", u"fluid"}))
        return std::nullopt;
    // One optional dot after the first word, then exactly one blank character before the second
    // word.
    qsizetype next = end < text.size() && text[end] == u'.' ? end + 1 : end;
    if (next >= text.size() || !isBlank(text[next]))
        return std::nullopt;
    ++next;
    const qsizetype secondEnd = lettersEnd(text, next);
    const UnitSpelling *second = findSpelling(text.mid(next, secondEnd - next));
    // Any oz spelling is accepted as the second word: "oz", "ozs", "ounce" or "ounces".
    if (!second || second->unit->id != "oz"_L1)
        return std::nullopt;
    const UnitSpelling *fluid = findSpelling(second->abbreviation ? u"floz" : u"fluid ounce");
    // An abbreviated second word gives the "floz" spelling, and a full word gives "fluid ounce".
    // For "fl. oz. milk", "fl" ends at 2, the dot and blank lead to "oz" at 4, and its dot moves
    // the end to 7.
    return UnitMatch{fluid, secondEnd < text.size() && text[secondEnd] == u'.' ? secondEnd + 1 : secondEnd};
}

// "Prise(n)", "Zehe/n", "Stück(e)": a unit written for one and for more at once.
qsizetype afterPluralEnding(QStringView text, qsizetype end)
{
    // Only directly after the unit: "(" or "/" followed by one to three lowercase letters. "("
    // needs a closing ")", and "/" needs the end of the text or a blank next; otherwise end is
    // returned unchanged.
    if (end >= text.size() || (text[end] != u'(' && text[end] != u'/'))
        return end;
    qsizetype i = end + 1;
    while (i < text.size() && i - end <= 3 && text[i].isLower())
        ++i;
    if (i == end + 1 || i - end > 3)
        return end;
    if (text[end] == u'(')
        return i < text.size() && text[i] == u')' ? i + 1 : end;
    // In "Zehe/n Knoblauch", "/" is at 4, "n" at 5 and a blank at 6, so the unit ends at 6.
    return i == text.size() || isBlank(text[i]) ? i : end;
}

} // namespace

std::optional<UnitMatch> readUnit(QStringView text, qsizetype pos)
{
    qsizetype end = lettersEnd(text, pos);
    // pos must start a run of letters; an empty run gives nothing.
    if (end == pos)
        return std::nullopt;
    // Tried first because "fl" and "fluid" are not spellings on their own.
    if (const auto fluid = readFluidOunce(text, pos, end))
        return fluid;
    const UnitSpelling *spelling = findSpelling(text.mid(pos, end - pos));
    if (!spelling)
        return std::nullopt;
    // An abbreviation takes one dot ("tsp."), while a word may take a plural ending instead; a
    // unit never takes both.
    if (spelling->abbreviation && end < text.size() && text[end] == u'.')
        ++end;
    else if (!spelling->abbreviation)
        end = afterPluralEnding(text, end);
    return UnitMatch{spelling, end};
}

std::optional<UnitMatch> unitEndingCompound(QStringView word)
{
    // A stem of three letters at least keeps the unit's own word ("Zehen") and short words out.
    static const std::array<QStringView, 15> endings{
        u"zehen", u"zehe",    u"zweige", u"zweig", u"stangen", u"stange",   u"stängel", u"stiele",
        u"stiel", u"knollen", u"knolle", u"köpfe", u"kopf",    u"scheiben", u"scheibe"};
    for (QStringView ending : endings) {
        // The word must start with an uppercase letter. Only the ending is looked up, but the
        // match covers the whole word: "Knoblauchzehe" (13 letters) gives the clove spelling
        // ending at 13, while "Zehen" is too short.
        if (word.size() >= ending.size() + 3 && word.endsWith(ending) && word.front().isUpper()) {
            if (const UnitSpelling *spelling = findSpelling(word.right(ending.size())))
                return UnitMatch{spelling, word.size()};
        }
    }
    return std::nullopt;
}

bool isTrailingUnit(const UnitSpelling &spelling)
{
    const QLatin1StringView id = spelling.unit->id;
    // True only for the English full-word spellings of clove, sprig and stalk, such as "cloves" or
    // "ribs"; their abbreviations and German forms give false.
    return spelling.language == Language::English && !spelling.abbreviation &&
           (id == "clove"_L1 || id == "sprig"_L1 || id == "stalk"_L1);
}

const Unit &unitById(QLatin1StringView id)
{
    // Same precondition as unit(): the id must be in the table.
    return *unit(id);
}

const UnitSpelling &standardSpelling(const Unit &u)
{
    const std::vector<UnitSpelling> &table = spellings();
    // The first table entry for the unit. The unit must have at least one spelling, since the
    // result is dereferenced.
    return *std::find_if(table.begin(), table.end(), [&](const UnitSpelling &s) { return s.unit == &u; });
}

const UnitSpelling &spellingIn(const Unit &u, Language language)
{
    // The first entry for the unit that is language-neutral or in the given language. Teaspoon in
    // German gives "TL" and cup gives "Tasse". Envelope has no such entry in German and falls back
    // to the standard "envelope".
    for (const UnitSpelling &s : spellings())
        if (s.unit == &u && (!s.language || *s.language == language))
            return s;
    return standardSpelling(u);
}

bool addable(const Unit *a, const Unit *b)
{
    // No unit adds only to no unit.
    if (!a || !b)
        return a == b;
    // Mass adds to mass and volume to volume, so g adds to lb and tsp to cup. Counted units add
    // only to the same unit, so a can and a jar stay apart.
    return a->family == b->family && (a->family != UnitFamily::Counted || a == b);
}
