/*
 * Builds the household pages for browsing and reading recipes: the home page with search, recent
 * names, favourites and categories, one category's list, a recipe with its amount and measure
 * choices, and a step-by-step cook page. Each page reads a CollectionSnapshot, escapes every
 * stored text on the way into HTML and hands the body to framedPage. The shown amounts travel
 * between pages in the address as factor and measures, and scaledIngredientsOf and partsAt apply
 * them by converting measures first and scaling second.
 */
#include "core/serve/RecipePages.h"

#include "core/common/LanguageTexts.h"
#include "core/food/MeasureConversion.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/RecipeParts.h"
#include "core/kitchen/Scaling.h"
#include "core/pages/PartsHtml.h"
#include "core/serve/PageFrame.h"
#include "core/serve/ServedCollection.h"
#include "core/store/Categories.h"

#include <QRegularExpression>

#include <QStringList>
#include <functional>

namespace {

QString recipeLink(QByteArrayView name)
{
    // The name is percent-encoded in the address and escaped as link text, so names with & or <
    // keep working.
    return QStringLiteral("<li><a href=\"/recipe?name=%1\">%2</a></li>").arg(urlPart(name), text(name));
}

// A part of a long list, and the link to the next part when there is one.
QString namesPart(qsizetype count, const std::function<QByteArrayView(qsizetype)> &nameAt, int from,
                  const QString &nextAddress, const ServeWords &words)
{
    QString out = QStringLiteral("<ul class=\"names\">");
    // Shows names from index from up to kNamesPerPart of them; a from at or past the end gives an
    // empty list and no further link.
    const qsizetype end = std::min<qsizetype>(count, qsizetype(from) + kNamesPerPart);
    for (qsizetype i = std::max(0, from); i < end; ++i)
        out += recipeLink(nameAt(i));
    out += QStringLiteral("</ul>");
    // The next link appends &amp;from= to nextAddress, so that address must already carry a query;
    // its from is this part's end, continuing where this part stopped.
    if (end < count)
        out += QStringLiteral("<p><a class=\"more\" href=\"%1&amp;from=%2\">%3</a></p>")
                   .arg(nextAddress, QString::number(end), text(words.more));
    return out;
}

QString namesPart(const QList<QByteArray> &names, int from, const QString &nextAddress,
                  const ServeWords &words)
{
    // The lambda keeps a reference to names, which lives for the whole call.
    return namesPart(
        names.size(), [&names](qsizetype i) { return QByteArrayView(names[i]); }, from, nextAddress, words);
}

QString namesList(const QList<QByteArray> &names)
{
    QString out = QStringLiteral("<ul class=\"names\">");
    for (const QByteArray &name : names)
        out += recipeLink(name);
    return out + QStringLiteral("</ul>");
}

// The recipes opened on these pages lately, then the ones added last, each once.
QString recentPart(CollectionSnapshot &collection, const QList<QByteArray> &recentlyOpened)
{
    // Up to five recently opened names that the collection still finds, then the latest added, up
    // to eight in all: with three opened and an overlap of one among the latest eight, five more
    // are added.
    constexpr qsizetype kOpened = 5, kShown = 8;
    QList<QByteArray> names;
    for (const QByteArray &name : recentlyOpened)
        if (names.size() < kOpened && collection.find(name))
            names.append(name);
    for (const QByteArray &name : collection.latestAdded(kShown))
        if (names.size() < kShown && !names.contains(name))
            names.append(name);
    return names.isEmpty() ? QString() : namesList(names);
}

// Each dimension's values that hold recipes, with their counts; a dimension without any is left out.
QString categoriesPart(const PageLanguage &in, CollectionSnapshot &collection)
{
    // The counts are indexed from 0, while dimensions and values are numbered from 1 in the links
    // and labels, hence the minus one on each index.
    const CollectionSnapshot::CategoryCounts &counts = collection.categoryCounts();
    QString out;
    for (int dimension = 1; dimension <= int(counts.size()); ++dimension) {
        QString values;
        for (int value = 1; value <= int(counts[size_t(dimension - 1)].size()); ++value)
            if (const int count = counts[size_t(dimension - 1)][size_t(value - 1)]; count > 0)
                values += QStringLiteral("<li><a href=\"/category?d=%1&amp;v=%2\">%3"
                                         " <span class=\"tally\">%4</span></a></li>")
                              .arg(QString::number(dimension), QString::number(value),
                                   text(CategoryLabel(in.texts, dimension, value)), QString::number(count));
        // The summary uses the label for value -1, the same one the category page shows as its
        // crumb.
        if (!values.isEmpty())
            out += QStringLiteral("<details><summary>%1</summary><ul class=\"names\">%2</ul></details>")
                       .arg(text(CategoryLabel(in.texts, dimension, -1)), values);
    }
    // The heading is added only above at least one dimension.
    return out.isEmpty() ? out : QStringLiteral("<h2>%1</h2>").arg(text(in.words.categories)) + out;
}

QString searchForm(const ServeWords &words, const QString &query)
{
    // A GET form to / keeps the query in the address, so results can be reloaded and paged; the
    // query comes back escaped into the field's value.
    return QStringLiteral("<form class=\"search\" method=\"get\" action=\"/\" role=\"search\">"
                          "<label for=\"q\">%1</label><div class=\"row\">"
                          "<input id=\"q\" name=\"q\" type=\"search\" value=\"%2\" autocomplete=\"off\">"
                          "<button type=\"submit\">%3</button></div></form>")
        .arg(text(words.searchLabel), text(query), text(words.searchButton));
}

Language recipeLanguage(const CollectionSnapshot &collection, int record)
{
    // The recipe's stored language is passed to every conversion, scaling and parsing call in this
    // file.
    return languageNamed(QString::fromLatin1(collection.store().line(record, FieldLanguage)));
}

// The recipe's parts in the shown amounts; the servings fact says the scaled number, the steps'
// oven temperatures follow the measures.
RecipeParts partsAt(CollectionSnapshot &collection, int record, const ShownAmounts &shown)
{
    // The preparation is converted first so its amounts follow the measures, then its servings
    // line is scaled by the factor; the ingredients come already converted and scaled.
    const Language language = recipeLanguage(collection, record);
    const QString preparation =
        convertText(QString::fromUtf8(collection.preparationOf(record)), shown.measures, language);
    return readRecipeParts(QString::fromUtf8(scaledIngredientsOf(collection, record, shown)),
                           scaleServings(preparation, shown.factor, language));
}

// The servings the recipe names, as written, before any scaling.
std::optional<double> ownServings(CollectionSnapshot &collection, int record)
{
    // Read from the unconverted, unscaled texts, so the number is the base the amount box divides
    // by.
    return readRecipeParts(QString::fromUtf8(collection.ingredientsOf(record)),
                           QString::fromUtf8(collection.preparationOf(record)))
        .servings();
}

// The choices of the amount box: numbers of servings for a recipe that names them, else factors.
QString amountOptions(const PageLanguage &in, std::optional<double> servings, double factor)
{
    QString options;
    bool chosen = false;
    const auto option = [&](double value, const QString &shown) {
        // An option is selected when its value is within 1e-6 of the factor, as a count divided by
        // servings, such as 1 / 3, need not equal the factor exactly.
        const bool selected = std::abs(value - factor) < 1e-6;
        chosen = chosen || selected;
        options +=
            QStringLiteral("<option value=\"%1\"%2>%3</option>")
                .arg(QString::number(value), selected ? QStringLiteral(" selected") : QString(), text(shown));
    };
    if (servings) {
        // Each offered count becomes the factor count / servings: for a recipe of 4, the choice of
        // 6 servings has value 1.5.
        for (double count : offeredServings(*servings))
            option(count / *servings, count == 1
                                          ? in.words.oneServing
                                          : in.words.servingsCount.arg(formatFactor(count, in.language)));
    } else {
        for (double offered : offeredFactors())
            option(offered, formatFactor(offered, in.language) + QStringLiteral("×"));
    }
    // A factor matching no choice, such as 2.5 for a recipe without servings, is added as its own
    // selected option so the form keeps it.
    if (!chosen)
        options += QStringLiteral("<option value=\"%1\" selected>%2×</option>")
                       .arg(QString::number(factor), text(formatFactor(factor, in.language)));
    return options;
}

// The word a step names an ingredient by: the longest word of its item, without the last letters
// that plurals and cases change ("Zwiebeln" is found by "zwieb", "tomatoes" by "tomat").
QString ingredientStem(const QString &line, Language language)
{
    const IngredientLine parsed = parseIngredientLine(line, language);
    QString item = parsed.item().toString();
    // The item is cut at the first comma, parenthesis or semicolon; with none, indexOf gives -1
    // and left(-1) keeps the whole item.
    item = item.left(item.indexOf(QRegularExpression(QStringLiteral("[,(;]")))).toLower();
    QString longest;
    // On equal lengths the first of the longest words wins.
    for (const QString &word : item.split(QRegularExpression(QStringLiteral("\\W+")), Qt::SkipEmptyParts))
        if (word.size() > longest.size())
            longest = word;
    // Words under three letters give no stem, so such ingredients are never marked.
    if (longest.size() < 3)
        return {};
    // Two letters are cut but three kept: "carrots" gives "carro", "eggs" gives "egg" and "egg"
    // stays "egg".
    return longest.left(std::max<qsizetype>(3, longest.size() - 2));
}

// The heading of the section the step (counted from 1 through all sections) stands in.
QString sectionHeadingOf(const RecipeParts &parts, int step)
{
    for (const StepSection &section : parts.sections) {
        // With sections of 3 and 4 steps, step 5 passes the first (5 > 3, leaving 2) and falls in
        // the second; a step past all sections gives no heading.
        if (step <= section.steps.size())
            return section.heading;
        step -= int(section.steps.size());
    }
    return {};
}

// The address's part that keeps the shown amounts from page to page.
QString amountsAddress(const ShownAmounts &shown)
{
    // The default factor 1 and measures as written are left out of the address; each part starts
    // with &amp; because it follows name=.
    QString address = shown.factor == 1 ? QString() : QStringLiteral("&amp;factor=%1").arg(shown.factor);
    if (shown.measures != MeasureSystem::AsWritten)
        address += QStringLiteral("&amp;measures=%1").arg(measureSystemName(shown.measures));
    return address;
}

// The choices of the measures box.
QString measuresOptions(const ServeWords &words, MeasureSystem chosen)
{
    QString options;
    // The option values are measureSystemName's, the names measuresParam reads back with
    // measureSystemNamed.
    for (const auto &[system, shown] :
         {std::pair{MeasureSystem::AsWritten, words.asWritten},
          std::pair{MeasureSystem::Metric, words.metric}, std::pair{MeasureSystem::Us, words.usMeasures}})
        options += QStringLiteral("<option value=\"%1\"%2>%3</option>")
                       .arg(measureSystemName(system),
                            system == chosen ? QStringLiteral(" selected") : QString(), text(shown));
    return options;
}

} // namespace

