/*
 * Maps recipe words to a fixed set of English category labels using three word tables: category
 * words that recipe pages give, telling words in recipe names, and main ingredients. Page words
 * are looked up whole, in a hash built once from the page table on first use. Names and ingredient
 * text are instead scanned label by label against their tables, matching lone words, the ends or
 * starts of compounds, multi-word phrases, or, for words at or above U+3000, any substring.
 * Results are lists because one text can point to several labels, and they come back in table
 * order.
 */
#include "core/import/CategorySynonyms.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// One category: the English label it yields and every spelling that points to it. Several tables
// reuse the same label strings, so a page word and a name word for one category give the same
// label.
struct Synonyms {
    // Handed back through QLatin1String, so it has to stay plain ASCII to come out unchanged.
    const char *label;
    // Read as UTF-8 and split on '|' with empty parts kept; a word holding a space is a phrase and
    // matches only between whole words, and a word whose first character is at or above U+3000
    // matches as a substring anywhere.
    const char *words; // '|' between words, lower case
};

// What pages write in recipeCategory, recipeCuisine, keywords and breadcrumbs.
constexpr Synonyms kPageWords[] = {
    {"Starter",
     "przystawki|alkupalat|förrätter|mezeler|starter|starters|appetizer|appetizers|appetiser|appetisers|"
     "vorspeise|vorspeisen|hors d'oeuvre|"
     "hors-d'oeuvre|entrées froides|antipasto|antipasti|entrante|entrantes|aperitivo|tapas|voorgerecht|"
     "voorgerechten|előétel|előételek|predjedlo|předkrm|forrett|forretter|前菜"},
    {"Soup", "zupy|zupa|polévky|keitot|keitto|soppor|soppa|çorbalar|çorba|ciorbe|ciorbă|supe|汁物|soup|soups|"
             "suppe|suppen|soupe|soupes|zuppa|zuppe|minestra|sopa|sopas|soep|soepen|leves|levesek|"
             "polévka|polievka|polievky|supper|スープ"},
    {"Main course",
     "dania główne|danie główne|pratos principais|prato principal|pääruoat|pääruoka|ana yemekler|ana "
     "yemek|felri ételek|hlavní jídla|hovedretter|huvudrätter|feluri principale|主菜|main|mains|main "
     "course|main courses|main dish|main dishes|entrée|entrées|entree|entrees|dinner|"
     "hauptgericht|hauptgerichte|hauptspeise|hauptspeisen|hauptgang|abendessen|plat principal|"
     "plats principaux|secondo|secondi|secondi piatti|piatto principale|"
     "plato principal|plato fuerte|segundo plato|platos principales|prato principal|hoofdgerecht|"
     "hoofdgerechten|főétel|főételek|hlavní jídlo|hlavné jedlo|hlavné jedlá|hovedrett|hovedretter|"
     "hovedret|huvudrätt|主菜"},
    {"Side dish",
     "dodatki|přílohy|tillbehör|lisukkeet|garnituri|yan yemekler|acompanhamentos|side|sides|side dish|side "
     "dishes|beilage|beilagen|accompagnement|accompagnements|contorno|contorni|"
     "guarnición|acompañamiento|acompanhamento|bijgerecht|bijgerechten|köret|köretek|příloha|príloha|"
     "prílohy|tilbehør|副菜"},
    {"Dessert",
     "desery|deser|deserturi|desert|jälkiruoat|jälkiruoka|tatlılar|tatlı|efterrätter|efterrätt|dezerty|"
     "スイーツ|dessert|desserts|nachspeise|nachspeisen|nachtisch|süßspeise|süßspeisen|dolci|dolce|postre|"
     "postres|"
     "sobremesa|sobremesas|nagerecht|nagerechten|toetje|desszert|desszertek|édesség|dezert|dezerty|"
     "sweets|sweet|デザート"},
    {"Snack", "snack|snacks|imbiss|fingerfood|finger food|häppchen|merienda|spuntino|hapjes|rágcsálnivaló"},
    {"Meat",
     "meat|fleisch|viande|carne|vlees|hús|húsételek|maso|kjøtt|kød|beef|pork|lamb|rindfleisch|schwein"},
    {"Poultry",
     "poultry|chicken|geflügel|hähnchen|huhn|volaille|poulet|pollo|kip|gevogelte|csirke|szárnyas|kuře|"
     "drůbež|hydina|kylling|turkey|pute"},
    {"Fish and seafood",
     "fish|seafood|fish and seafood|fisch|meeresfrüchte|fisch und meeresfrüchte|poisson|"
     "fruits de mer|pesce|frutti di mare|pescado|mariscos|peixe|vis|zeevruchten|hal|halételek|"
     "ryba|ryby|fisk|sjømat|魚"},
    {"Vegetables",
     "vegetables|veggies|gemüse|légumes|verdure|verduras|legumes|groenten|zöldség|zöldségek|zelenina|"
     "grønnsaker|野菜"},
    {"Pasta", "pasta|nudeln|pâtes|noodles|tészta|cestoviny|těstoviny"},
    {"Rice and grains", "rice|grains|reis|getreide|riz|céréales|riso|cereali|arroz|rijst|rizs|rýže|ryža|ris"},
    {"Eggs and cheese",
     "eggs|egg|cheese|eier|käse|œufs|oeufs|fromage|uova|formaggio|huevos|queso|eieren|kaas"},
    {"Fruit", "fruit|fruits|obst|früchte|frutta|fruta|frutas|fruit|gyümölcs|ovocie|ovoce|frukt"},
    {"Everyday", "everyday|weeknight|weeknight dinner|weeknight dinners|alltag|alltagsküche|quotidien|"
                 "tutti i giorni|diario|doordeweeks|hétköznapi"},
    {"Party", "party|feier|fête|festa|fiesta|feest|buli|party food|partyrezepte"},
    {"Holidays",
     "holiday|holidays|christmas|weihnachten|easter|ostern|thanksgiving|noël|natale|navidad|kerst|"
     "pasen|karácsony|húsvét|vánoce|velikonoce|jul|påske|festtage"},
    {"Picnic", "picnic|picknick|pique-nique|picnic|piknik"},
    {"Breakfast", "śniadanie|aamiainen|frukost|kahvaltı|breakfast|brunch|frühstück|petit-déjeuner|petit "
                  "déjeuner|colazione|desayuno|café da manhã|ontbijt|"
                  "reggeli|snídaně|raňajky|frokost|morgenmad|朝食"},
    {"Quick meal",
     "quick|quick meal|quick and easy|quick & easy|fast|schnell|schnelle küche|schnelle rezepte|rapide|"
     "veloce|rápido|rápida|snel|gyors|rychlé|rýchle|raskt"},
    {"German", "german|deutsch|deutsche küche|allemand|allemande|tedesca|tedesco|alemana|alemán|duits|német|"
               "německá|nemecká|tysk"},
    {"Italian", "italian|italienisch|italienische küche|italienne|italien|italiana|italiano|italiaans|olasz|"
                "italská|talianska|italiensk"},
    {"French", "french|französisch|française|français|francese|francesa|francés|frans|francia|francouzská|"
               "francúzska|fransk"},
    {"Spanish", "spanish|spanisch|espagnole|espagnol|spagnola|española|español|spaans|spanyol|španělská|"
                "španielska|spansk"},
    {"Greek", "greek|griechisch|grecque|grec|greca|griega|griego|grieks|görög|řecká|grécka|gresk"},
    {"Turkish", "türk|türk mutfağı|turkish|türkisch|turque|turca|turco|turks|török|turecká|tyrkisk"},
    {"Balkan", "balkan|balkanküche|balcanica|balcánica|balkáni"},
    {"Eastern European",
     "polska|polski|polskie|românească|romanian|română|česká kuchyně|slovenská kuchyňa|eastern "
     "european|osteuropäisch|hungarian|ungarisch|hongroise|ungherese|húngara|"
     "hongaars|magyar|polish|polnisch|polonaise|czech|tschechisch|česká|slovak|slowakisch|"
     "slovenská|russian|russisch|russe|ukrainian|romanian"},
    {"Scandinavian",
     "scandinavian|skandinavisch|nordic|nordisch|norwegian|norwegisch|swedish|schwedisch|danish|"
     "dänisch|norsk|svensk|dansk|scandinave|finnish|finnisch"},
    {"British",
     "british|britisch|english|englisch|scottish|irish|britannique|anglaise|inglese|británica|brits|"
     "angol"},
    {"North American",
     "american|amerikanisch|north american|nordamerikanisch|usa|southern|canadian|américaine|"
     "americana|amerikaans|amerikai"},
    {"Mexican", "mexican|mexikanisch|mexicaine|messicana|mexicana|mexicano|mexicaans|mexikói|tex-mex"},
    {"South American",
     "south american|südamerikanisch|brazilian|brasilianisch|brésilienne|brasileira|peruvian|"
     "argentinian|latin american|latin|lateinamerikanisch"},
    {"Caribbean", "caribbean|karibisch|caribéenne|caraibica|caribeña"},
    {"Indian", "indian|indisch|indienne|indiana|indiase|indiai|indická|indisk"},
    {"Chinese", "chinese|chinesisch|chinoise|cinese|china|chino|chinees|kínai|čínská|kinesisk|中華"},
    {"Japanese",
     "japanese|japanisch|japonaise|giapponese|japonesa|japonés|japans|japán|japonská|japansk|和食"},
    {"Thai", "thai|thailändisch|thaï|thaïlandaise|tailandese|tailandesa|thais|thaiföldi|thajská"},
    {"Middle Eastern",
     "middle eastern|orientalisch|oriental|lebanese|libanesisch|arabic|arabisch|persian|persisch|"
     "israeli|libanaise|mediorientale"},
    {"African", "african|afrikanisch|moroccan|marokkanisch|marocaine|ethiopian|äthiopisch|africaine"},
    {"International", "international|fusion|internationale|internazionale"},
    {"Easy", "easy|einfach|simple|facile|fácil|makkelijk|eenvoudig|könnyű|jednoduché|jednoduchý|lett|enkel"},
    {"Medium", "medium|mittel|normal|moyen|media|medio|gemiddeld|közepes|stredne"},
    {"Demanding",
     "difficult|advanced|schwer|anspruchsvoll|schwierig|difficile|difícil|moeilijk|nehéz|náročné"},
    {"Salad", "salad|salads|salat|salate|salade|salades|insalata|insalate|ensalada|ensaladas|salada|saláta|"
              "saláták|salát|šalát|salaatti|サラダ"},
    {"Stew",
     "stew|stews|eintopf|eintöpfe|ragoût|ragout|spezzatino|estofado|guiso|stoofpot|stoofschotel|pörkölt|"
     "gulyás|goulash|gulasch|guláš|gryte|gryderet"},
    {"Casserole", "casserole|casseroles|auflauf|aufläufe|gratin|gratins|sformato|ovenschotel|rakott|"
                  "zapékané|nákyp|ovnsrett"},
    {"Roast", "roast|roasts|braten|rôti|arrosto|asado|gebraad|sült|pečené|stek"},
    {"Grilled",
     "grilled|grill|grilling|bbq|barbecue|gegrilltes|grillen|grillé|grillades|alla griglia|griglia|"
     "a la parrilla|parrilla|gegrild|grillezett"},
    {"Stir-fry", "stir-fry|stir fry|stir-fries|pfannengericht|pfannengerichte|wok|sauté|wokgerecht"},
    {"Curry", "curry|curries|currys"},
    {"Pasta dish",
     "pasta dish|pasta dishes|nudelgericht|nudelgerichte|pasta recipes|primi piatti|plat de pâtes"},
    {"Pizza and tart", "pizza|pizzas|quiche|quiches|tart|tarts|tarte|tartes|flammkuchen|pizza und quiche|"
                       "torta salata|tarte salée"},
    {"Clear soup", "broth|brühe|consommé|bouillon|clear soup|klare suppe|brodo|caldo|bouillon"},
    {"Sauce and dip",
     "sauce|sauces|dip|dips|soße|soßen|saucen|salsa|salse|dressing|dressings|condiments|szósz|"
     "omáčka|saus"},
    {"Bread", "bread|breads|brot|brote|brötchen|pain|pains|pane|pan|brood|kenyér|chléb|chlieb|brød|パン"},
    {"Cake", "ciasta|ciasto|kakut|kakku|kager|tårtor|kuchen & "
             "desserts|gebak|cake|cakes|kuchen|torte|torten|gâteau|gâteaux|torta|torte|pastel|tarta|taart|"
             "taarten|gebak|sütemény|"
             "torták|koláč|koláče|dort|kake|kaker|kage|ケーキ"},
    {"Biscuits",
     "biscuits|biscuit|cookies|cookie|plätzchen|kekse|keks|biscotti|galletas|koekjes|keksz|sušienky|"
     "sušenky|småkager|småkaker"},
    {"Pastry",
     "pastry|pastries|gebäck|viennoiserie|viennoiseries|pâtisserie|pâtisseries|pasticceria|bollería|"
     "pastelería|péksütemény|pečivo"},
    {"Pudding and cream", "pudding|puddings|creme|cremes|mousse|crème|panna cotta|pudink"},
    {"Ice cream", "ice cream|eis|eiscreme|glace|glaces|gelato|gelati|helado|helados|ijs|fagylalt|zmrzlina"},
    {"Drink",
     "drink|drinks|beverage|beverages|getränk|getränke|cocktail|cocktails|smoothie|smoothies|boisson|"
     "boissons|bevanda|bevande|bebida|bebidas|drankje|drankjes|ital|italok|nápoj|nápoje|drikke"},
    {"Preserve", "preserve|preserves|preserving|canning|jam|jams|marmelade|konfitüre|eingemachtes|einkochen|"
                 "confiture|marmellata|mermelada|chutney|pickles|befőtt|lekvár|zavařování"},
    {"Sandwich", "sandwich|sandwiches|belegtes brot|belegte brote|panino|panini|bocadillo|broodje|szendvics"},
    {"Vegetarian", "vegetarian|vegetarisch|végétarien|végétarienne|vegetariano|vegetariana|vegetáriánus|"
                   "vegetariánske|vegetarisk|veggie"},
    {"Vegan", "vegan|végétalien|végane|vegano|vegana|veganistisch|vegán|veganské"},
    {"Baby food", "baby food|babynahrung|beikost|babybrei|petits pots"},
};

