/*
 * Rewrites a leading decimal amount, or a range of two, in an ingredient line. Trailing zeros are
 * dropped. A remaining fraction takes a comma when the first two letters of the language code name
 * a comma language. The rest of the line follows unchanged; a line without such an amount comes
 * back as it was.
 */
#include "core/import/IngredientNumbers.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Languages whose decimal mark is a comma.
bool usesDecimalComma(const QString &languageCode)
{
    static const QStringList codes = {
        QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("it"), QStringLiteral("es"),
        QStringLiteral("nl"), QStringLiteral("pt"), QStringLiteral("hu"), QStringLiteral("sk"),
        QStringLiteral("cs"), QStringLiteral("pl"), QStringLiteral("no"), QStringLiteral("nb"),
        QStringLiteral("nn"), QStringLiteral("da"), QStringLiteral("sv"), QStringLiteral("fi"),
        QStringLiteral("ru"), QStringLiteral("tr"), QStringLiteral("el"), QStringLiteral("ro"),
        QStringLiteral("hr"), QStringLiteral("sl"), QStringLiteral("sr"), QStringLiteral("bg"),
        QStringLiteral("uk"), QStringLiteral("ca"), QStringLiteral("id"), QStringLiteral("vi")};
    // " DE-at " and "de" both reduce to "de".
    return codes.contains(languageCode.trimmed().left(2).toLower());
}

QString tidyNumber(const QString &whole, const QString &fraction, bool comma)
{
    QString kept = fraction;
    // "500" with "0" gives "500"; "0" with "50" gives "0.5", or "0,5" in a comma language.
    while (kept.endsWith(QLatin1Char('0')))
        kept.chop(1);
    if (kept.isEmpty())
        return whole;
    return whole + (comma ? QLatin1Char(',') : QLatin1Char('.')) + kept;
}

} // namespace

QString tidyAmount(const QString &line, const QString &languageCode)
{
    // One or two decimals, or a leading zero: never a thousands group ("1.000").
    static const QRegularExpression amount(QStringLiteral(
        "^(\\s*)(\\d+)\\.(\\d{1,2}|\\d{4,})(?!\\d)(?:(\\s*[-–]\\s*)(\\d+)\\.(\\d{1,2}|\\d{4,})(?!\\d))?"));
    // Catches zero amounts with three decimals such as "0.125", which the first pattern refuses.
    // The three empty groups keep the captures at 4 to 6 empty.
    static const QRegularExpression zeroAmount(QStringLiteral("^(\\s*)(0)\\.(\\d+)(?!\\d)()()()"));
    QRegularExpressionMatch match = amount.match(line);
    if (!match.hasMatch())
        match = zeroAmount.match(line);
    if (!match.hasMatch())
        return line;
    const bool comma = usesDecimalComma(languageCode);
    QString tidy = match.captured(1) + tidyNumber(match.captured(2), match.captured(3), comma);
    // With a range, the separator keeps its spacing as written: "1.0 - 2.0 Zehen" in German gives
    // "1 - 2 Zehen".
    if (!match.captured(5).isEmpty())
        tidy += match.captured(4) + tidyNumber(match.captured(5), match.captured(6), comma);
    return tidy + line.mid(match.capturedEnd());
}