QList<double> offeredFactors()
{
    // The amount box's factors for recipes that name no servings.
    return {0.5, 1, 1.5, 2, 3, 4};
}

QByteArray scaledIngredientsOf(CollectionSnapshot &collection, int record, const ShownAmounts &shown)
{
    const QByteArray stored = collection.ingredientsOf(record);
    // With nothing to change, the stored bytes go out untouched, without a parse and rewrite.
    if (shown.factor == 1 && shown.measures == MeasureSystem::AsWritten)
        return stored;
    const Language language = recipeLanguage(collection, record);
    // Scaling works on the converted amounts: "2 lb" is doubled as "1.8 kg", as a cook reads it.
    const QString converted = convertText(QString::fromUtf8(stored), shown.measures, language);
    return scaleIngredients(converted, shown.factor, language).toUtf8();
}

QByteArray listIngredientsOf(CollectionSnapshot &collection, int record, const ShownAmounts &shown)
{
    RecipeParts parts;
    // The lines of all ingredient groups are joined with CRLF, so the group boundaries are not
    // kept.
    addIngredientParts(parts, QString::fromUtf8(scaledIngredientsOf(collection, record, shown)));
    QStringList lines;
    for (const IngredientGroup &group : std::as_const(parts.ingredients))
        lines += group.lines;
    return lines.join(QLatin1String("\r\n")).toUtf8();
}

