/*
 * Sorts a recipe page's headings into the part they name: ingredients, steps, notes or other. A
 * heading is lower-cased, has its whitespace folded, curly apostrophes straightened and leading
 * marks or numbering removed. It is then tested against four word lists in a fixed order, and the
 * first list holding a word the heading starts with, as a whole word and with only a short rest,
 * decides the part. sectionOf returns that part alone, while namesGroup and titlesPart also judge
 * the rest after the word: whether it names a group, and whether the line titles a part.
 */
#include "core/import/SectionWords.h"

#include <QRegularExpression>
#include <QStringList>

#include <optional>
#include <utility>

namespace {

// Built once, on first call. Every word is lower case, because headings are lowered before
// matching, and a word matches only at the heading's start.
const QStringList &ingredientWords()
{
    static const QStringList words = {
        QStringLiteral("ingredients"),
        QStringLiteral("ingredient"),
        QStringLiteral("zutaten"),
        QStringLiteral("zutat"),
        QStringLiteral("ingrédients"),
        QStringLiteral("ingredienti"),
        QStringLiteral("ingredientes"),
        QStringLiteral("ingrediënten"),
        QStringLiteral("ingredienten"),
        QStringLiteral("hozzávalók"),
        QStringLiteral("ingredienser"),
        QStringLiteral("ingrediencie"),
        QStringLiteral("suroviny"),
        QStringLiteral("ingredience"),
        QStringLiteral("składniki"),
        QStringLiteral("ainekset"),
        QStringLiteral("ainesosat"),
        QStringLiteral("malzemeler"),
        QStringLiteral("ингредиенты"),
        QStringLiteral("υλικά"),
        QStringLiteral("ingrediente"),
        QStringLiteral("材料"),
        QStringLiteral("食材"),
        QStringLiteral("配料"),
        QStringLiteral("재료"),
        QStringLiteral("you will need"),
        QStringLiteral("you'll need"),
        QStringLiteral("what you need"),
        QStringLiteral("das brauchst du"),
        QStringLiteral("einkaufsliste"),
        QStringLiteral("shopping list"),
        QStringLiteral("what you'll need"),
        QStringLiteral("benodigdheden"),
        QStringLiteral("wat heb je nodig"),
        QStringLiteral("dette trenger du"),
        QStringLiteral("du trenger"),
        QStringLiteral("du behöver"),
        QStringLiteral("du skal bruge"),
        QStringLiteral("was du brauchst"),
        QStringLiteral("was ihr braucht"),
        QStringLiteral("ce qu'il vous faut"),
        QStringLiteral("il vous faut"),
        QStringLiteral("occorrente"),
        QStringLiteral("necesitas"),
        QStringLiteral("vai precisar"),
        QStringLiteral("você vai precisar"),
        QStringLiteral("kellékek"),
        QStringLiteral("szükséges"),
        QStringLiteral("potřebujeme"),
        QStringLiteral("potrebujeme"),
        QStringLiteral("potrebujete"),
        QStringLiteral("potrzebujesz"),
        QStringLiteral("tarvitset"),
        QStringLiteral("gerekli malzemeler"),
    };
    return words;
}

const QStringList &stepWords()
{
    // List order decides the rest returned: "how to make it" is matched by "how to make" first,
    // leaving " it".
    static const QStringList words = {
        QStringLiteral("instructions"),
        QStringLiteral("instruction"),
        QStringLiteral("method"),
        QStringLiteral("directions"),
        QStringLiteral("direction"),
        QStringLiteral("preparation"),
        QStringLiteral("steps"),
        QStringLiteral("how to make"),
        QStringLiteral("how to make it"),
        QStringLiteral("zubereitung"),
        QStringLiteral("anleitung"),
        QStringLiteral("so geht's"),
        QStringLiteral("so wird's gemacht"),
        QStringLiteral("so wird es gemacht"),
        QStringLiteral("so geht es"),
        QStringLiteral("so gelingt es"),
        QStringLiteral("zubereitungsschritte"),
        QStringLiteral("arbeitsschritte"),
        QStringLiteral("preparação"),
        QStringLiteral("preparacion"),
        QStringLiteral("preparacao"),
        QStringLiteral("préparation"),
        QStringLiteral("étapes"),
        QStringLiteral("instructions de préparation"),
        QStringLiteral("réalisation"),
        QStringLiteral("preparazione"),
        QStringLiteral("procedimento"),
        QStringLiteral("preparación"),
        QStringLiteral("elaboración"),
        QStringLiteral("instrucciones"),
        QStringLiteral("pasos"),
        QStringLiteral("modo de preparo"),
        QStringLiteral("modo de preparação"),
        QStringLiteral("preparo"),
        QStringLiteral("bereiding"),
        QStringLiteral("bereidingswijze"),
        QStringLiteral("werkwijze"),
        QStringLiteral("elkészítés"),
        QStringLiteral("elkészítése"),
        QStringLiteral("fremgangsmåte"),
        QStringLiteral("slik gjør du"),
        QStringLiteral("tilberedning"),
        QStringLiteral("tillagning"),
        QStringLiteral("gör så här"),
        QStringLiteral("fremgangsmåde"),
        QStringLiteral("postup"),
        QStringLiteral("príprava"),
        QStringLiteral("postup přípravy"),
        QStringLiteral("příprava"),
        QStringLiteral("przygotowanie"),
        QStringLiteral("sposób przygotowania"),
        QStringLiteral("valmistus"),
        QStringLiteral("valmistusohje"),
        QStringLiteral("hazırlanışı"),
        QStringLiteral("yapılışı"),
        QStringLiteral("приготовление"),
        QStringLiteral("εκτέλεση"),
        QStringLiteral("mod de preparare"),
        QStringLiteral("preparare"),
        QStringLiteral("作り方"),
        QStringLiteral("手順"),
        QStringLiteral("做法"),
        QStringLiteral("步骤"),
        QStringLiteral("만드는 법"),
        QStringLiteral("recipe method"),
        QStringLiteral("cooking instructions"),
    };
    return words;
}

// A recipe's own notes and tips; checked before the other parts, which name some of them too.
const QStringList &noteWords()
{
    static const QStringList words = {
        QStringLiteral("recipe notes"),
        QStringLiteral("recipe tips"),
        QStringLiteral("cook's notes"),
        QStringLiteral("chef's notes"),
        QStringLiteral("notes"),
        QStringLiteral("note"),
        QStringLiteral("tips"),
        QStringLiteral("tip"),
        QStringLiteral("hinweise"),
        QStringLiteral("hinweis"),
        QStringLiteral("tipps"),
        QStringLiteral("tipp"),
        QStringLiteral("anmerkungen"),
        QStringLiteral("anmerkung"),
        QStringLiteral("notizen"),
        QStringLiteral("rezepthinweise"),
        // Serving suggestions after the steps are notes on the recipe, not steps.
        QStringLiteral("serving suggestions"),
        QStringLiteral("serving suggestion"),
        QStringLiteral("serving ideas"),
        QStringLiteral("serviervorschlag"),
        QStringLiteral("serviervorschläge"),
        QStringLiteral("serviertipp"),
        QStringLiteral("dazu passt"),
        QStringLiteral("dazu passen"),
        QStringLiteral("suggestion de présentation"),
        QStringLiteral("suggestions de présentation"),
        QStringLiteral("suggestion de service"),
        QStringLiteral("idées de service"),
        QStringLiteral("suggerimenti per servire"),
        QStringLiteral("consigli per servire"),
        QStringLiteral("sugerencia de presentación"),
        QStringLiteral("sugerencias para servir"),
        QStringLiteral("serveertip"),
        QStringLiteral("serveersuggestie"),
        QStringLiteral("serveringsforslag"),
        QStringLiteral("serveringstips"),
    };
    return words;
}

const QStringList &otherWords()
{
    // Headings of page parts that are neither ingredients, steps nor notes, such as comments,
    // nutrition, storage and related recipes. Words also listed in noteWords, such as "notes",
    // "tips" and "hinweise", never decide a heading here, as Notes is tested first.
    static const QStringList words = {
        QStringLiteral("notes"),
        QStringLiteral("note"),
        QStringLiteral("tips"),
        QStringLiteral("nutrition"),
        QStringLiteral("comments"),
        QStringLiteral("related"),
        QStringLiteral("you may also like"),
        QStringLiteral("more recipes"),
        QStringLiteral("reviews"),
        QStringLiteral("notizen"),
        QStringLiteral("tipps"),
        QStringLiteral("nährwerte"),
        QStringLiteral("kommentare"),
        QStringLiteral("das könnte dich auch interessieren"),
        QStringLiteral("conseils"),
        QStringLiteral("commentaires"),
        QStringLiteral("note"),
        QStringLiteral("consigli"),
        QStringLiteral("commenti"),
        QStringLiteral("notas"),
        QStringLiteral("comentarios"),
        QStringLiteral("consejos"),
        QStringLiteral("opmerkingen"),
        QStringLiteral("tips"),
        QStringLiteral("megjegyzés"),
        QStringLiteral("tipp"),
        QStringLiteral("kommentarer"),
        QStringLiteral("poznámky"),
        QStringLiteral("ポイント"),
        QStringLiteral("vinkit"),
        QStringLiteral("vinkki"),
        QStringLiteral("hinweis"),
        QStringLiteral("hinweise"),
        QStringLiteral("astuce"),
        QStringLiteral("astuces"),
        QStringLiteral("suggerimenti"),
        QStringLiteral("sugerencias"),
        QStringLiteral("trucos"),
        QStringLiteral("dica"),
        QStringLiteral("dicas"),
        QStringLiteral("wskazówki"),
        QStringLiteral("porady"),
        QStringLiteral("tipy"),
        QStringLiteral("rady"),
        QStringLiteral("variations"),
        QStringLiteral("variationen"),
        QStringLiteral("storage"),
        QStringLiteral("aufbewahrung"),
        QStringLiteral("nutrition facts"),
        QStringLiteral("nährwertangaben"),
        QStringLiteral("valeurs nutritionnelles"),
        QStringLiteral("tipsett"),
        QStringLiteral("vink"),
        QStringLiteral("tippek"),
        QStringLiteral("megjegyzések"),
        QStringLiteral("merknader"),
        QStringLiteral("noter"),
        QStringLiteral("anmerkungen"),
        QStringLiteral("gästebuch"),
        QStringLiteral("guestbook"),
        QStringLiteral("leave a comment"),
        QStringLiteral("leave a reply"),
        QStringLiteral("kommentar"),
        QStringLiteral("bewertungen"),
        QStringLiteral("コツ"),
        QStringLiteral("メモ"),
    };
    return words;
}

// Letters of the Han, Hiragana, Katakana and Hangul scripts do not count, so a word in those
// scripts still counts as whole when further text in them follows it directly.
bool isLetter(QChar c)
{
    return c.isLetter() && c.script() != QChar::Script_Han && c.script() != QChar::Script_Hiragana &&
           c.script() != QChar::Script_Katakana && c.script() != QChar::Script_Hangul;
}

// The heading begins with one of the words, as a whole word, and says little more.
// What the heading says after one of the words, when it begins with one as a whole word and says
// little more.
std::optional<QString> restAfterWord(const QString &heading, const QStringList &words)
{
    // Tries the words in list order and returns the text after the first one that fits, leading
    // space included: "zutaten für den teig" gives " für den teig". A letter right after the word
    // rejects it, so "ingredient" never matches "ingredients".
    for (const QString &word : words) {
        if (!heading.startsWith(word))
            continue;
        if (heading.size() > word.size() && isLetter(heading[word.size()]))
            continue;
        const QString rest = heading.mid(word.size());
        // "Preparation time: 20 min" names a time, not the steps.
        const qsizetype colon = rest.indexOf(QLatin1Char(':'));
        // A colon at the very end keeps the word: "zutaten:" still names ingredients, while
        // "zutaten: 4 personen" rejects it.
        if (colon >= 0 && colon < rest.size() - 1 && !rest.mid(colon + 1).trimmed().isEmpty())
            continue;
        // A rest over 40 characters rejects only this word; a later word in the list may still fit
        // with a shorter rest.
        if (rest.size() <= 40)
            return rest;
    }
    return std::nullopt;
}

std::pair<Section, QString> sectionAndRest(const QString &heading)
{
    QString text = heading.simplified().toLower();
    // Straightened apostrophes let "you’ll need" match "you'll need"; the loop below then strips
    // leading non-letters, so "  2. Zubereitung" becomes "zubereitung".
    text.replace(u'’', u'\'');
    // Leading numbering or marks: "1. Zutaten", "» Zubereitung", "🥕 Ingredients".
    while (!text.isEmpty() && !text[0].isLetter())
        text.remove(0, 1);
    // Text that is blank once stripped, or longer than 60 characters, names no part.
    if (text.isEmpty() || text.size() > 60)
        return {Section::None, {}};
    // The lists are tried in this order and the first one with a fitting word wins, even when a
    // later list would fit too.
    for (const auto &[section, words] :
         {std::pair{Section::Ingredients, &ingredientWords()}, std::pair{Section::Steps, &stepWords()},
          std::pair{Section::Notes, &noteWords()}, std::pair{Section::Other, &otherWords()}})
        if (const std::optional<QString> rest = restAfterWord(text, *words))
            return {section, *rest};
    return {Section::None, {}};
}

} // namespace

