/*
 * Turns schema.org JSON-LD into imported recipes in two passes over one value. Graph first indexes
 * every object that has an @id beside other members, walking only arrays and @graph members, so
 * that bare {"@id": ...} references can later be replaced by their nodes. RecipeReader then walks
 * the value again, resolving references as it goes, and reads each object typed Recipe into an
 * ImportedRecipe without looking inside it for more recipes. Its recursive helpers share one step
 * budget, and running it dry is reported as a problem, not an error.
 */
#include "core/import/SchemaRecipe.h"

#include "core/common/Error.h"
#include "core/common/QuotedInput.h"
#include "core/food/NutritionEstimate.h"
#include "core/formats/CategoryFields.h"
#include "core/formats/PlainText.h"
#include "core/import/ImportLimits.h"
#include "core/import/PictureChoice.h"
#include "core/kitchen/RecipeWords.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

// Each recursive walk counts one per nested level, starting again at 0 in each helper call;
// anything deeper is skipped without a message.
constexpr int kMaxDepth = 64; // deeper nesting is no recipe a site publishes
// References may point at each other, so a small document can spell a huge tree: every reader
// step of a document spends from this one budget, which no recipe found fills up again.
constexpr int kStepBudget = 1'000'000;

bool typeIs(const QJsonValue &type, QLatin1String wanted)
{
    if (type.isArray()) {
        for (const QJsonValue &entry : type.toArray())
            if (typeIs(entry, wanted))
                return true;
        return false;
    }
    const QString name = type.toString();
    // Microdata gives the type as an address: "https://schema.org/Recipe".
    // Some sites write the type in lower case ("recipe").
    return name.compare(wanted, Qt::CaseInsensitive) == 0 ||
           name.endsWith(QLatin1Char('/') + wanted, Qt::CaseInsensitive);
}

// The nodes of a @graph by their @id, so that {"@id": ...} references can be followed.
class Graph {
public:
    // Only arrays and @graph members are descended into, not an object's other members. An object
    // whose sole member is @id is a reference and is not stored; of two nodes with the same @id,
    // the first one met is kept.
    void collect(const QJsonValue &value, int depth)
    {
        if (depth > kMaxDepth)
            return;
        if (value.isArray()) {
            for (const QJsonValue &entry : value.toArray())
                collect(entry, depth + 1);
        } else if (value.isObject()) {
            const QJsonObject object = value.toObject();
            const QString id = object.value(QLatin1String("@id")).toString();
            if (!id.isEmpty() && object.size() > 1 && !m_nodes.contains(id))
                m_nodes.insert(id, object);
            collect(object.value(QLatin1String("@graph")), depth + 1);
        }
    }

    // The node itself, or the node it refers to when it is only a reference.
    QJsonValue resolved(const QJsonValue &value) const
    {
        if (!value.isObject())
            return value;
        const QJsonObject object = value.toObject();
        // An id missing from the graph leaves the reference unchanged. Stored nodes always have a
        // second member, so a resolved node is never itself a reference and no chain needs
        // following.
        if (object.size() == 1 && object.contains(QLatin1String("@id")))
            return m_nodes.value(object.value(QLatin1String("@id")).toString(), object);
        return value;
    }

private:
    QHash<QString, QJsonObject> m_nodes;
};

// Its methods are const, so everything the walk changes is mutable. Neither the budget nor
// m_searched is ever reset, so a second findRecipes on the same reader starts with what the first
// one left.
class RecipeReader {
public:
    // Both arguments are held by reference and must outlive the reader.
    RecipeReader(const Graph &graph, const SchemaSource &where) : m_graph(graph), m_where(where) {}