QByteArray homePage(const PageLanguage &in, CollectionSnapshot &collection,
                    const QList<QByteArray> &favourites, const QList<QByteArray> &recentlyOpened,
                    const QString &query, int from)
{
    const ServeWords &words = in.words;
    QString body = QStringLiteral("<h1>%1</h1>").arg(text(words.title)) + searchForm(words, query);
    // A query of only spaces counts as none, but still comes back into the search field.
    if (!query.trimmed().isEmpty()) {
        const QList<int> found = collection.search(query);
        body += found.isEmpty() ? QStringLiteral("<p>%1</p>").arg(text(words.searchNone))
                                : QStringLiteral("<h2>%1</h2>")
                                      .arg(text(found.size() == 1 ? words.searchFoundOne
                                                                  : words.searchFound.arg(found.size())));
        const RecipeStore &store = collection.store();
        // Results are paged by index into found; the next-part address carries the encoded query.
        body += namesPart(
            found.size(), [&](qsizetype i) { return store.line(found[i], FieldName); }, from,
            QStringLiteral("/?q=") + urlPart(query.toUtf8()), words);
        // A search shows only its results, without recent names, favourites or categories.
        return framedPage(words, words.title, Section::Recipes, body);
    }

    const QString recent = recentPart(collection, recentlyOpened);
    if (!recent.isEmpty())
        body += QStringLiteral("<h2>%1</h2>").arg(text(words.recent)) + recent;

    body += QStringLiteral("<h2>%1</h2>").arg(text(words.favourites));
    QList<QByteArray> present;
    // Favourites that the collection no longer finds are dropped before listing; with none left
    // the page says so.
    for (const QByteArray &name : favourites)
        if (collection.find(name))
            present.append(name);
    body += present.isEmpty() ? QStringLiteral("<p>%1</p>").arg(text(words.noFavourites))
                              : namesList(collection.inOrder(present));
    body += categoriesPart(in, collection);
    return framedPage(words, words.title, Section::Recipes, body);
}

