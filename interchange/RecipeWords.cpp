/*
 * Builds the yield and time lines an import writes, in German or English, from free text or ISO
 * 8601 durations. wordsFor picks a table of format strings by language code, and each line
 * function fills that table's entries.
 */
#include "interchange/RecipeWords.h"

#include "interchange/PlainText.h"

#include <QRegularExpression>

#include <cmath>

namespace {

struct Words {
    const char *serves, *yield, *hours, *minutes;
    // Indexed by RecipeTime, so the order must stay Preparation, Cooking, Total.
    const char *times[3];
};

constexpr Words kEnglish{"Serves %1", "Yield: %1", "%1 h", "%1 min", {"Preparation", "Cooking", "Total"}};
constexpr Words kGerman{
    "Für %1 Personen", "Menge: %1", "%1 Std.", "%1 Min.", {"Zubereitung", "Kochzeit", "Gesamtzeit"}};

const Words &wordsFor(const QString &languageCode)
{
    return isGermanCode(languageCode) ? kGerman : kEnglish;
}

QString durationText(int minutes, const Words &words)
{
    QStringList parts;
    // Hours and minutes are shown only as needed: 90 gives "1 h 30 min", 120 gives "2 h" and 45
    // gives "45 min".
    if (minutes >= 60)
        parts.append(QString::fromUtf8(words.hours).arg(minutes / 60));
    if (minutes % 60 != 0 || minutes < 60)
        parts.append(QString::fromUtf8(words.minutes).arg(minutes % 60));
    return parts.join(QLatin1Char(' '));
}

} // namespace

bool isGermanCode(const QString &languageCode)
{
    static const QRegularExpression german(QStringLiteral("^de(?:[-_].*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return german.match(languageCode.trimmed()).hasMatch();
}

QString yieldLine(const QString &yield, const QString &languageCode)
{
    // "4", "Serves 4", "4 servings" and "für 4 Personen" all count as servings. At most six digits
    // are accepted, so toInt stays in range.
    static const QRegularExpression servings(
        QStringLiteral("^(?:serves|für)?\\s*(\\d{1,6})\\s*(?:servings?|portions?|people|persons?|personen|"
                       "portionen|pers\\.?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = plainText(yield);
    if (text.isEmpty())
        return {};
    const Words &words = wordsFor(languageCode);
    const QRegularExpressionMatch match = servings.match(text);
    if (match.hasMatch())
        return QString::fromUtf8(words.serves).arg(match.captured(1).toInt());
    // Anything else is kept as plain text: "1 loaf" becomes "Yield: 1 loaf".
    return QString::fromUtf8(words.yield).arg(text);
}

std::optional<int> isoDurationMinutes(const QString &text)
{
    static const QRegularExpression iso(
        QStringLiteral("^P(?:(\\d+(?:[.,]\\d+)?)Y)?(?:(\\d+(?:[.,]\\d+)?)M)?(?:(\\d+(?:[.,]\\d+)?)W)?"
                       "(?:(\\d+(?:[.,]\\d+)?)D)?(?:T(?:(\\d+(?:[.,]\\d+)?)H)?(?:(\\d+(?:[.,]\\d+)?)M)?"
                       "(?:(\\d+(?:[.,]\\d+)?)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = iso.match(trimmed);
    // Every part of the pattern is optional, so "P" alone and a "T" with nothing after it would
    // match and are rejected here.
    if (!match.hasMatch() || trimmed.size() < 2 || trimmed.endsWith(QLatin1Char('T'), Qt::CaseInsensitive))
        return std::nullopt;
    // Seconds per unit: years, months, weeks, days, hours, minutes, seconds.
    constexpr double unit[] = {365 * 86400.0, 30 * 86400.0, 7 * 86400.0, 86400.0, 3600.0, 60.0, 1.0};
    double seconds = 0;
    for (int i = 0; i < 7; ++i) {
        // A comma is taken as the decimal mark: "PT1,5H" is 1.5 hours, 5400 seconds, 90 minutes.
        QString number = match.captured(i + 1);
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!number.isEmpty())
            seconds += number.toDouble() * unit[i];
    }
    // Durations over 1e9 seconds are refused, which keeps the minute count well inside int.
    if (seconds > 1e9)
        return std::nullopt;
    // A duration under a minute, such as "PT30S", gives 1 so that it does not read as zero.
    if (seconds > 0 && seconds < 60)
        return 1;
    return int(std::lround(seconds / 60));
}

QString timeLine(RecipeTime kind, const QString &time, const QString &languageCode)
{
    const Words &words = wordsFor(languageCode);
    QString shown;
    if (const std::optional<int> minutes = isoDurationMinutes(time)) {
        // A zero duration such as "PT0M" writes no line at all.
        if (*minutes == 0)
            return {};
        shown = durationText(*minutes, words);
    } else {
        shown = plainText(time);
    }
    if (shown.isEmpty())
        return {};
    return QString::fromUtf8(words.times[int(kind)]) + QLatin1String(": ") + shown;
}