    // Stops at a Recipe without searching its members; other objects are searched only through
    // @graph, mainEntity, itemListElement and item. Finding one more recipe when
    // kMaxRecipesPerSource are already kept throws, so the caller gets no batch at all.
    void findRecipes(const QJsonValue &value, int depth, ImportBatch &batch) const
    {
        if (depth > kMaxDepth || !spend())
            return;
        // Resolving first lets a reference and the node it names share one m_searched entry,
        // whichever is met first.
        const QJsonValue node = m_graph.resolved(value);
        // A node that several others name is searched once, so references cannot multiply it.
        if (const QString id = node.toObject().value(QLatin1String("@id")).toString(); !id.isEmpty()) {
            if (m_searched.contains(id))
                return;
            m_searched.insert(id);
        }
        if (node.isArray()) {
            for (const QJsonValue &entry : node.toArray())
                findRecipes(entry, depth + 1, batch);
            return;
        }
        if (!node.isObject())
            return;
        const QJsonObject object = node.toObject();
        if (typeIs(object.value(QLatin1String("@type")), QLatin1String("Recipe"))) {
            if (batch.recipes.size() >= kMaxRecipesPerSource)
                throw Error(QCoreApplication::translate(
                                "SchemaRecipe", "%1 holds more than %L2 recipes and was not imported.")
                                .arg(quotedInput(m_where.source))
                                .arg(kMaxRecipesPerSource));
            ImportedRecipe recipe = read(object);
            // A nameless recipe that is left out is not kept, so it does not count toward the
            // recipe limit.
            if (recipe.name.isEmpty() && !m_where.keepNameless)
                batch.problems.append(
                    QCoreApplication::translate("SchemaRecipe", "%1: a recipe without a name was left out.")
                        .arg(m_where.source));
            else
                batch.recipes.append(std::move(recipe));
            return;
        }
        // Recipes stand in graphs, as a page's main entity, and in lists (a carousel's ListItems).
        for (const char *key : {"@graph", "mainEntity", "itemListElement", "item"})
            findRecipes(object.value(QLatin1String(key)), depth + 1, batch);
    }

private:
    // Every text a value holds: strings and numbers, the entries of an array, an object's name.
    QStringList texts(const QJsonValue &value, int depth = 0) const
    {
        QStringList all;
        if (depth > kMaxDepth || !spend())
            return all;
        const QJsonValue node = m_graph.resolved(value);
        if (node.isString())
            return {node.toString()};
        // Numbers go through double, so 4 gives "4" and 2.5 gives "2.5"; booleans and null give no
        // text.
        if (node.isDouble())
            return {QString::number(node.toDouble())};
        if (node.isArray()) {
            for (const QJsonValue &entry : node.toArray())
                all += texts(entry, depth + 1);
        } else if (node.isObject()) {
            const QJsonObject object = node.toObject();
            // Only the first of these keys that the object has is read, even when that member
            // yields no text.
            for (const char *key : {"name", "text", "@value"})
                if (object.contains(QLatin1String(key)))
                    return texts(object.value(QLatin1String(key)), depth + 1);
        }
        return all;
    }

    QString plain(const QString &text) const
    {
        return m_where.htmlText ? plainText(text) : text.simplified();
    }

    // A list entry's lines; an entry with no text at all stands for a blank line, so that paragraphs
    // and a closing line break come back as they were written.
    QStringList linesOrBlank(const QString &text) const
    {
        QStringList lines = m_where.htmlText ? plainLines(text) : textLines(text);
        // A blank text gives one empty line; a non-blank text that converts to no lines adds
        // nothing.
        if (lines.isEmpty() && text.trimmed().isEmpty())
            lines.append(QString());
        return lines;
    }

    QString firstText(const QJsonValue &value) const
    {
        for (const QString &text : texts(value)) {
            const QString plain = this->plain(text);
            if (!plain.isEmpty())
                return plain;
        }
        return {};
    }