// Words in a recipe's name that tell its kind; German compounds end in them ("Apfelkuchen").
constexpr Synonyms kNameWords[] = {
    {"Soup", "soppa|keitto|çorba|çorbası|zupa|żurek|barszcz|ciorbă|ciorba|misoshiru|味噌汁|スープ|汁|kulajda|"
             "kapustnica|polievka|gule "
             "ærter|soup|suppe|soupe|zuppa|sopa|soep|leves|polévka|polievka|velouté|minestrone|gazpacho|"
             "chowder|bisque"},
    {"Salad",
     "coleslaw|slaw|sałatka|salaatti|sallad|salad|salat|salade|insalata|ensalada|salada|saláta|salát|šalát"},
    {"Stew", "fårikål|bigos|feijoada|lapskaus|stifado|pörkölt|cocido|chili|stew|eintopf|gulasch|goulash|"
             "gulyás|guláš|pörkölt|ragout|ragoût|chili con carne|stoofpot|gryte|"
             "spezzatino|estofado|frikassee"},
    {"Casserole", "casserole|auflauf|gratin|lasagne|lasagna|moussaka|sformato|ovenschotel"},
    {"Curry", "curry|dal|dhal"},
    {"Pizza and tart", "pizza|quiche|flammkuchen|tarte flambée|pissaladière"},
    {"Sauce and dip", "sauce|soße|sosse|dip|pesto|dressing|salsa|hummus|aioli|mayonnaise|guacamole|tzatziki"},
    {"Bread",
     "zopf|hefezopf|pão|pan "
     "de|bröd|leipä|chleb|bread|brot|brötchen|pain|baguette|focaccia|ciabatta|brood|kenyér|chléb|brød|rolls"},
    {"Cake",
     "sernik|koek|boterkoek|datschi|kakku|kakkua|tårta|kage|ケーキ|bolo|pastel "
     "de|cake|kuchen|torte|gâteau|cheesecake|brownies|brownie|muffins|muffin|taart|kake|kage|dort|tiramisu"},
    {"Biscuits", "cookies|cookie|biscuits|plätzchen|kekse|biscotti|galletas|koekjes|keksz|småkager|macarons"},
    {"Pastry", "piirakat|piirakka|pierożki|quarkbällchen|berliner|krapfen|kolaczki|buchty|pastéis|strudel|"
               "croissant|croissants|pie|tart|tartlets|tarte|crostata|empanadas|puff|éclairs|profiteroles|"
               "buchteln|schnecken|hörnchen|krapfen|pastry"},
    {"Pudding and cream", "crema catalana|crema|pudim|natillas|arroz con leche|rizogalo|pudding|mousse|panna "
                          "cotta|crème brûlée|creme brulee|flan|parfait|tiramisù"},
    {"Ice cream", "ice cream|gelato|sorbet|eis|eiscreme|glace"},
    {"Drink", "smoothie|cocktail|lemonade|limonade|punch|bowle|glühwein|lassi|shake|latte|tea|tee|sangria"},
    {"Preserve", "jam|marmelade|konfitüre|chutney|pickles|confiture|marmellata|gelee"},
    {"Sandwich", "sandwich|burger|panini|panino|wrap|toast|bocadillo"},
    {"Pasta dish", "pierogi|galuska|galuskával|nokedli|haluški|spaghetti|penne|tagliatelle|fettuccine|"
                   "linguine|rigatoni|farfalle|ravioli|tortellini|gnocchi|"
                   "carbonara|bolognese|nudeln|pasta|spätzle|spaetzle|noodles|mac and cheese|pad thai|ramen"},
    {"Roast", "roast|braten|rôti|arrosto|sauerbraten|schweinebraten|rinderbraten"},
    {"Grilled", "grilled|gegrillt|bbq|barbecue|kebab|skewers|spieße|souvlaki|satay"},
    {"Stir-fry", "stir-fry|stir fry|wok|pfanne"},
    {"Breakfast",
     "porridge|granola|müsli|muesli|omelette|omelet|frittata|rührei|scrambled eggs|overnight oats|"
     "raggmunk|placki"},
    {"Dessert", "pancakes|pancake|pfannkuchen|crêpes|crepes|waffles|waffeln|pannenkoeken|pannenkoek|vafler|"
                "våfflor|naleśniki|palacsinta|poffertjes|dessert|nachtisch|sorbet|crumble|kaiserschmarrn|"
                "compote|kompott|trifle"},
    {"Snack", "falafel|croquetas|kroketten|bitterballen|pão de "
              "queijo|snack|chips|crackers|popcorn|nachos|bruschetta|häppchen"},
};

