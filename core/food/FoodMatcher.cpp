#include "core/food/FoodMatcher.h"

#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/ItemKey.h"
#include "core/kitchen/Words.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr qsizetype ShortestCompoundPart = 3; // "Öl" and "Ei" end too many words to stand alone

int languageIndex(Language language)
{
    return language == Language::German ? 1 : 0;
}

// A modifier as both a name and a line write it: "braunen" and "brauner" as "braun", "chopped" as is.
QString fold(QStringView word, Language language)
{
    return itemKey(word, language);
}

// A head noun in lower case, umlauts as their vowels in German: "Nüsse" as "nusse".
QString headKey(QStringView word, Language language)
{
    QString key = word.toString().toCaseFolded();
    if (language == Language::German) {
        for (QChar &c : key) {
            if (c == u'ä')
                c = u'a';
            else if (c == u'ö')
                c = u'o';
            else if (c == u'ü')
                c = u'u';
        }
    }
    return key;
}

// The singulars a head noun of a line may have: names are written in the singular, lines in either.
QStringList singulars(const QString &key, Language language)
{
    QStringList result{key};
    const auto without = [&](QStringView ending, QStringView replacement = {}) {
        if (key.size() > ending.size() + 2 && key.endsWith(ending))
            result.append(key.left(key.size() - ending.size()).append(replacement));
    };
    if (language == Language::German) {
        for (QStringView ending : {u"nen", u"en", u"er", u"n", u"e", u"s"})
            without(ending);
    } else {
        without(u"ies", u"y");
        without(u"ves", u"f");
        for (QStringView ending : {u"es", u"s"})
            without(ending);
    }
    return result;
}

bool isWordLetter(QChar c)
{
    return c.isLetterOrNumber() || c == u'\'' || c == u'\u2019' || c == u'%';
}

// The words of a name or item, punctuation left out.
QList<QStringView> wordsOf(QStringView text)
{
    QList<QStringView> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && !isWordLetter(text[i]))
            ++i;
        const qsizetype start = i;
        while (i < text.size() && isWordLetter(text[i]))
            ++i;
        QStringView word = text.mid(start, i - start);
        while (!word.isEmpty() && !word.back().isLetterOrNumber())
            word.chop(1);
        if (!word.isEmpty())
            words.append(word);
    }
    return words;
}

// Modifiers that name a state of the food rather than a kind: a line that says "cooked", "canned" or
// "frozen" means that food first, whatever other words it shares with the raw one.
bool isStateWord(QStringView word)
{
    for (QStringView stem : {u"cooked", u"boiled", u"canned", u"frozen", u"dried", u"gekocht", u"getrocknet",
                             u"tiefgekühlt", u"tk"})
        if (word.startsWith(stem, Qt::CaseInsensitive))
            return true;
    return false;
}

// Words after which the rest of an item says what the food is for, not what it is: "oil for frying",
// "butter or margarine", "Pfeffer nach Belieben", "Öl zum Braten".
bool endsName(QStringView word)
{
    return equalsAny(word, {u"or", u"oder", u"for", u"to", u"plus", u"zum", u"zur", u"für", u"nach", u"as",
                            u"if", u"with", u"mit", u"and", u"und", u"&", u"in", u"on"});
}

// Words that say how a food is cut, prepared or sized, never what it is; an English item's head noun
// is the last word that is none of them ("onions chopped", "parsley leaves").
bool isPreparationWord(QStringView word)
{
    return equalsAny(
        word,
        {u"chopped",   u"minced",      u"diced",   u"sliced",   u"grated",   u"shredded",  u"melted",
         u"softened",  u"beaten",      u"divided", u"peeled",   u"seeded",   u"cubed",     u"halved",
         u"quartered", u"trimmed",     u"rinsed",  u"drained",  u"optional", u"toasted",   u"cooled",
         u"room",      u"temperature", u"large",   u"medium",   u"small",    u"finely",    u"roughly",
         u"coarsely",  u"thinly",      u"freshly", u"packed",   u"sifted",   u"cold",      u"warm",
         u"taste",     u"needed",      u"more",    u"about",    u"extra",    u"serving",   u"garnish",
         u"cut",       u"into",        u"piece",   u"pieces",   u"cube",     u"cubes",     u"chunk",
         u"chunks",    u"strip",       u"strips",  u"ring",     u"rings",    u"wedge",     u"wedges",
         u"half",      u"halves",      u"floret",  u"florets",  u"leaf",     u"leaves",    u"sprig",
         u"sprigs",    u"stem",        u"stems",   u"stalk",    u"stalks",   u"rib",       u"ribs",
         u"slice",     u"slices",      u"torn",    u"crumbled", u"mashed",   u"julienned", u"washed",
         u"dried",     u"fresh",       u"whole",   u"ground",   u"heaped",   u"level",     u"scant",
         u"firmly",    u"lightly",     u"well",    u"very",     u"ripe",     u"bite-size", u"bite-sized",
         u"thick",     u"thin",        u"inch",    u"cm",       u"stick",    u"sticks",    u"threads",
         u"bruised",   u"unbaked"});
}