    // Every address of a picture the value names, in the order to try them.
    QStringList pictures(const QJsonValue &value, int depth = 0) const
    {
        if (depth > kMaxDepth || !spend())
            return {};
        const QJsonValue node = m_graph.resolved(value);
        if (node.isString()) {
            const QString address = node.toString().trimmed();
            return {m_where.base.isEmpty() ? address : m_where.base.resolved(QUrl(address)).toString()};
        }
        if (node.isArray()) {
            // A list of sizes: the largest that fits first; addresses without a size in the order given.
            QList<PictureOffer> offers;
            for (const QJsonValue &entry : node.toArray()) {
                const QJsonValue resolved = m_graph.resolved(entry);
                const QJsonValue width = resolved.toObject().value(QLatin1String("width"));
                // A width may be a number or a text such as "1200"; a missing or unreadable width,
                // and any entry that is a bare string, counts as 0.
                const int pixels = width.isDouble() ? width.toInt() : firstText(width).toInt();
                for (const QString &address : pictures(entry, depth + 1))
                    offers.append({address, pixels});
            }
            return picturesInOrder(offers);
        }
        if (!node.isObject())
            return {};
        const QJsonObject object = node.toObject();
        QStringList addresses;
        // url is tried before contentUrl; empty and repeated addresses are left out.
        for (const char *key : {"url", "contentUrl"})
            for (const QString &address : pictures(object.value(QLatin1String(key)), depth + 1))
                if (!address.isEmpty() && !addresses.contains(address))
                    addresses.append(address);
        return addresses;
    }

    QString yield(const QJsonValue &value) const
    {
        // ["4", "4 servings"]: the bare number says it best.
        const QStringList all = texts(value);
        // Only a positive whole number written exactly as QString::number would write it
        // qualifies: in ["4 servings", "4"] the "4" wins, while "04" does not. Failing one, the
        // first text is returned plain, even if empty.
        for (const QString &text : all)
            if (const QString number = plain(text);
                !number.isEmpty() && number.toInt() > 0 && QString::number(number.toInt()) == number)
                return number;
        return all.isEmpty() ? QString() : plain(all.first());
    }

    // A HowToTip's text goes to m_tips. An object typed HowToSection, or any object with an
    // itemListElement, is a section whose name becomes a heading line, recorded in m_sections by
    // its position in lines. Any other object is one step made from its name and text.
    void addSteps(const QJsonValue &value, int depth, QStringList &lines) const
    {
        if (depth > kMaxDepth || !spend())
            return;
        const QJsonValue node = m_graph.resolved(value);
        if (node.isString()) {
            lines += linesOrBlank(node.toString());
        } else if (node.isArray()) {
            for (const QJsonValue &entry : node.toArray())
                addSteps(entry, depth + 1, lines);
        } else if (node.isObject()) {
            const QJsonObject object = node.toObject();
            // A tip beside the steps is one of the recipe's notes.
            if (typeIs(object.value(QLatin1String("@type")), QLatin1String("HowToTip"))) {
                addSteps(object.value(QLatin1String("text")), depth + 1, m_tips);
                return;
            }
            const QJsonValue items = object.value(QLatin1String("itemListElement"));
            if (typeIs(object.value(QLatin1String("@type")), QLatin1String("HowToSection")) ||
                !items.isUndefined()) {
                if (const QString name = firstText(object.value(QLatin1String("name"))); !name.isEmpty()) {
                    m_sections.append(int(lines.size()));
                    lines.append(name);
                }
                addSteps(items, depth + 1, lines);
                return;
            }
            const QString name = firstText(object.value(QLatin1String("name")));
            const QJsonValue text = object.value(QLatin1String("text"));
            QStringList own;
            addSteps(text, depth + 1, own);
            // A name that adds something leads the step: alone when the text gave no line, else
            // joined before the first line, so "Dough" with "Knead well." gives "Dough Knead
            // well.".
            if (!stepNameIsItsText(name, own)) {
                if (own.isEmpty())
                    own.append(name);
                else
                    own.first().prepend(name + QLatin1Char(' '));
            }
            lines += own;
        }
    }