QByteArray categoryPage(const PageLanguage &in, CollectionSnapshot &collection, int dimension, int value,
                        int from)
{
    // The title stays unescaped here because framedPage and text() escape it where it is used.
    const QString title = QString::fromUtf8(CategoryLabel(in.texts, dimension, value));
    const QList<QByteArray> names = collection.category(dimension, value);
    QString body = QStringLiteral("<p class=\"crumb\">%1</p><h1>%2</h1>")
                       .arg(text(CategoryLabel(in.texts, dimension, -1)), text(title));
    // An empty category reuses the search's no-results text.
    body += names.isEmpty() ? QStringLiteral("<p>%1</p>").arg(text(in.words.searchNone))
                            : namesPart(names, from,
                                        QStringLiteral("/category?d=%1&amp;v=%2")
                                            .arg(QString::number(dimension), QString::number(value)),
                                        in.words);
    return framedPage(in.words, title, Section::Recipes, body);
}

QByteArray recipePage(const PageLanguage &in, CollectionSnapshot &collection, int record,
                      const ShownAmounts &shown, bool added)
{
    const ServeWords &words = in.words;
    const RecipeStore &store = collection.store();
    // The name is escaped or percent-encoded in each of its uses: heading, picture address, hidden
    // fields and cook link.
    const QByteArray name = store.line(record, FieldName).toByteArray();
    const QByteArray author = store.line(record, FieldAuthor).toByteArray();
    QString body = QStringLiteral("<h1>%1</h1>").arg(text(name));
    if (!author.trimmed().isEmpty())
        body += QStringLiteral("<p class=\"author\">%1</p>")
                    .arg(text(words.byAuthor.arg(QString::fromUtf8(author))));
    if (added)
        body += QStringLiteral("<p class=\"note\" role=\"status\">%1</p>").arg(text(words.added));
    // A picture is linked only when the record's picture offset is not -1.
    if (store.numberField(record, FieldPictureOffset) != -1)
        body += QStringLiteral("<img class=\"picture\" src=\"/picture?name=%1\" alt=\"%2\">")
                    .arg(urlPart(name), text(name));

    const RecipeParts parts = partsAt(collection, record, shown);
    body += introductionHtml(parts) + factsHtml(parts, recipeLanguage(collection, record), words.nutrition);
    const QString options = amountOptions(in, ownServings(collection, record), shown.factor);
    // The scale form is a GET to /recipe with the name hidden, so a new choice reloads this recipe
    // with factor and measures in the address.
    body +=
        QStringLiteral(
            "<form class=\"scale\" method=\"get\" action=\"/recipe\">"
            "<input type=\"hidden\" name=\"name\" value=\"%1\">"
            "<span><label for=\"factor\">%2</label> <select id=\"factor\" name=\"factor\">%3</select></span> "
            "<span><label for=\"measures\">%4</label> "
            "<select id=\"measures\" name=\"measures\">%5</select></span> "
            "<button type=\"submit\">%6</button></form>")
            .arg(text(name), text(words.servings), options, text(words.measures),
                 measuresOptions(words, shown.measures), text(words.scale));

    // From a tablet's width on, the ingredients stand beside the steps.
    body += QStringLiteral("<div class=\"recipe-columns\"><section class=\"ingredients-part\">");
    body += ingredientsHtml(parts, words.ingredients);
    // The list form posts the shown factor and measures with the name, so the list receives the
    // amounts as shown on this page.
    body += QStringLiteral("<form method=\"post\" action=\"/list/add\">"
                           "<input type=\"hidden\" name=\"name\" value=\"%1\">"
                           "<input type=\"hidden\" name=\"factor\" value=\"%2\">"
                           "<input type=\"hidden\" name=\"measures\" value=\"%3\">"
                           "<button type=\"submit\" class=\"wide\">%4</button></form>")
                .arg(text(name), QString::number(shown.factor), measureSystemName(shown.measures),
                     text(words.addToList));
    body += QStringLiteral("</section><section class=\"steps-part\">");

    // The cook link is offered only when the recipe has step sections, and starts at step 1 with
    // the shown amounts.
    if (!parts.sections.isEmpty())
        body += QStringLiteral("<p><a class=\"button wide\" href=\"/cook?name=%1%2&amp;step=1\">%3</a></p>")
                    .arg(urlPart(name), amountsAddress(shown), text(words.cookMode));
    body += stepsHtml(parts, words.steps) + notesHtml(parts, words.notes) + sourceHtml(parts, words.source);
    body += QStringLiteral("</section></div>");
    return framedPage(words, QString::fromUtf8(name), Section::Recipes, body);
}