Section sectionOf(const QString &heading)
{
    return sectionAndRest(heading).first;
}

// True when the heading names ingredients or steps and its rest has a letter but no digit:
// "Zutaten für den Teig" names a group, while "Zutaten für 4 Personen" (a digit) and plain
// "Zutaten" (no letters) do not.
bool namesGroup(const QString &heading)
{
    const auto [section, rest] = sectionAndRest(heading);
    bool letters = false;
    for (const QChar c : rest) {
        if (c.isDigit())
            return false;
        letters = letters || c.isLetter();
    }
    return letters && (section == Section::Ingredients || section == Section::Steps);
}

// True for a heading of any part whose rest is empty or opens with a colon, bracket, digit, dash
// or a short word such as "für" or "for": "Ingredients (serves 4)" and "Zutaten für 4 Personen"
// title a part, while "Method." (a final full stop) and "Notes on the dough" do not.
bool titlesPart(const QString &line)
{
    // The short words must end at a word boundary, so a rest opening with a longer word that
    // merely starts with one of them does not match.
    static const QRegularExpression forWhom(
        QStringLiteral("^\\s*(?:[:(\\d–-]|(?:für|for|pour|per|para|voor|til|för|do|na|za)\\b|$)"),
        QRegularExpression::UseUnicodePropertiesOption);
    const auto [section, rest] = sectionAndRest(line);
    // This length limit applies to the line as given, before its whitespace is folded.
    return section != Section::None && line.size() <= 60 && !line.trimmed().endsWith(QLatin1Char('.')) &&
           forWhom.match(rest).hasMatch();
}
