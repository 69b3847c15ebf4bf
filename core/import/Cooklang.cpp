/*
 * Turns Cooklang text into an ImportedRecipe. readCooklang normalises line ends, reads an optional
 * front matter block, strips comments from the rest and walks its lines: ">>" lines add metadata,
 * "=" lines start sections, and blank lines close paragraphs. Each paragraph goes through
 * readStep, which uses MarkReader and its ForwardSearch caches to replace ingredient, cookware and
 * timer marks with readable text and to collect ingredient lines. The merged metadata then
 * supplies name, author, language and categories, and detail lines for description, yield and
 * times are placed ahead of the steps.
 */
#include "core/import/Cooklang.h"

#include "core/formats/PlainText.h"
#include "core/import/ImportLimits.h"
#include "core/kitchen/RecipeWords.h"

#include <QHash>
#include <QRegularExpression>

#include <limits>

namespace {

using Metadata = QHash<QString, QStringList>; // keys in lower case; a list for list values

// Splits a list value: "[dinner, 'quick']" loses its brackets, is split at commas and has a
// matching pair of quotes stripped, giving dinner and quick; a plain "dinner" gives one item, and
// empty items are dropped.
QStringList listValue(const QString &value)
{
    QString text = value.trimmed();
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2);
    QStringList items;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        QString trimmed = item.trimmed();
        // Only a matching pair of quotes is removed; the size check leaves a lone quote character
        // as it is.
        if (trimmed.size() >= 2 &&
            (trimmed.startsWith(QLatin1Char('"')) || trimmed.startsWith(QLatin1Char('\''))) &&
            trimmed.endsWith(trimmed.at(0)))
            trimmed = trimmed.mid(1, trimmed.size() - 2);
        if (!trimmed.isEmpty())
            items.append(trimmed);
    }
    return items;
}

// Keys are trimmed and lower-cased so "Title" and "title" meet; each non-empty value is added to
// the key's list, so a key given twice, in front matter or in ">>" lines, keeps both values in
// order.
void addMetadata(Metadata &metadata, const QString &key, const QString &value)
{
    const QString name = key.trimmed().toLower();
    if (!name.isEmpty() && !value.trimmed().isEmpty())
        metadata[name] += value.trimmed();
}

// YAML-like front matter: "key: value", "key: [a, b]" and "- item" lines under a key.
qsizetype readFrontMatter(const QStringList &lines, Metadata &metadata)
{
    // Returns the index of the first body line, or 0 when the text does not open with a closed
    // "---" block, so that the whole text then counts as body. Blank lines before the opening
    // "---" are allowed.
    qsizetype first = 0;
    while (first < lines.size() && lines[first].trimmed().isEmpty())
        ++first;
    if (first == lines.size() || lines[first].trimmed() != QLatin1String("---"))
        return 0;
    QString key;
    for (qsizetype i = first + 1; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line == QLatin1String("---"))
            return i + 1;
        // A "- item" line belongs to the last key seen, as in "tags:" followed by "- dinner";
        // before any key it is read as an ordinary line.
        if (line.startsWith(QLatin1String("- ")) && !key.isEmpty()) {
            addMetadata(metadata, key, line.mid(2));
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        // A line with no colon, or with the colon first, has no key and is skipped.
        if (colon <= 0)
            continue;
        // A key with an empty value, such as "tags:", adds nothing yet but becomes the key for the
        // "- " lines after it.
        key = line.left(colon);
        addMetadata(metadata, key, line.mid(colon + 1));
    }
    return 0; // no closing line: not front matter after all
}

