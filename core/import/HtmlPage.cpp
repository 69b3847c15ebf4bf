#include "core/import/HtmlPage.h"

#include "core/formats/HtmlTree.h"
#include "core/formats/PlainText.h"
#include "core/import/HtmlCharset.h"
#include "core/import/ImportLimits.h"
#include "core/import/IngredientNumbers.h"
#include "core/import/PageFacts.h"
#include "core/import/PageItems.h"
#include "core/import/RecipeTitle.h"
#include "core/import/SchemaRecipe.h"
#include "core/import/StrayLines.h"
#include "core/import/VisibleRecipe.h"
#include "core/kitchen/RecipeParts.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

QString scriptText(const GumboNode *script)
{
    QByteArray text;
    const GumboVector &children = script->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE ||
            child->type == GUMBO_NODE_CDATA)
            text += child->v.text.text;
    }
    return QString::fromUtf8(text);
}

// JSON as sites break it: commas before a closing bracket, raw line breaks and tabs inside strings.
QString repairedJson(const QString &text)
{
    QString json;
    json.reserve(text.size());
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inString) {
            if (c == u'\\' && i + 1 < text.size()) {
                json += c;
                json += text[++i];
                continue;
            }
            if (c == u'"')
                inString = false;
            if (c.unicode() < 0x20)
                json += c == u'\n'   ? QStringLiteral("\\n")
                        : c == u'\t' ? QStringLiteral("\\t")
                                     : QStringLiteral(" ");
            else
                json += c;
            continue;
        }
        if (c == u'"')
            inString = true;
        if (c == u',') {
            qsizetype next = i + 1;
            while (next < text.size() && text[next].isSpace())
                ++next;
            if (next < text.size() && (text[next] == u'}' || text[next] == u']'))
                continue;
        }
        json += c;
    }
    return json;
}

QJsonArray linkedDataOf(const GumboNode *root)
{
    QJsonArray linkedData;
    forEachElement(root, [&](const GumboNode *element) {
        if (element->v.element.tag != GUMBO_TAG_SCRIPT)
            return true;
        if (attributeOf(element, "type").trimmed().toLower() == QLatin1String("application/ld+json")) {
            QString text = scriptText(element).trimmed();
            // Some sites wrap the JSON in an HTML comment or end it with a stray semicolon.
            if (text.startsWith(QLatin1String("<!--")) && text.endsWith(QLatin1String("-->")))
                text = text.mid(4, text.size() - 7).trimmed();
            while (text.endsWith(QLatin1Char(';')))
                text.chop(1);
            QJsonDocument document = QJsonDocument::fromJson(text.toUtf8());
            if (document.isNull())
                document = QJsonDocument::fromJson(repairedJson(text).toUtf8());
            if (document.isArray())
                linkedData.append(document.array());
            else if (document.isObject())
                linkedData.append(document.object());
        }
        return false;
    });
    return linkedData;
}

// The names on a BreadcrumbList anywhere in the JSON-LD.
void addBreadcrumbs(const QJsonValue &value, int depth, QStringList &names)
{
    if (depth > 16)
        return;
    if (value.isArray()) {
        for (const QJsonValue &entry : value.toArray())
            addBreadcrumbs(entry, depth + 1, names);
        return;
    }
    const QJsonObject object = value.toObject();
    if (object.value(QLatin1String("@type")).toString() == QLatin1String("BreadcrumbList")) {
        for (const QJsonValue &entry : object.value(QLatin1String("itemListElement")).toArray()) {
            QString name = entry.toObject().value(QLatin1String("name")).toString();
            if (name.isEmpty())
                name = entry.toObject()
                           .value(QLatin1String("item"))
                           .toObject()
                           .value(QLatin1String("name"))
                           .toString();
            if (!name.trimmed().isEmpty())
                names.append(name.simplified());
        }
    }
    addBreadcrumbs(object.value(QLatin1String("@graph")), depth + 1, names);
}

bool isStub(const ImportedRecipe &recipe)
{
    return recipe.ingredients.isEmpty() && recipe.preparation.size() <= recipe.detailLines;
}

// How much of a recipe a candidate carries.
int completeness(const ImportedRecipe &recipe)
{
    return int(recipe.ingredients.size()) + int(recipe.preparation.size()) - recipe.detailLines;
}

QString folded(const QString &line)
{
    return line.simplified().toCaseFolded();
}

