#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/RecipeParts.h"
#include "core/kitchen/RecipeWords.h"

#include <QRegularExpression>

#include <algorithm>

// What a single line of a recipe's texts is, in English and German: the words people, pages and
// other programs label a recipe's parts with.

namespace {

QRegularExpression caseless(const char *pattern)
{
    return QRegularExpression(QString::fromUtf8(pattern), QRegularExpression::CaseInsensitiveOption |
                                                              QRegularExpression::UseUnicodePropertiesOption);
}

// Every typed time and typed nutrition names a number; most lines of steps do not, and the patterns
// below cost more than this look.
bool hasDigit(const QString &line)
{
    return std::any_of(line.cbegin(), line.cend(), [](QChar c) { return c.isDigit(); });
}

// "Prep time: 10 minutes", "Zubereitungszeit: ca. 20 Min.", "Ready in 1 hour".
bool isTypedTime(const QString &line)
{
    static const QRegularExpression time = caseless(
        "^(?:(?:prep(?:aration)?|cook(?:ing)?|bak(?:e|ing)|total|active|hands[- "
        "]on|rest(?:ing)?|chill(?:ing)?|"
        "marinat(?:e|ing)|zubereitung|vorbereitung)(?: time)?\\s*:|(?:\\w*zeit|\\w+ time|ready in)\\s*:?)"
        "\\s*(?:ca\\.?\\s*|about\\s*|etwa\\s*)?\\d[\\d.,/½¼¾–-]*\\s*"
        "(?:min|minutes?|minuten|mins?\\.?|h|hrs?|hours?|std\\.?|stunden?)\\b.{0,30}$");
    return line.size() <= 80 && hasDigit(line) && time.match(line).hasMatch();
}

// "Calories: 350", "Nährwerte pro Portion: 350 kcal", "Per serving: 419 kcal, …".
bool isTypedNutrition(const QString &line)
{
    static const QRegularExpression label =
        caseless("^(?:per serving|pro portion|nutrition(?: facts| per serving)?|nährwerte(?: pro portion)?|"
                 "calories|kalorien|energie|energy)\\s*:.*\\d");
    static const QRegularExpression kcal = caseless("^\\d[\\d.,]*\\s*(?:kcal|kalorien|calories)\\b.{0,60}$");
    return !nutritionOf(line).isEmpty() ||
           (hasDigit(line) && (label.match(line).hasMatch() || kcal.match(line).hasMatch()));
}

// A servings line is short: "Serves 4", "Für 4 Personen", "Makes 12 cookies", "Yield: 1 loaf".
bool isServings(const QString &line)
{
    if (servingsOf(line))
        return true;
    if (line.size() > 40 || line.endsWith(QLatin1Char('.')))
        return false;
    return parseIngredientLine(line, Language::English).kind == IngredientLine::Kind::Servings;
}

} // namespace

bool isSectionHeading(const QString &line)
{
    static const QRegularExpression heading(QStringLiteral("^[^\\d¼½¾⅓⅔⅛(].{0,58}[^:]:$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return heading.match(line).hasMatch() && line.count(QLatin1Char(' ')) < 8 && !isFactLine(line) &&
           !isNotesHeading(line) && !isStepsHeading(line) && !isNoteLine(line);
}

bool isFactLine(const QString &line)
{
    return isServings(line) || timeOf(line) || isTypedTime(line) || isTypedNutrition(line);
}

bool isNotesHeading(const QString &line)
{
    static const QRegularExpression notes = caseless(
        "^(?:(?:recipe |cook'?s |chef'?s )?notes?|tips?(?: (?:and|&) tricks)?|hinweise?|tipps?|anmerkungen?|"
        "notizen|rezepthinweise?)\\s*:?$");
    return notes.match(line).hasMatch();
}

bool isNoteLine(const QString &line)
{
    static const QRegularExpression note =
        caseless("^(?:notes?|tip|tipp|hinweis|anmerkung|hint)\\s*:\\s*\\S");
    return note.match(line).hasMatch();
}

bool isIngredientNote(const QString &line)
{
    return (line.startsWith(QLatin1Char('(')) && line.endsWith(QLatin1Char(')'))) || isNoteLine(line);
}

QString sourceAddressOf(const QString &line)
{
    if (const QString address = sourceOf(line); !address.isEmpty())
        return address;
    static const QRegularExpression source =
        caseless("^(?:source|quelle|recipe from|rezept von|from|von|original)\\s*:\\s*(https?://\\S+)$");
    return source.match(line).captured(1);
}

bool isStepsHeading(const QString &line)
{
    static const QRegularExpression steps =
        caseless("^(?:preparation|method|directions|instructions|steps|how to make it|zubereitung|anleitung|"
                 "so geht'?s|arbeitsschritte|zubereitungsschritte)\\s*:?$");
    return steps.match(line).hasMatch();
}
