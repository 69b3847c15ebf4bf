/*
 * Turns a parsed HTML page (a Gumbo tree) into a flat list of TextUnit entries: headings, labels,
 * list items, paragraphs and rules, in document order. Each entry is tagged with whether it lies
 * inside an element whose class or id marks ingredients or steps. UnitCollector walks the tree
 * with an explicit stack. It skips noise such as navigation, comments, ads and hidden parts. It
 * reads list entries and data rows as items, and gathers the inline content between block elements
 * into runs that are split at <br> into lines. Along the way it records the first h1 text and the
 * names and summary a recipe card marks by class, and textUnits returns these with the units.
 */
#include "core/import/TextUnits.h"

#include "core/formats/HtmlTree.h"
#include "core/import/SectionWords.h"

#include <QRegularExpression>

#include <algorithm>

#include <vector>

namespace {

bool isHeadingTag(GumboTag tag)
{
    return tag >= GUMBO_TAG_H1 && tag <= GUMBO_TAG_H6;
}

// Elements laid out as blocks of their own: a container holding one is walked into.
bool isBlockTag(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_CAPTION:
        return true;
    default:
        // The default branch also counts h1 to h6 as blocks.
        return isHeadingTag(tag);
    }
}

// The words of an element's class and id, split at dashes and underscores, lower case.
QStringList markWords(const GumboNode *element)
{
    // The class and id are joined and split at whitespace, '_', '-' and ':'. "wprm-recipe_name"
    // gives "wprm", "recipe", "name".
    static const QRegularExpression separators(QStringLiteral("[\\s_\\-:]+"));
    return (attributeOf(element, "class") + QLatin1Char(' ') + attributeOf(element, "id"))
        .toLower()
        .split(separators, Qt::SkipEmptyParts);
}

// Whole-word equality, so "ad" matches the word "ad" but not "header" or "shadow".
bool containsAny(const QStringList &words, std::initializer_list<const char *> wanted)
{
    for (const QString &word : words)
        for (const char *w : wanted)
            if (word == QLatin1String(w))
                return true;
    return false;
}

// Prefix match: "ingredients" starts with "ingredient", and "advertising" starts with "advert".
bool startsAny(const QStringList &words, std::initializer_list<const char *> wanted)
{
    for (const QString &word : words)
        for (const char *w : wanted)
            if (word.startsWith(QLatin1String(w)))
                return true;
    return false;
}

// Whether an element below node is one the test picks; a subtree too large to look through
// counts as holding one, so that it is walked into rather than read as one line, and no entry
// costs more than a bounded look.
template <typename Test> bool holdsAny(const GumboNode *node, Test test)
{
    // At most 4097 entries are popped before giving up. The starting node itself is never tested,
    // and only element children are pushed, so node must be an element or the document.
    constexpr int kMaxLook = 4096;
    std::vector<const GumboNode *> pending{node};
    for (int looked = 0; !pending.empty(); ++looked) {
        if (looked > kMaxLook)
            return true;
        const GumboNode *current = pending.back();
        pending.pop_back();
        if (current != node && test(current->v.element.tag))
            return true;
        const GumboVector &children = current->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            if (const auto *child = static_cast<const GumboNode *>(children.data[i]);
                child->type == GUMBO_NODE_ELEMENT)
                pending.push_back(child);
    }
    return false;
}