// Text a site escaped twice ("Omas &amp;quot;Beste&amp;quot;") still shows an entity once decoded.
QString decodedTwice(const QString &text)
{
    static const QRegularExpression entity(
        QStringLiteral("&(?:[A-Za-z]{2,8}|#\\d{2,6}|#x[0-9A-Fa-f]{2,5});"));
    return entity.match(text).hasMatch() ? plainText(text) : text;
}

QString letters(const QString &text)
{
    QString kept;
    for (const QChar c : text)
        if (c.isLetterOrNumber())
            kept += c.toCaseFolded();
    return kept;
}

// The page's own ingredient list when it holds the data's lines and adds only group headings to them.
bool addsOnlyHeadings(const VisibleRecipe &visible, const QStringList &lines)
{
    if (visible.ingredients.size() <= lines.size() || visible.ingredientItems != lines.size())
        return false;
    qsizetype next = 0;
    for (const QString &line : visible.ingredients)
        if (next < lines.size() && folded(line) == folded(lines[next]))
            ++next;
    return next == lines.size();
}

// The page's lines (without its headings) when they hold every line of the data's in order and
// show more: amounts the data leaves out ("flour" for "200 g flour"), or lines it cuts short.
bool showsMore(const QStringList &lines, const QList<int> &headings, const QStringList &data)
{
    // Ingredient lines and steps are short; long values are not searched for in the page.
    constexpr qsizetype kLongestLine = 4000;
    if (data.isEmpty() || std::any_of(data.cbegin(), data.cend(),
                                      [](const QString &line) { return line.size() > kLongestLine; }))
        return false;
    const QSet<int> headingSet(headings.cbegin(), headings.cend());
    QStringList shown;
    for (int i = 0; i < lines.size(); ++i)
        if (!headingSet.contains(i))
            shown.append(letters(lines[i]));
    bool more = shown.size() > data.size();
    qsizetype next = 0;
    QString wanted = letters(data.first());
    for (const QString &line : std::as_const(shown)) {
        if (!wanted.isEmpty() && line.contains(wanted)) {
            more = more || line != wanted;
            if (++next == data.size())
                break;
            wanted = letters(data[next]);
        }
    }
    return next == data.size() && more;
}