// Main ingredients, searched in the joined ingredient lines. Words of four or more characters also
// catch compounds, so "lachs" finds "Räucherlachs"; ingredients naming none of these words get no
// label.
constexpr Synonyms kIngredientWords[] = {
    {"Poultry", "frango|kurczak|kuře|kuracie|csirke|tavuk|pui|鶏|チキン|kyckling|kana|chicken|hähnchen|"
                "hühnchen|huhn|hähnchenbrust|hühnerbrust|poulet|pollo|kip|csirke|kuře|kylling|"
                "turkey|pute|putenbrust|truthahn|duck|ente|canard"},
    {"Meat", "豚|牛|schab|wieprzowina|wołowina|boczek|kiełbasa|fläsk|sianka|lihaa|jauheliha|carne "
             "picada|kıyma|vită|porc|beef|pork|lamb|veal|minced meat|ground "
             "beef|rindfleisch|schweinefleisch|hackfleisch|rinderhack|"
             "lammfleisch|kalbfleisch|speck|bacon|schinken|ham|sausage|wurst|würstchen|bratwurst|steak|"
             "veau|bœuf|porc|agneau|manzo|maiale|vitello|ternera|cerdo|cordero|rundvlees|varkensvlees|"
             "marhahús|sertéshús|hovězí|vepřové|storfekjøtt|svinekjøtt"},
    {"Fish and seafood",
     "bacalhau|bacalao|lohi|lohta|鮭|魚|えび|dorsz|łosoś|salmon|lachs|fish|fisch|cod|kabeljau|tuna|thunfisch|"
     "shrimp|shrimps|prawns|garnelen|"
     "mussels|muscheln|trout|forelle|saumon|poisson|crevettes|salmone|tonno|gamberi|salmón|"
     "atún|gambas|zalm|vis|garnalen|hal|lazac|losos|laks|torsk|reker|scampi|calamari"},
};