// Parts of a page that are not the recipe: navigation, comments, advertising, controls.
bool isNoise(const GumboNode *element)
{
    switch (element->v.element.tag) {
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_HEAD:
        return true;
    default:
        break;
    }
    // Hidden elements, whether by attribute, aria-hidden="true" or an inline display:none, are
    // dropped with everything below them.
    if (!attributeOf(element, "hidden").isNull() ||
        attributeOf(element, "aria-hidden") == QLatin1String("true"))
        return true;
    static const QRegularExpression hiddenStyle(QStringLiteral("display\\s*:\\s*none"));
    if (hiddenStyle.match(attributeOf(element, "style")).hasMatch())
        return true;
    const QStringList words = markWords(element);
    // Names that begin with "nutrition" or "naehrwert" make nutrition panels noise, whatever
    // follows in the class.
    if (containsAny(words, {"comment",    "comments",    "related",       "sidebar",    "widget",
                            "breadcrumb", "breadcrumbs", "social",        "newsletter", "ad",
                            "ads",        "advert",      "advertisement", "promo",      "popup",
                            "modal",      "cookie",      "cookies",       "navigation", "nav",
                            "footer",     "similar",     "recommended",   "teaser",     "subscribe"}) ||
        startsAny(words,
                  {"comment", "related", "advert", "sponsor", "nutrition", "nutri", "naehrwert", "nährwert"}))
        return true;
    // Controls (print and share buttons, ratings, toggles) hold no list; an element so named that
    // does ("print-area" around a recipe card) is content.
    return containsAny(words,
                       {"share", "sharing", "menu", "toggle", "jump", "print", "button", "btn", "rating",
                        "ratings", "reviews", "review", "screen", "sr", "hidden", "video", "more"}) &&
           !holdsAny(element, [](GumboTag tag) { return tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL; });
}

bool marksIngredients(const QStringList &words)
{
    // "recipe-ingredients-list" marks ingredients; "ingredients-count" and "ingredient-image" do
    // not.
    return startsAny(words, {"ingredient", "zutat", "ingredienti", "ingredientes"}) &&
           !containsAny(words, {"time", "count", "image", "nutrition"});
}

bool marksSteps(const QStringList &words)
{
    // Words such as "ingredient" and "time" override a match, so "preparation-time" is not a steps
    // area.
    return startsAny(words, {"instruction", "direction", "method", "preparation", "step", "zubereitung",
                             "howto", "procedure"}) &&
           !containsAny(words, {"time", "nutrition", "image", "video", "ingredient", "ingredients"});
}

bool marksRecipe(const QStringList &words)
{
    // This is a substring test, so "rezeptname" and "tasty-recipes" both count.
    return std::any_of(words.cbegin(), words.cend(), [](const QString &word) {
        return word.contains(QLatin1String("recipe")) || word.contains(QLatin1String("rezept"));
    });
}

// "wprm-recipe-name", "tasty-recipes-title", "recipe-card-title": a recipe card's own name.
bool marksRecipeName(const QStringList &words)
{
    return marksRecipe(words) && containsAny(words, {"name", "title"}) &&
           !containsAny(words, {"ingredient", "ingredients", "instructions", "notes", "nutrition", "group"});
}

// "wprm-recipe-summary", "recipe-description": what the card says the recipe is.
bool marksRecipeSummary(const QStringList &words)
{
    return marksRecipe(words) && containsAny(words, {"summary", "description", "intro", "excerpt"});
}