// Block comments "[- ... -]" (the shortest, leftmost first) and line comments "-- ..." taken out.
// The blocks are found by plain search: once no "-]" follows an opening, none follows a later one.
QString withoutComments(const QString &text)
{
    static const QRegularExpression line(QStringLiteral("--.*$"), QRegularExpression::MultilineOption);
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    for (;;) {
        // Example: "a [-x-] b [-y" keeps "a " and " b ", finds no "-]" after the second opening
        // and keeps "[-y" as written.
        const qsizetype open = text.indexOf(QLatin1String("[-"), from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String("-]"), open + 2);
        if (close < 0)
            break;
        result += QStringView(text).sliced(from, open - from);
        from = close + 2;
    }
    result += QStringView(text).sliced(from);
    // Line comments go only after the blocks, so a "--" inside a block comment cannot cut away the
    // text after its closing "-]".
    result.remove(line);
    return result;
}

// Letters, digits, combining marks and '_' make up an unbraced mark name, so names written with
// combining accents stay whole.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c.isMark();
}

// A mark's pieces: "@ground pepper{1%tsp}(fresh)" gives name, amount "1%tsp", note "fresh".
struct Mark {
    QString name, amount, note;
    // Index just past the mark's last character (word, closing brace or note parenthesis), where
    // readStep resumes.
    qsizetype end = 0;
};

// Characters that end the search for a '{': another mark, a closing brace or a line break make the
// mark a single word.
bool stopsMark(QChar c)
{
    return c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('~') || c == QLatin1Char('}') ||
           c == QLatin1Char('\n');
}

// The next place of one character at or after a position, asked for positions that only grow:
// a character no later mark can find is not searched for again, so a step is read in linear time.
class ForwardSearch {
public:
    ForwardSearch(const QString &text, QChar wanted) : m_text(text), m_wanted(wanted) {}

    // The cached hit is reused when the position is at or after the last search start and the hit
    // is not behind it; otherwise it searches again. In "a}b}c", from(0) finds 1, from(1) reuses
    // 1, and from(2) searches again and finds 3. A cached -1 is reused for any later position,
    // since no later match exists.
    qsizetype from(qsizetype position)
    {
        if (position < m_searchedFrom || (m_found >= 0 && m_found < position)) {
            m_searchedFrom = position;
            m_found = m_text.indexOf(m_wanted, position);
        }
        return m_found;
    }

private:
    const QString &m_text;
    QChar m_wanted;
    // Starts at the largest value so the first call always searches.
    qsizetype m_searchedFrom = std::numeric_limits<qsizetype>::max();
    qsizetype m_found = -1;
};

// Reads the marks of one step, left to right.
class MarkReader {
public:
    explicit MarkReader(const QString &text)
        : m_text(text), m_closeBrace(text, QLatin1Char('}')), m_closeNote(text, QLatin1Char(')'))
    {
    }

    // at is the index of the mark's sign; modifiers right after it are skipped and not kept.
    Mark read(qsizetype at)
    {
        Mark mark;
        qsizetype i = at + 1;
        static const QString modifiers = QStringLiteral("?+-&");
        while (i < m_text.size() && modifiers.contains(m_text.at(i)))
            ++i;
        // Braced when a '{' comes before anything that ends a mark; the look stops there.
        qsizetype brace = i;
        while (brace < m_text.size() && m_text.at(brace) != QLatin1Char('{') && !stopsMark(m_text.at(brace)))
            ++brace;
        const bool braced = brace < m_text.size() && m_text.at(brace) == QLatin1Char('{');
        // A '{' with no '}' anywhere after it leaves the mark unbraced, read as one word.
        const qsizetype close = braced ? m_closeBrace.from(brace) : -1;
        if (braced && close >= 0) {
            mark.name = m_text.mid(i, brace - i).trimmed();
            mark.amount = m_text.mid(brace + 1, close - brace - 1).trimmed();
            mark.end = close + 1;
        } else {
            // Unbraced, the name is the run of word characters: "@ground pepper" names "ground"
            // and leaves "pepper" as plain text.
            qsizetype k = i;
            while (k < m_text.size() && isWordChar(m_text.at(k)))
                ++k;
            mark.name = m_text.mid(i, k - i);
            mark.end = k;
        }
        // A note counts only when '(' follows the mark directly and a ')' comes later; otherwise
        // the '(' stays in the step text.
        if (mark.end < m_text.size() && m_text.at(mark.end) == QLatin1Char('(')) {
            const qsizetype closeNote = m_closeNote.from(mark.end);
            if (closeNote > 0) {
                mark.note = m_text.mid(mark.end + 1, closeNote - mark.end - 1).trimmed();
                mark.end = closeNote + 1;
            }
        }
        return mark;
    }

private:
    const QString &m_text;
    ForwardSearch m_closeBrace, m_closeNote;
};