QByteArray cookPage(const PageLanguage &in, CollectionSnapshot &collection, int record,
                    const ShownAmounts &shown, int step)
{
    const ServeWords &words = in.words;
    const QByteArray name = collection.store().line(record, FieldName).toByteArray();
    const RecipeParts parts = partsAt(collection, record, shown);
    const QStringList steps = parts.steps();
    const int count = int(steps.size());
    // The step is held to 1 through the number of steps: 9 of 6 shows step 6, and 0 or a recipe
    // without steps shows step 1 with empty text.
    step = std::clamp(step, 1, std::max(1, count));
    const QString stepText = count > 0 ? steps[step - 1] : QString();
    // Lower-cased once for the ingredient marking below, which compares it with lower-cased stems.
    const QString lowerStep = stepText.toLower();
    const Language language = recipeLanguage(collection, record);
    const QString base =
        QStringLiteral("/cook?name=%1%2&amp;step=").arg(urlPart(name), amountsAddress(shown));

    const QString heading = sectionHeadingOf(parts, step);
    QString body =
        QStringLiteral("<div class=\"cook\" id=\"cook\"><div class=\"cook-step\"><p class=\"crumb\">"
                       "<a href=\"/recipe?name=%1%2\">%3</a></p><p class=\"count\">%4</p>%5"
                       "<p class=\"step\" id=\"step\">%6</p><div class=\"steps-nav\">")
            .arg(urlPart(name), amountsAddress(shown), text(name),
                 text(words.step.arg(QString::number(step), QString::number(count))),
                 heading.isEmpty()
                     ? QString()
                     : QStringLiteral("<h2 class=\"section\">%1</h2>").arg(escapedText(heading)),
                 escapedText(stepText));
    // On the first step an empty span stands where the previous link would be.
    body += step > 1 ? QStringLiteral("<a class=\"button\" id=\"previous\" rel=\"prev\" href=\"%1%2\">%3</a>")
                           .arg(base, QString::number(step - 1), text(words.previous))
                     : QStringLiteral("<span></span>");
    // The last step, or a recipe without steps, links back to the recipe page with the same
    // amounts instead of to a next step.
    body += step < count ? QStringLiteral("<a class=\"button\" id=\"next\" rel=\"next\" href=\"%1%2\">%3</a>")
                               .arg(base, QString::number(step + 1), text(words.next))
                         : QStringLiteral("<a class=\"button\" href=\"/recipe?name=%1%2\">%3</a>")
                               .arg(urlPart(name), amountsAddress(shown), text(words.leaveCook));
    body +=
        QStringLiteral("</div><p class=\"note awake-note\" id=\"awake-note\" role=\"status\">%1</p></div>")
            .arg(text(words.awakeNote));
    // Only what the step itself says marks an ingredient.
    body += QStringLiteral("<section class=\"cook-ingredients\">") +
            ingredientsHtml(parts, words.ingredients, [&](const QString &line) {
                // A line is marked when its stem occurs anywhere in the step text, so "carro"
                // matches both "carrots" and "carrot".
                const QString stem = ingredientStem(line, language);
                return !stem.isEmpty() && lowerStep.contains(stem)
                           ? QStringLiteral("<li class=\"named\"><mark>%1</mark></li>").arg(text(line))
                           : QStringLiteral("<li>%1</li>").arg(text(line));
            });
    body += QStringLiteral("</section></div>");
    return framedPage(words, QString::fromUtf8(name), Section::Recipes, body);
}