// The parts of an item that may name its food, in order: brackets left out, cut at commas, semicolons
// and slashes ("(2 sticks) butter, softened" -> "butter", "softened"; "bone-in, skin-on chicken
// thighs" -> "bone-in", "skin-on chicken thighs").
QStringList namingParts(QStringView item)
{
    QString plain;
    plain.reserve(item.size());
    int depth = 0;
    for (QChar c : item) {
        if (c == u'(' || c == u'[')
            ++depth;
        else if ((c == u')' || c == u']') && depth > 0)
            --depth;
        else if (depth == 0)
            plain.append(c == u';' || c == u'/' ? u',' : c);
    }
    return plain.split(u',', Qt::SkipEmptyParts);
}

// The part of a fruit a line means, as the English name of that part: "juice of 1 lemon", "1 lime,
// juiced", "Saft von 1 Zitrone" mean its juice; "zest of 1 orange", "abgeriebene Schale von 1 Zitrone"
// its zest. The juice weighs more where a line names both.
QLatin1StringView fruitPart(QStringView text)
{
    using namespace Qt::Literals::StringLiterals;
    QLatin1StringView part;
    for (QStringView word : wordsOf(text)) {
        if (equalsAny(word, {u"juice", u"juiced", u"Saft", u"ausgepresst", u"entsaftet"}))
            return "juice"_L1;
        if (equalsAny(word, {u"zest", u"zested", u"peel", u"Schale", u"Abrieb"}))
            part = "zest"_L1;
    }
    return part;
}

} // namespace

FoodMatcher::FoodMatcher(const FoodTable &table)
{
    for (const Food &food : table.foods()) {
        for (const QString &name : food.english)
            add(food, name, Language::English);
        for (const QString &name : food.german)
            add(food, name, Language::German);
    }
}

const FoodMatcher &FoodMatcher::shipped()
{
    static const FoodMatcher matcher(FoodTable::shipped());
    return matcher;
}

void FoodMatcher::add(const Food &food, const QString &name, Language language)
{
    const QList<QStringView> words = wordsOf(name);
    if (words.isEmpty())
        return;
    Name entry{&food, {}, 0};
    for (qsizetype i = 0; i + 1 < words.size(); ++i) {
        entry.modifiers.append(fold(words[i], language));
        entry.states += isStateWord(words[i]) ? 1 : 0;
    }
    m_byHead[languageIndex(language)][headKey(words.back(), language)].push_back(entry);
}

// Of the names with this head whose modifiers the line has all of, the best: one naming the food's state
// first, then one holding the word right before the head ("full-fat coconut milk" is coconut milk,
// not full-fat milk), then the one with most modifiers.
const Food *FoodMatcher::bestAt(const QString &head, const std::vector<Word> &words, size_t headAt,
                                Language language) const
{
    const QHash<QString, std::vector<Name>> &names = m_byHead[languageIndex(language)];
    const auto found = names.constFind(head);
    if (found == names.constEnd())
        return nullptr;
    const QString *before = headAt > 0 ? &words[headAt - 1].key : nullptr;
    const Name *best = nullptr;
    std::tuple<int, bool, qsizetype> bestScore;
    for (const Name &name : *found) {
        const bool complete =
            std::all_of(name.modifiers.begin(), name.modifiers.end(), [&](const QString &m) {
                return std::any_of(words.begin(), words.end(), [&](const Word &w) { return w.key == m; });
            });
        if (!complete)
            continue;
        const std::tuple score{name.states, before && name.modifiers.contains(*before),
                               name.modifiers.size()};
        if (!best || score > bestScore) {
            best = &name;
            bestScore = score;
        }
    }
    return best ? best->food : nullptr;
}

