/*
 * Rewrites ingredient text line by line for a scale factor, keeping each line break as found, and
 * parses and formats the factors and servings counts offered to the user. Parsing and scaling a
 * single line is left to parseIngredientLine and scaledLine; the functions here choose which lines
 * are touched.
 */
#include "core/kitchen/Scaling.h"

#include "core/common/TextLines.h"
#include "core/kitchen/IngredientLine.h"
#include "core/kitchen/RecipeParts.h"

#include <algorithm>
#include <cmath>

namespace {

template <typename Rewrite> QString rewriteLines(const QString &text, Rewrite rewrite)
{
    QString result;
    // Leaves room for an eighth more, as scaled numbers can be longer than the ones they replace.
    result.reserve(text.size() + text.size() / 8);
    forEachLine(text, [&](QStringView line, QStringView lineBreak) {
        result += rewrite(line.toString());
        result += lineBreak;
    });
    return result;
}

} // namespace

QString scaleIngredients(const QString &text, double factor, Language fallback)
{
    // An exact factor of 1 returns the input unchanged, without parsing it.
    if (factor == 1)
        return text;
    // A note on the amounts says what they were written for; it is never scaled.
    return rewriteLines(text, [&](const QString &line) {
        return isIngredientNote(line.trimmed()) ? line
                                                : scaledLine(parseIngredientLine(line, fallback), factor);
    });
}

QString scaleServings(const QString &text, double factor, Language fallback)
{
    if (factor == 1)
        return text;
    return rewriteLines(text, [&](const QString &line) {
        const IngredientLine parsed = parseIngredientLine(line, fallback);
        return parsed.kind == IngredientLine::Kind::Servings ? scaledLine(parsed, factor) : line;
    });
}

std::optional<Quantity> findServings(const QString &text, Language fallback)
{
    std::optional<Quantity> found;
    forEachLine(text, [&](QStringView line, QStringView) {
        // Only the first servings line counts; once one is found, later lines are not parsed.
        if (found)
            return;
        const IngredientLine parsed = parseIngredientLine(line.toString(), fallback);
        if (parsed.kind == IngredientLine::Kind::Servings)
            found = parsed.quantity;
    });
    return found;
}

QList<double> offeredServings(double own)
{
    QList<double> counts = {1, 2, 3, 4, 5, 6, 8, 10, 12};
    // Exact comparison. An own count not in the row is inserted in order: 7 goes between 6 and 8,
    // and 0.5 goes first.
    if (!counts.contains(own))
        counts.insert(std::upper_bound(counts.begin(), counts.end(), own), own);
    return counts;
}

std::optional<double> parseFactor(QStringView text)
{
    text = text.trimmed();
    const auto match = readQuantity(text, 0);
    // The whole trimmed text must be one positive quantity that is not a range. "1-2", "0" or "2
    // x" give nothing.
    if (!match || match->quantity.ranged || match->end != text.size() || match->quantity.low <= 0)
        return std::nullopt;
    return match->quantity.low;
}

QString formatFactor(double factor, Language language)
{
    const QString fraction = formatFraction(factor);
    const auto back = parseFactor(fraction);
    // The fraction is used only when it reads back within 0.001 of the factor; otherwise the
    // language's decimal form is used.
    return back && std::abs(*back - factor) < 1e-3 ? fraction : formatDecimal(factor, language);
}