    // A step's name that only repeats the start of its text, or numbers it, adds nothing to it.
    static bool stepNameIsItsText(const QString &name, const QStringList &text)
    {
        static const QRegularExpression numbering(QStringLiteral("^\\W*(?:\\w+\\s*)?\\d+\\W*$"));
        // "Step 3", "3." and "Schritt 2:" count as numbering. Such a name, or an empty one, is
        // dropped when the step has text; with no text, a numbering name becomes the step's only
        // line and an empty name yields nothing.
        if (name.isEmpty() || numbering.match(name).hasMatch())
            return !text.isEmpty() || name.isEmpty();
        if (text.isEmpty())
            return false;
        QString start = name;
        // Cutting trailing marks lets the name "Preheat the oven…" match the text "Preheat the
        // oven to 200 °C."; a name made only of such marks becomes empty and so always matches.
        while (!start.isEmpty() && (start.back().isPunct() || start.back().isSpace() || start.back() == u'…'))
            start.chop(1);
        return text.first().startsWith(start, Qt::CaseInsensitive);
    }

    // Reads the node or, for an array, its first entry (nothing for an empty array); each member
    // whose key does not start with '@' and that has text becomes a fact named by that key.
    QList<NutritionFact> nutrition(const QJsonValue &value) const
    {
        QList<NutritionFact> facts;
        const QJsonValue node = m_graph.resolved(value);
        const QJsonObject object =
            node.isArray() ? m_graph.resolved(node.toArray().at(0)).toObject() : node.toObject();
        // Figures a cookbook computed from the lines are computed again from them, not kept as the page's.
        if (object.value(QLatin1String("description")).toString().startsWith(computedNutritionMark()))
            return facts;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!it.key().startsWith(QLatin1Char('@')))
                if (const QString text = firstText(it.value()); !text.isEmpty())
                    facts.append({it.key(), text});
        return facts;
    }

    // Each text is split at commas, and each tidied word is kept once in first-seen order; the
    // comparison keeps case, so "Cake" and "cake" both stay.
    QStringList words(const QJsonObject &object) const
    {
        QStringList all;
        for (const char *key : kCategoryFields)
            for (const QString &text : texts(object.value(QLatin1String(key))))
                for (const QString &word : text.split(QLatin1Char(',')))
                    if (const QString tidy = plain(word); !tidy.isEmpty() && !all.contains(tidy))
                        all.append(tidy);
        return all;
    }

    ImportedRecipe read(const QJsonObject &object) const
    {
        ImportedRecipe recipe;
        recipe.source = m_where.source;
        recipe.name = firstText(object.value(QLatin1String("name")));
        if (recipe.name.isEmpty())
            recipe.name = firstText(object.value(QLatin1String("headline")));
        QStringList authors;
        for (const QString &author : texts(object.value(QLatin1String("author"))))
            if (const QString name = plain(author); !name.isEmpty())
                authors.append(name);
        recipe.author = authors.join(QLatin1String(", "));
        recipe.language = firstText(object.value(QLatin1String("inLanguage")));
        if (recipe.language.isEmpty())
            recipe.language = m_where.language;

        // The ingredients key is used only when recipeIngredient is absent; a recipeIngredient
        // that is present but null or empty stops the fallback.
        QJsonValue ingredients = object.value(QLatin1String("recipeIngredient"));
        if (ingredients.isUndefined())
            ingredients = object.value(QLatin1String("ingredients"));
        for (const QString &text : texts(ingredients))
            recipe.ingredients += linesOrBlank(text);

        QStringList details;
        if (const QString description = firstText(object.value(QLatin1String("description")));
            !description.isEmpty())
            details.append(description);
        // Any detail line that comes out empty is skipped when details are copied below.
        details.append(yieldLine(yield(object.value(QLatin1String("recipeYield"))), recipe.language));
        const std::pair<const char *, RecipeTime> times[] = {{"prepTime", RecipeTime::Preparation},
                                                             {"cookTime", RecipeTime::Cooking},
                                                             {"totalTime", RecipeTime::Total}};
        for (const auto &[key, kind] : times)
            details.append(timeLine(kind, firstText(object.value(QLatin1String(key))), recipe.language));
        details.append(nutritionLine(nutrition(object.value(QLatin1String("nutrition"))), recipe.language));
        QStringList steps;
        // These members outlive one recipe, so without clearing them, one recipe's section
        // headings and tips would carry over into the next.
        m_sections.clear();
        m_tips.clear();
        addSteps(object.value(QLatin1String("recipeInstructions")), 0, steps);
        // What the steps already say in a line of the same kind (a recipe this program exported) is
        // not said twice.
        const auto sameKind = [](const QString &a, const QString &b) {
            // Two lines are of the same kind when they are equal, both servings lines, both time
            // lines whose timeOf gives the same first value, or both nutrition lines.
            const auto timeA = timeOf(a), timeB = timeOf(b);
            return a == b || (servingsOf(a) && servingsOf(b)) ||
                   (timeA && timeB && timeA->first == timeB->first) ||
                   (!nutritionOf(a).isEmpty() && !nutritionOf(b).isEmpty());
        };
        for (const QString &line : details)
            if (!line.isEmpty() && std::none_of(steps.cbegin(), steps.cend(),
                                                [&](const QString &step) { return sameKind(line, step); }))
                recipe.preparation.append(line);
        recipe.detailLines = int(recipe.preparation.size());
        for (const int line : std::as_const(m_sections))
            recipe.sectionLines.append(recipe.detailLines + line);
        recipe.preparation += steps;
        recipe.notes = m_tips;
        recipe.address = firstText(object.value(QLatin1String("url")));
        // Only an address whose scheme begins with "http", as http and https do, is kept; a
        // relative address is cleared.
        if (!QUrl(recipe.address).scheme().startsWith(QLatin1String("http")))
            recipe.address.clear();

        recipe.categories = words(object);
        const QStringList pictures = this->pictures(object.value(QLatin1String("image")));
        recipe.pictureAddress = pictures.value(0);
        recipe.otherPictures = pictures.mid(1);
        return recipe;
    }

    // Post-decrement: a call succeeds while the budget was above zero, and a refused call still
    // counts. With 1 left, one call succeeds and leaves 0; the next fails and leaves -1.
    bool spend() const { return m_budget-- > 0; }