// Whether a text names a word of the recipe's name ("Kartoffelgratin" in "Unser Kartoffelgratin …").
bool mentionsName(const QString &text, const QString &name)
{
    const QString folded = text.toCaseFolded();
    static const QRegularExpression wordSplit(QStringLiteral("\\W+"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    for (const QString &word : name.toCaseFolded().split(wordSplit, Qt::SkipEmptyParts))
        if (word.size() >= 5 && folded.contains(word))
            return true;
    return false;
}

// Steps whose text starts with a typed running number ("1. ", "2) ", "3 - "): this program numbers
// steps itself. Only a whole list counting up from 1 (again from 1 after a section name, if it
// likes) is numbering; a single step that starts with an amount keeps it.
void dropTypedNumbers(ImportedRecipe &recipe)
{
    static const QRegularExpression number(QStringLiteral("^(\\d{1,3})\\s*(?:[.):]|[-–])\\s+(?=\\S)"));
    QList<std::pair<int, qsizetype>> cuts;
    int expected = 1;
    bool afterSection = false;
    for (int line = recipe.detailLines; line < recipe.preparation.size(); ++line) {
        if (recipe.sectionLines.contains(line)) {
            afterSection = true;
            continue;
        }
        const QRegularExpressionMatch match = number.match(recipe.preparation[line]);
        const int counted = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (counted != expected && !(afterSection && counted == 1))
            return;
        expected = counted + 1;
        afterSection = false;
        cuts.append({line, match.capturedLength()});
    }
    if (cuts.size() < 2)
        return;
    for (const auto &[line, length] : std::as_const(cuts))
        recipe.preparation[line].remove(0, length);
}

class PageReader {
public:
    PageReader(const GumboNode *root, const HtmlSource &where) : m_root(root), m_where(where)
    {
        m_facts = pageFacts(root);
        const QUrl address = !where.base.isEmpty()            ? where.base
                             : m_facts.canonical.isRelative() ? m_facts.openGraphAddress
                                                              : m_facts.canonical;
        m_base = m_facts.base.isEmpty() ? address : address.resolved(m_facts.base);
        // A saved file's address is the one the page names as canonical, resolved as the page's
        // links are; never the file's own path.
        QUrl canonical =
            m_facts.base.isEmpty() ? m_facts.canonical : m_facts.base.resolved(m_facts.canonical);
        if (!canonical.scheme().startsWith(QLatin1String("http")))
            canonical = m_facts.openGraphAddress;
        if (!where.base.isEmpty())
            m_address = where.base.toString();
        else if (canonical.scheme().startsWith(QLatin1String("http")))
            m_address = canonical.toString();
    }

    ImportBatch read()
    {
        const QJsonArray linkedData = linkedDataOf(m_root);
        // JSON-LD strings are written for HTML pages and may hold tags and entities; the values of
        // microdata, RDFa and microformats are the page's text already.
        ImportBatch batch =
            recipesFromJsonLd(linkedData, SchemaSource{m_where.source, m_facts.language, m_base, true, true});
        const ImportBatch items = recipesFromJsonLd(
            recipeItems(m_root), SchemaSource{m_where.source, m_facts.language, m_base, false, true});
        batch.problems += items.problems;
        m_visible = visibleRecipe(m_root);
        QStringList crumbs = breadcrumbNames(m_root);
        addBreadcrumbs(linkedData, 0, crumbs);

        QList<ImportedRecipe> whole, stubs;
        for (const ImportedRecipe &recipe : batch.recipes + items.recipes)
            (isStub(recipe) ? stubs : whole).append(recipe);
        // JSON-LD and markup for the same recipe: the markup counts once. The names seen are
        // looked up, not compared with each kept one, so a page of thousands stays quick.
        QList<ImportedRecipe> distinct;
        QSet<QString> seen;
        for (const ImportedRecipe &recipe : whole) {
            const QString name = folded(recipe.name);
            if (!seen.contains(name)) {
                seen.insert(name);
                distinct.append(recipe);
            }
        }
        batch.recipes.clear();
        if (distinct.size() > 1) {
            for (ImportedRecipe &recipe : distinct)
                if (recipe.name.isEmpty())
                    batch.problems.append(namelessProblem());
                else
                    batch.recipes.append(finished(std::move(recipe), crumbs));
            return batch;
        }
        ImportedRecipe recipe;
        if (!distinct.isEmpty()) {
            recipe = distinct.first();
            for (const ImportedRecipe &other : whole)
                if (completeness(other) > completeness(recipe) && folded(other.name) == folded(recipe.name))
                    recipe = other;
        } else if (stubs.size() == 1) {
            recipe = stubs.first();
        } else {
            recipe.source = m_where.source;
            recipe.language = m_facts.language;
        }
        completeFromPage(recipe, stubs);
        // A lone recipe that gives no more than its name still comes in; a list of such stubs is a
        // page about recipes, not one.
        const bool loneStub = distinct.isEmpty() && stubs.size() == 1 && !recipe.name.isEmpty();
        if (!loneStub && recipe.ingredients.isEmpty() && recipe.preparation.size() <= recipe.detailLines) {
            if (batch.problems.isEmpty())
                batch.problems.append(QCoreApplication::translate("HtmlPage", "No recipe was found on %1.")
                                          .arg(m_where.source));
            return batch;
        }
        if (recipe.name.isEmpty()) {
            batch.problems.append(namelessProblem());
            return batch;
        }
        batch.recipes.append(finished(std::move(recipe), crumbs));
        return batch;
    }

private:
    QString namelessProblem() const
    {
        return QCoreApplication::translate("SchemaRecipe", "%1: a recipe without a name was left out.")
            .arg(m_where.source);
    }

    // What the data leaves out, taken from what the page shows and says in its head.
    void completeFromPage(ImportedRecipe &recipe, const QList<ImportedRecipe> &stubs) const
    {
        // One stub is this page's recipe; several are a list of others ("more recipes").
        const ImportedRecipe *stub = stubs.size() == 1 ? &stubs.first() : nullptr;
        if (recipe.name.isEmpty() && stub)
            recipe.name = stub->name;
        if (recipe.name.isEmpty())
            recipe.name = m_visible.heading;
        if (recipe.name.isEmpty())
            recipe.name = nameFromPageTitle(m_facts.openGraphTitle, m_facts.siteName);
        if (recipe.name.isEmpty())
            recipe.name = nameFromPageTitle(m_facts.title, m_facts.siteName);
        if (recipe.ingredients.isEmpty() || addsOnlyHeadings(m_visible, recipe.ingredients) ||
            showsMore(m_visible.ingredients, m_visible.ingredientGroups, recipe.ingredients))
            recipe.ingredients = m_visible.ingredients;
        // Steps the data runs together into one line, which the page shows one by one.
        if (recipe.preparation.size() == recipe.detailLines + 1 && m_visible.steps.size() > 1 &&
            letters(recipe.preparation.last()) == letters(m_visible.steps.join(QLatin1Char(' '))))
            recipe.preparation.removeLast();
        const QSet<int> sections(recipe.sectionLines.cbegin(), recipe.sectionLines.cend());
        QStringList steps;
        for (int line = recipe.detailLines; line < recipe.preparation.size(); ++line)
            if (!sections.contains(line))
                steps.append(recipe.preparation[line]);
        if (showsMore(m_visible.steps, m_visible.stepSections, steps)) {
            recipe.preparation.resize(recipe.detailLines);
            recipe.sectionLines.clear();
        }
        if (recipe.preparation.size() <= recipe.detailLines) {
            for (const int line : m_visible.stepSections)
                recipe.sectionLines.append(int(recipe.preparation.size()) + line);
            recipe.preparation += m_visible.steps;
        }
        if (recipe.notes.isEmpty())
            recipe.notes = m_visible.notes;
        addFacts(recipe);
        addDescription(recipe);
        // Every picture the page shows for it, to be tried in turn: the data's own first, largest
        // first, then a lone stub's and the page's social-media picture.
        QStringList pictures = QStringList{recipe.pictureAddress} + recipe.otherPictures;
        if (stub)
            pictures += QStringList{stub->pictureAddress} + stub->otherPictures;
        if (!m_facts.picture.isEmpty())
            pictures.append(m_base.isEmpty() ? m_facts.picture
                                             : m_base.resolved(QUrl(m_facts.picture)).toString());
        pictures.removeAll(QString());
        pictures.removeDuplicates();
        recipe.pictureAddress = pictures.value(0);
        recipe.otherPictures = pictures.mid(1);
    }

    // A recipe whose data names no servings or times takes those the page shows.
    void addFacts(ImportedRecipe &recipe) const
    {
        for (int line = 0; line < recipe.detailLines; ++line)
            if (isFactLine(recipe.preparation[line].simplified()))
                return;
        for (const QString &fact : m_visible.facts)
            recipe.preparation.insert(recipe.detailLines++, fact);
        for (int &line : recipe.sectionLines)
            line += int(m_visible.facts.size());
    }

    // A recipe without a description takes the card's summary, or the page's description where it
    // speaks of the recipe by name (not a blurb about the site).
    void addDescription(ImportedRecipe &recipe) const
    {
        for (int line = 0; line < recipe.detailLines; ++line)
            if (!isFactLine(recipe.preparation[line].simplified()))
                return;
        QString description = m_visible.summary.simplified();
        if (description.isEmpty() && mentionsName(m_facts.description, recipe.name))
            description = m_facts.description.simplified();
        if (description.isEmpty() || description.size() > 1000)
            return;
        recipe.preparation.prepend(description);
        ++recipe.detailLines;
        for (int &line : recipe.sectionLines)
            ++line;
    }

    ImportedRecipe finished(ImportedRecipe recipe, const QStringList &crumbs) const
    {
        recipe.name = withoutSiteNoise(decodedTwice(recipe.name), m_facts.siteName,
                                       QUrl(m_address.isEmpty() ? m_base.toString() : m_address).host());
        if (recipe.language.isEmpty())
            recipe.language = m_facts.language;
        for (QString &line : recipe.ingredients)
            line = tidyAmount(decodedTwice(line), recipe.language);
        dropTypedNumbers(recipe);
        dropSecondCopies(recipe);
        moveStrayIngredientLines(recipe);
        moveTrailingNotes(recipe);
        for (const QString &crumb : crumbs)
            if (!recipe.categories.contains(crumb))
                recipe.categories.append(crumb);
        if (!m_address.isEmpty())
            recipe.address = m_address;
        return recipe;
    }

    const GumboNode *m_root;
    const HtmlSource &m_where;
    PageFacts m_facts;
    VisibleRecipe m_visible;
    QUrl m_base;
    QString m_address;
};

} // namespace

ImportBatch readHtmlPage(QByteArrayView bytes, qint64 limit, const HtmlSource &where)
{
    checkImportSize(bytes, limit, where.source);
    const HtmlTree tree(decodeHtml(bytes, where.contentType).toUtf8());
    return PageReader(tree.root(), where).read();
}