// Inverts a table into word -> labels, with each word stored exactly as written, so a lookup key
// must be trimmed and case folded the way labelsForWord does it. A word listed twice under one
// label keeps that label once ("torte" sits twice under "Cake"), while a word listed under several
// labels maps to all of them, in table order.
QHash<QString, QStringList> tableOf(const Synonyms *entries, size_t count)
{
    QHash<QString, QStringList> table;
    // table[word] creates an empty list for an unseen word before the contains check, so every
    // word ends up with at least one label.
    for (size_t i = 0; i < count; ++i)
        for (const QString &word : QString::fromUtf8(entries[i].words).split(QLatin1Char('|')))
            if (!table[word].contains(QLatin1String(entries[i].label)))
                table[word].append(QLatin1String(entries[i].label));
    return table;
}

// The page table, built on the first call and then only returned by reference; C++ initialises the
// static once even when threads call this at the same time.
const QHash<QString, QStringList> &pageWords()
{
    static const QHash<QString, QStringList> table = tableOf(kPageWords, std::size(kPageWords));
    return table;
}

// The labels whose telling words a text holds: a word alone, the end of a compound ("Linsensuppe"),
// or a phrase of several words.
QStringList tellingLabels(const QString &text, const Synonyms *entries, size_t count)
{
    // Anything other than a letter, digit, apostrophe or hyphen separates words, so
    // "hors-d'oeuvre" and "stir-fry" stay single tokens while commas, slashes and brackets split.
    static const QRegularExpression nonLetters(QStringLiteral("[^\\p{L}\\p{N}'-]+"));
    // The text becomes its case-folded words joined by single spaces, with a space at each end, so
    // a phrase searched as " word word " can only match at word boundaries: "Chili con Carne!"
    // becomes " chili con carne ", which holds " chili con carne " but not " con car ".
    const QString folded = QLatin1Char(' ') +
                           text.toCaseFolded().split(nonLetters, Qt::SkipEmptyParts).join(QLatin1Char(' ')) +
                           QLatin1Char(' ');
    // The same words one by one, for the single-word comparisons below.
    const QStringList tokens = folded.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList labels;
    // Labels are tried in table order and each is added at most once, so the result follows the
    // table, not the text: "Apfelkuchen" folds to "apfelkuchen", which ends with the six-letter
    // "kuchen" and gives ["Cake"].
    for (size_t i = 0; i < count; ++i) {
        // Reset for each label; the word loop stops at the first word that matches.
        bool found = false;
        // Words under four characters must equal a whole token, so short words such as "eis" or
        // "tee" never fire inside longer ones: "Eiskaffee" matches nothing in the name table and
        // yields an empty list.
        for (const QString &word : QString::fromUtf8(entries[i].words).split(QLatin1Char('|'))) {
            // Scripts without spaces between words hold their words anywhere; compounds end or
            // start with theirs ("Linsensuppe", "Hähnchenbrust").
            if (word.contains(QLatin1Char(' ')))
                found = folded.contains(QLatin1Char(' ') + word + QLatin1Char(' '));
            else if (word.front().unicode() >= 0x3000)
                found = folded.contains(word);
            else
                for (const QString &token : tokens)
                    found = found || token == word ||
                            (word.size() >= 4 && (token.endsWith(word) || token.startsWith(word)));
            // Breaking here keeps found true for the label check below; a later word in the phrase
            // or substring branch would otherwise overwrite it.
            if (found)
                break;
        }
        if (found)
            labels.append(QLatin1String(entries[i].label));
    }
    // Empty text yields an empty list: its folded form is just two spaces, with no tokens and no
    // room for a phrase.
    return labels;
}

} // namespace

// Exact lookup only: the word is trimmed, inner whitespace runs become one space and case is
// folded, so "  Main   Course " finds "main course" and gives ["Main course"], while "Main
// courses!" finds nothing because punctuation is not stripped and no compound matching happens.
QStringList labelsForWord(const QString &word)
{
    return pageWords().value(word.simplified().toCaseFolded());
}

// Searches only the name table; the ingredient table is reached through labelsForIngredients, so
// turning to ingredients when a name gives nothing is up to the caller.
QStringList labelsForName(const QString &name)
{
    return tellingLabels(name, kNameWords, std::size(kNameWords));
}

// The lines are joined with spaces before searching, so a phrase such as "ground beef" is also
// found when one line ends with "ground" and the next begins with "beef"; an empty list gives an
// empty result.
QStringList labelsForIngredients(const QStringList &ingredients)
{
    return tellingLabels(ingredients.join(QLatin1Char(' ')), kIngredientWords, std::size(kIngredientWords));
}