// '%' separates quantity from unit, so "1%tsp" becomes "1 tsp".
QString amountText(const QString &amount)
{
    QString text = amount;
    text.replace(QLatin1Char('%'), QLatin1Char(' '));
    return text.simplified();
}

// The step as the reader sees it, its ingredients appended to the list.
QString readStep(const QString &step, QStringList &ingredients)
{
    QString text;
    MarkReader marks(step);
    for (qsizetype i = 0; i < step.size();) {
        const QChar c = step.at(i);
        // A sign starts a mark only when followed by a word character, '{' or a modifier, so "@
        // home" or a trailing '#' stays literal.
        const bool markStart = (c == QLatin1Char('@') || c == QLatin1Char('#') || c == QLatin1Char('~')) &&
                               i + 1 < step.size() &&
                               (isWordChar(step.at(i + 1)) || step.at(i + 1) == QLatin1Char('{') ||
                                QStringLiteral("?+-&").contains(step.at(i + 1)));
        if (!markStart) {
            text += c;
            ++i;
            continue;
        }
        const Mark mark = marks.read(i);
        // Always moves on by at least one character, even when a mark reads as empty, so the loop
        // cannot stall.
        i = std::max(mark.end, i + 1);
        if (c == QLatin1Char('~')) {
            // A timer shows its amount, as "~{10%minutes}" gives "10 minutes", or its name when it
            // has no amount.
            text += amountText(mark.amount).isEmpty() ? mark.name : amountText(mark.amount);
            continue;
        }
        text += mark.name;
        // Only named ingredients make list lines: "@ground pepper{1%tsp}(fresh)" puts "ground
        // pepper" in the step and "1 tsp ground pepper (fresh)" in the list, while cookware shows
        // only its name.
        if (c == QLatin1Char('@') && !mark.name.isEmpty()) {
            QString line = (amountText(mark.amount) + QLatin1Char(' ') + mark.name).trimmed();
            if (!mark.note.isEmpty())
                line += QLatin1String(" (") + mark.note + QLatin1Char(')');
            ingredients.append(line);
        }
    }
    // simplified joins the paragraph's lines into one line with single spaces.
    return text.simplified();
}

// The value of the first listed key that has one, passed through plainText; empty when none has.
QString first(const Metadata &metadata, std::initializer_list<const char *> keys)
{
    for (const char *key : keys)
        if (const auto found = metadata.constFind(QLatin1String(key));
            found != metadata.cend() && !found->isEmpty())
            return plainText(found->first());
    return {};
}

} // namespace