public:
    // True only after a refusal; a walk that spends exactly the whole budget is not exhausted.
    bool exhausted() const { return m_budget < 0; }

private:
    const Graph &m_graph;
    const SchemaSource &m_where;
    mutable int m_budget = kStepBudget;
    mutable QSet<QString> m_searched; // the @ids of the nodes searched for recipes
    mutable QList<int> m_sections;    // where the steps being read name a section
    mutable QStringList m_tips;       // the tips among them
};

} // namespace

// The whole graph is indexed before the search, because a reference may come before the node it
// names. The exhaustion message is added after the search, beside whatever recipes were read
// before the budget ran out.
ImportBatch recipesFromJsonLd(const QJsonValue &value, const SchemaSource &where)
{
    Graph graph;
    graph.collect(value, 0);
    ImportBatch batch;
    const RecipeReader reader(graph, where);
    reader.findRecipes(value, 0, batch);
    if (reader.exhausted())
        batch.problems.append(
            QCoreApplication::translate(
                "SchemaRecipe", "%1 is too intricate to read whole; what it holds past that was left out.")
                .arg(quotedInput(where.source)));
    return batch;
}

// The size is checked on the raw bytes before parsing. A parsed array is passed on as an array,
// anything else as its object.
ImportBatch readSchemaJson(QByteArrayView bytes, qint64 limit, const SchemaSource &where)
{
    checkImportSize(bytes, limit, where.source);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes.toByteArray(), &error);
    if (document.isNull())
        throw Error(QCoreApplication::translate("SchemaRecipe", "%1 is not readable JSON: %2 (at byte %3).")
                        .arg(where.source, error.errorString())
                        .arg(error.offset));
    return recipesFromJsonLd(
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()), where);
}