QString oneLine(const QString &text)
{
    return QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

// An entry's text without a number printed in an element of its own before it.
QString withoutNumber(const GumboNode *item, QString text)
{
    const GumboNode *first = nullptr;
    // The first element inside the entry that has non-empty text is the candidate number.
    forEachElement(item, [&](const GumboNode *element) {
        if (first || element == item)
            return !first;
        const QString own = oneLine(textOf(element));
        if (!own.isEmpty())
            first = element;
        return false;
    });
    if (first) {
        const QString number = oneLine(textOf(first));
        // The number is cut only if it looks like numbering, opens the text, and is not all of it.
        // "3. Mix the flour" becomes "Mix the flour", while an entry that is only "3." stays.
        if (isNumbering(number) && text.startsWith(number) && text.size() > number.size())
            text = text.mid(number.size()).trimmed();
    }
    return text;
}

// A check box or bullet a page prints before an entry ("▢ 200 g flour").
QString withoutBullet(const QString &text)
{
    // The bullet must be followed by whitespace: "- 2 eggs" becomes "2 eggs", while "-2" is kept.
    static const QRegularExpression bullet(QStringLiteral("^[▢☐□■●•·‣◦▪▫✓✔*\\-–]+\\s+"));
    return QString(text).remove(bullet);
}

bool isLabelText(const QString &text)
{
    return text.size() <= 60 && text.endsWith(QLatin1Char(':'));
}

// A run of inline content that is one emphasised element alone reads as a label ("Für den Teig").
bool isEmphasisOnly(const std::vector<const GumboNode *> &run)
{
    const GumboNode *only = nullptr;
    for (const GumboNode *node : run) {
        // Whitespace and comments are ignored. Any text node or a second element makes the run not
        // a label.
        if (node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_COMMENT)
            continue;
        if (node->type != GUMBO_NODE_ELEMENT || only)
            return false;
        only = node;
    }
    if (!only)
        return false;
    const GumboTag tag = only->v.element.tag;
    // "<strong>Teig</strong>" is a label; "<strong>Teig</strong> und Füllung" is not.
    return tag == GUMBO_TAG_STRONG || tag == GUMBO_TAG_B || tag == GUMBO_TAG_U || tag == GUMBO_TAG_EM ||
           tag == GUMBO_TAG_I;
}

// A run that is nothing but links ("Print | Guestbook") is navigation, not recipe text.
bool isLinksOnly(const std::vector<const GumboNode *> &run)
{
    bool link = false;
    for (const GumboNode *node : run) {
        if (node->type == GUMBO_NODE_ELEMENT) {
            // Bare <a> elements mark the run as links.
            if (node->v.element.tag == GUMBO_TAG_A) {
                link = true;
                continue;
            }
            bool holdsText = false, holdsLink = false;
            forEachElement(node, [&](const GumboNode *element) {
                holdsLink = holdsLink || element->v.element.tag == GUMBO_TAG_A;
                return element->v.element.tag != GUMBO_TAG_A;
            });
            for (const QChar c : textOf(node))
                holdsText = holdsText || c.isLetterOrNumber();
            // An element that wraps letters or digits ends the test, even when those are link
            // text, as in "<span><a>Print</a></span>". Only a letterless element, such as a
            // separator or an icon, lets the run go on.
            if (holdsText && !holdsLink)
                return false;
            link = link || holdsLink;
            if (holdsText && holdsLink)
                return false;
        } else if (node->type == GUMBO_NODE_TEXT) {
            // Free text with a letter or digit means the run is recipe text.
            for (const QChar c : QString::fromUtf8(node->v.text.text))
                if (c.isLetterOrNumber())
                    return false;
        }
    }
    // A run with no link at all is not navigation.
    return link;
}

// Gathers units in document order. firstHeading is the first non-empty-or-empty h1 text met.
// recipeHeadings keeps up to eight marked card names, and recipeSummaries keeps at most one marked
// summary.
class UnitCollector {
public:
    std::vector<TextUnit> units;
    QString firstHeading;
    QStringList recipeHeadings;
    QStringList recipeSummaries;

    // Iterative, so that any depth of nesting is safe: an entry is an element to read, or (without
    // one) a run of inline content between blocks that forms lines of its own.
    void walk(const GumboNode *root)
    {
        std::vector<Pending> pending;
        pushChildren(root, false, false, false, pending);
        while (!pending.empty()) {
            const Pending current = std::move(pending.back());
            pending.pop_back();
            // An entry without a node is an inline run that pushChildren cut out.
            if (!current.node) {
                addRun(current.run, current.asLabel, current.inIngredients, current.inSteps);
                continue;
            }
            const GumboNode *node = current.node;
            if (isNoise(node))
                continue;
            const QStringList words = markWords(node);
            // An ingredients mark wins: inside it inSteps is false, even under an element marked
            // as steps.
            const bool inIngredients = current.inIngredients || marksIngredients(words);
            const bool inSteps = !inIngredients && (current.inSteps || marksSteps(words));
            const GumboTag tag = node->v.element.tag;
            // A few are kept, so that a page marking every element so costs no more than its size.
            constexpr qsizetype kMostMarked = 8;
            // Card names longer than 120 characters are skipped, as are summaries longer than
            // 1000.
            if (recipeHeadings.size() < kMostMarked && marksRecipeName(words))
                if (const QString name = oneLine(textOf(node)); !name.isEmpty() && name.size() <= 120)
                    recipeHeadings.append(name);
            if (recipeSummaries.isEmpty() && marksRecipeSummary(words))
                if (const QString summary = oneLine(textOf(node));
                    !summary.isEmpty() && summary.size() <= 1000)
                    recipeSummaries.append(summary);
            if (isHeadingTag(tag)) {
                const QString text = oneLine(textOf(node));
                if (tag == GUMBO_TAG_H1 && firstHeading.isEmpty())
                    firstHeading = text;
                // The heading level is 1 to 6, from h1 to h6. This relies on those tags being
                // contiguous in GumboTag, as isHeadingTag also does.
                add(TextUnit::Heading, int(tag - GUMBO_TAG_H1) + 1, text, inIngredients, inSteps);
            } else if (tag == GUMBO_TAG_HR) {
                // A rule has no text and is pushed directly, because add drops empty text.
                units.push_back({TextUnit::Rule, 7, {}, {}, inIngredients, inSteps});
            } else if (tag == GUMBO_TAG_TR && isHeaderRow(node)) {
                add(TextUnit::Label, 7, oneLine(textOf(node)), inIngredients, inSteps);
            } else if (tag == GUMBO_TAG_LI && isGroupTitle(node, words)) {
                add(TextUnit::Label, 7, oneLine(textOf(node)), inIngredients, inSteps);
            } else if ((tag == GUMBO_TAG_LI && !holdsList(node)) ||
                       (tag == GUMBO_TAG_TR && !holdsBlocks(node))) {
                const QString text = withoutBullet(oneLine(textOf(node)));
                // The item keeps its printed number, while the step text drops it.
                add(TextUnit::Item, 8, text, inIngredients, inSteps, withoutNumber(node, text));
            } else if (tag == GUMBO_TAG_DT) {
                add(TextUnit::Label, 7, oneLine(textOf(node)), inIngredients, inSteps);
            } else {
                // The text of an entry that holds a list names that list's group.
                pushChildren(node, tag == GUMBO_TAG_LI, inIngredients, inSteps, pending);
            }
        }
    }

private:
    // A null node means an inline run, which is held in run.
    struct Pending {
        const GumboNode *node;
        std::vector<const GumboNode *> run;
        bool asLabel, inIngredients, inSteps;
    };

    static void pushChildren(const GumboNode *node, bool asLabel, bool inIngredients, bool inSteps,
                             std::vector<Pending> &pending)
    {
        const GumboVector &children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        std::vector<Pending> pieces;
        std::vector<const GumboNode *> run;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(children.data[i]);
            // Block and noise elements break the run and become entries of their own, so inline
            // noise is dropped by walk instead of joining the text. Comments are left out.
            if (child->type == GUMBO_NODE_ELEMENT && (isBlockTag(child->v.element.tag) || isNoise(child))) {
                if (!run.empty())
                    pieces.push_back({nullptr, std::exchange(run, {}), asLabel, inIngredients, inSteps});
                // Element entries never inherit asLabel. Only the runs directly in a <li> do.
                pieces.push_back({child, {}, false, inIngredients, inSteps});
            } else if (child->type != GUMBO_NODE_COMMENT) {
                run.push_back(child);
            }
        }
        if (!run.empty())
            pieces.push_back({nullptr, std::move(run), asLabel, inIngredients, inSteps});
        // Pieces are pushed in reverse so that the first child is popped first, which keeps
        // document order on the stack.
        for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
            pending.push_back(std::move(*it));
    }

    // A layout table's row holds a page; a row of data holds cells of text.
    static bool holdsBlocks(const GumboNode *node)
    {
        // The cells themselves do not count, so a row of plain <td>/<th> is data. A row whose
        // cells hold a <div>, <p> or <table> is layout.
        return holdsAny(
            node, [](GumboTag tag) { return tag != GUMBO_TAG_TD && tag != GUMBO_TAG_TH && isBlockTag(tag); });
    }

    // A list entry that titles the entries after it: marked so by its class, or one emphasised
    // element alone ("<li><strong>Teig</strong></li>").
    static bool isGroupTitle(const GumboNode *item, const QStringList &words)
    {
        if (containsAny(words, {"group", "title", "header", "heading", "subheading"}))
            return true;
        std::vector<const GumboNode *> children;
        const GumboVector &all = item->v.element.children;
        for (unsigned i = 0; i < all.length; ++i)
            children.push_back(static_cast<const GumboNode *>(all.data[i]));
        // A lone emphasised element counts only if the entry's text is at most 60 characters.
        return isEmphasisOnly(children) && textOf(item).simplified().size() <= 60;
    }

    static bool isHeaderRow(const GumboNode *row)
    {
        int headers = 0, cells = 0;
        const GumboVector &children = row->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(children.data[i]);
            if (child->type != GUMBO_NODE_ELEMENT)
                continue;
            if (child->v.element.tag == GUMBO_TAG_TH)
                ++headers;
            else if (child->v.element.tag == GUMBO_TAG_TD)
                ++cells;
        }
        // A header row has at least one <th> and no <td>.
        return headers > 0 && cells == 0;
    }

    static bool holdsList(const GumboNode *node)
    {
        return holdsAny(node, [](GumboTag tag) { return tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL; });
    }

    void addRun(const std::vector<const GumboNode *> &run, bool asLabel, bool inIngredients, bool inSteps)
    {
        // A run that is nothing but links is dropped before it is split into lines.
        if (isLinksOnly(run))
            return;
        // Lines parted by <br>: one that is an emphasised element alone ("<b>Zutaten</b><br>200 g
        // Mehl<br>…") labels the lines after it.
        std::vector<const GumboNode *> line;
        // The loop runs to run.size() so that the last line is flushed. The <br> elements
        // themselves are not added to any line.
        for (size_t i = 0; i <= run.size(); ++i) {
            const bool lineEnds = i == run.size() || (run[i]->type == GUMBO_NODE_ELEMENT &&
                                                      run[i]->v.element.tag == GUMBO_TAG_BR);
            if (!lineEnds) {
                line.push_back(run[i]);
                continue;
            }
            addLines(line, asLabel, inIngredients, inSteps);
            line.clear();
        }
    }

    void addLines(const std::vector<const GumboNode *> &line, bool asLabel, bool inIngredients, bool inSteps)
    {
        // The spaces between inline elements ("<span>Prep Time</span> <span>10</span>") part words.
        QString text;
        for (const GumboNode *node : line)
            if (node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_TEXT)
                text += QString::fromUtf8(node->v.text.text).replace(QLatin1Char('\n'), QLatin1Char(' '));
            else if (node->type != GUMBO_NODE_ELEMENT || !isNoise(node))
                text += textOf(node);
        const bool emphasis = isEmphasisOnly(line);
        for (const QString &piece : text.split(QLatin1Char('\n'))) {
            const QString simple = piece.simplified();
            if (simple.isEmpty())
                continue;
            // A piece is a label when its run is one, when it is a single emphasised element of up
            // to 80 characters, when it ends in ':' within 60 characters, or when titlesPart
            // accepts it. "Für den Teig:" gives a Label at level 7, and "200 g Mehl" gives a
            // Paragraph at level 8.
            const bool label =
                asLabel || (emphasis && simple.size() <= 80) || isLabelText(simple) || titlesPart(simple);
            add(label ? TextUnit::Label : TextUnit::Paragraph, label ? 7 : 8, simple, inIngredients, inSteps);
        }
    }

    void add(TextUnit::Kind kind, int level, const QString &text, bool inIngredients, bool inSteps,
             const QString &step = {})
    {
        // Empty text adds nothing. Without a separate step text, the step text is the text itself.
        if (!text.isEmpty())
            units.push_back({kind, level, text, step.isEmpty() ? text : step, inIngredients, inSteps});
    }
};

} // namespace

// "3", "3.", "Step 3", "Schritt 3:", "Étape 3": a number a page prints before a step.
bool isNumbering(const QString &text)
{
    // This allows an optional word with a dot, one to three digits and an optional ".", ")" or
    // ":", surrounded only by non-word characters. "Step 3" and "12)" match; "1000" and "3 eggs"
    // do not.
    static const QRegularExpression numbering(
        QStringLiteral("^\\W*(?:\\p{L}+\\.?\\s*)?\\d{1,3}\\s*[.):]?\\W*$"));
    return numbering.match(text).hasMatch();
}

TextUnits textUnits(const GumboNode *root)
{
    UnitCollector collector;
    // Walking fills the collector, and its results are then moved into the returned TextUnits.
    collector.walk(root);
    return {std::move(collector.units), collector.firstHeading, std::move(collector.recipeHeadings),
            std::move(collector.recipeSummaries)};
}