ImportedRecipe readCooklang(QByteArrayView bytes, qint64 limit, const QString &source,
                            const QString &fallbackName)
{
    // The size is checked before the bytes are decoded.
    checkImportSize(bytes, limit, source);
    QString text = QString::fromUtf8(bytes);
    // "\r\n" is replaced before lone '\r'; the other order would turn each "\r\n" into a blank
    // line and split paragraphs.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A leading byte order mark would otherwise stay on the first line, where trimmed() does not
    // remove it, and hide an opening "---" or ">>".
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    Metadata metadata;
    const QStringList allLines = text.split(QLatin1Char('\n'));
    // Front matter is read from the raw lines before comments are stripped, since the line-comment
    // pattern would erase its "---" lines.
    const qsizetype bodyStart = readFrontMatter(allLines, metadata);

    ImportedRecipe recipe;
    recipe.source = source;
    QStringList steps, paragraph;
    QList<int> sectionSteps; // the steps that name a section
    // A section name waiting to head the next ingredients; it is written only when a later
    // paragraph yields ingredients, and a following section replaces it.
    QString pendingSection;
    const auto endParagraph = [&] {
        if (paragraph.isEmpty())
            return;
        QStringList found;
        const QString step = readStep(paragraph.join(QLatin1Char('\n')), found);
        // E.g. "== Dough ==" followed by a paragraph with two ingredients gives "Dough:" and then
        // both lines.
        if (!found.isEmpty() && !pendingSection.isEmpty()) {
            recipe.ingredients.append(pendingSection + QLatin1Char(':'));
            pendingSection.clear();
        }
        recipe.ingredients += found;
        if (!step.isEmpty())
            steps.append(step);
        paragraph.clear();
    };
    for (const QString &rawLine :
         withoutComments(allLines.mid(bodyStart).join(QLatin1Char('\n'))).split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        // Metadata lines do not close the current paragraph; the key needs at least one character,
        // so ">>:" is ignored.
        if (line.startsWith(QLatin1String(">>"))) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            if (colon > 2)
                addMetadata(metadata, line.mid(2, colon - 2), line.mid(colon + 1));
            continue;
        }
        // "== Dough ==" yields "Dough", kept both as a step and as the pending ingredient heading;
        // a line of only '=' ends the paragraph and adds nothing.
        if (line.startsWith(QLatin1Char('='))) {
            endParagraph();
            QString section = line;
            while (section.startsWith(QLatin1Char('=')))
                section.remove(0, 1);
            while (section.endsWith(QLatin1Char('=')))
                section.chop(1);
            section = section.trimmed();
            if (!section.isEmpty()) {
                // An index into steps, taken before the detail lines are known; it is shifted by
                // detailLines below.
                sectionSteps.append(int(steps.size()));
                steps.append(section);
                pendingSection = section;
            }
            continue;
        }
        if (line.isEmpty()) {
            endParagraph();
            continue;
        }
        paragraph.append(line);
    }
    endParagraph();

    recipe.name = first(metadata, {"title", "name"});
    if (recipe.name.isEmpty())
        recipe.name = fallbackName;
    recipe.author = first(metadata, {"author", "source.author", "source.name"});
    recipe.language = first(metadata, {"locale", "lang", "language"});
    // Categories gather from all these keys in this order, each value split as a list.
    for (const char *key : {"tags", "tag", "course", "cuisine", "category", "categories"})
        for (const QString &value : metadata.value(QLatin1String(key)))
            for (const QString &word : listValue(value))
                recipe.categories.append(plainText(word));
    if (const QString description = first(metadata, {"description", "introduction"}); !description.isEmpty())
        recipe.preparation.append(description);
    // The yield line and the time lines are added only when they come back non-empty.
    if (const QString line = yieldLine(first(metadata, {"servings", "serves", "yield"}), recipe.language);
        !line.isEmpty())
        recipe.preparation.append(line);
    const std::pair<QString, RecipeTime> times[] = {
        {first(metadata, {"prep time", "prep_time", "time.prep"}), RecipeTime::Preparation},
        {first(metadata, {"cook time", "cook_time", "time.cook"}), RecipeTime::Cooking},
        {first(metadata, {"time required", "time", "duration", "total time"}), RecipeTime::Total}};
    for (const auto &[time, kind] : times)
        if (const QString line = timeLine(kind, time, recipe.language); !line.isEmpty())
            recipe.preparation.append(line);
    recipe.detailLines = int(recipe.preparation.size());
    for (const int step : std::as_const(sectionSteps))
        recipe.sectionLines.append(recipe.detailLines + step);
    recipe.preparation += steps;
    recipe.pictureAddress = first(metadata, {"image", "picture"});
    return recipe;
}