const Food *FoodMatcher::bestOfSingulars(const QString &key, const std::vector<Word> &words, size_t headAt,
                                         Language language) const
{
    for (const QString &singular : singulars(key, language))
        if (const Food *food = bestAt(singular, words, headAt, language))
            return food;
    return nullptr;
}

const Food *FoodMatcher::matchIn(const QList<QStringView> &written, Language language, bool nounsOnly) const
{
    std::vector<Word> words;
    for (QStringView w : written)
        words.push_back({fold(w, language), w.front().isUpper()});
    if (language == Language::English) {
        // The head noun ends an English name: "chicken broth" is broth, "all-purpose flour" flour.
        for (qsizetype i = written.size() - 1; i >= 0; --i) {
            if (const Food *food = bestOfSingulars(headKey(written[i], language), words, size_t(i), language))
                return food;
            if (!isPreparationWord(written[i]))
                return nullptr;
        }
        return nullptr;
    }
    // A German item names its food in its first noun, a compound by its last part: "Weizenmehl" is
    // flour, "Tomaten aus der Dose" tomatoes.
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (nounsOnly && !words[size_t(i)].capitalised)
            continue;
        const QString key = headKey(written[i], language);
        if (const Food *food = bestOfSingulars(key, words, size_t(i), language))
            return food;
        if (!words[size_t(i)].capitalised)
            continue;
        for (qsizetype start = 1; key.size() - start >= ShortestCompoundPart; ++start)
            if (const Food *food = bestOfSingulars(key.mid(start), words, size_t(i), language))
                return food;
    }
    return nullptr;
}

const Food *FoodMatcher::matchPart(QStringView part, Language language) const
{
    QList<QStringView> words = wordsOf(part);
    // "bone-in", "skin-on": a word joined to the one before is no end of the name.
    const auto joined = [&](QStringView word) {
        const qsizetype at = word.data() - part.data();
        return at > 0 && part[at - 1] == u'-';
    };
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (i > 0 && endsName(words[i]) && !joined(words[i])) {
            words.resize(i);
            break;
        }
    }
    while (!words.isEmpty() && equalsAny(words.front(), {u"of", u"von"}))
        words.removeFirst();
    if (words.isEmpty())
        return nullptr;
    const Language other = language == Language::German ? Language::English : Language::German;
    if (const Food *food = matchIn(words, language, false))
        return food;
    // An English line read as German names a German noun, capitalised: "2 Zwiebeln", not "curry paste".
    return matchIn(words, other, other == Language::German);
}

const Food *FoodMatcher::match(QStringView item, Language language) const
{
    for (const QString &part : namingParts(item))
        if (const Food *food = matchPart(part, language))
            return food;
    return nullptr;
}

const Food *FoodMatcher::namedOr(const QString &englishName, const Food *otherwise) const
{
    const Food *found = match(englishName, Language::English);
    return found ? found : otherwise;
}

const Food *FoodMatcher::match(const IngredientLine &line) const
{
    if (line.kind != IngredientLine::Kind::Ingredient)
        return nullptr;
    const QString name = line.name();
    const Food *food = match(name, line.language);
    // "Juice of 1 lemon": the item before the amount says what of the food after it.
    if ((!food || !fruitPart(name).isEmpty()) && line.itemEnd <= line.quantityStart && line.quantity)
        if (const Food *after =
                match(QStringView(line.text).mid(std::max(line.quantityEnd, line.unitEnd)), line.language))
            food = after;
    if (!food)
        return nullptr;
    if (const QLatin1StringView part = fruitPart(line.text); !part.isEmpty())
        food = namedOr(food->english.front() + u' ' + part, food);
    // A can holds the canned food: "1 Dose Tomaten", "1 (15-ounce) can corn".
    const UnitSpelling *measure = line.measure();
    if (measure && measure->unit->id == QLatin1StringView("can"))
        food = namedOr(QStringLiteral("canned ") + food->english.front(), food);
    return food;
}
