/*
 * Writes the recipe lines that come before and after the steps (yield, the three times, nutrition
 * per serving, source) in German or English, and reads those lines back in either language. Each
 * language has one Words table of format strings with "%1". Writers choose the table from a
 * language code. Readers try cached labels built from both tables, English first, and undo the
 * same formats. timeOf depends on durationShape matching exactly what durationText writes, and the
 * other readers depend on the ": " and spacing the writers add.
 */
#include "core/kitchen/RecipeWords.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

// One language's wording. The times follow RecipeTime order and the nutrients are indexed like
// kNutrients. Nutrient 0 is empty because calories are written as a bare value with "kcal".
struct Words {
    const char *serves, *yield, *hours, *minutes;
    const char *times[3];
    const char *perServing, *source;
    const char *nutrients[11];
};

// The nutrients in the order a line names them.
constexpr const char *kNutrients[11] = {
    "calories",        "fatContent",          "saturatedFatContent", "unsaturatedFatContent",
    "transFatContent", "carbohydrateContent", "sugarContent",        "fiberContent",
    "proteinContent",  "sodiumContent",       "cholesterolContent"};

constexpr Words kEnglish{"Serves %1",
                         "Yield: %1",
                         "%1 h",
                         "%1 min",
                         {"Preparation", "Cooking", "Total"},
                         "Per serving",
                         "Source",
                         {"", "fat", "saturated fat", "unsaturated fat", "trans fat", "carbohydrates",
                          "sugar", "fibre", "protein", "sodium", "cholesterol"}};
// Must keep the same order of times and nutrients as the English table, since both are indexed by
// RecipeTime and by kNutrients position.
constexpr Words kGerman{"Für %1 Personen",
                        "Menge: %1",
                        "%1 Std.",
                        "%1 Min.",
                        {"Zubereitung", "Kochzeit", "Gesamtzeit"},
                        "Pro Portion",
                        "Quelle",
                        {"", "Fett", "gesättigte Fettsäuren", "ungesättigte Fettsäuren", "Transfette",
                         "Kohlenhydrate", "Zucker", "Ballaststoffe", "Eiweiß", "Natrium", "Cholesterin"}};

// German wording for any code isGermanCode accepts, and English for every other code, an empty one
// included.
const Words &wordsFor(const QString &languageCode)
{
    return isGermanCode(languageCode) ? kGerman : kEnglish;
}

// Hours are written only from 60 minutes on. Minutes are written when a remainder is left or the
// whole is under an hour: 90 gives "1 h 30 min", 120 gives "2 h" and 45 gives "45 min".
QString durationText(int minutes, const Words &words)
{
    QStringList parts;
    if (minutes >= 60)
        parts.append(QString::fromUtf8(words.hours).arg(minutes / 60));
    if (minutes % 60 != 0 || minutes < 60)
        parts.append(QString::fromUtf8(words.minutes).arg(minutes % 60));
    return parts.join(QLatin1Char(' '));
}

// "%1 Std." as a pattern: the number caught, the rest taken literally.
QString numberPattern(const char *shape)
{
    const QString text = QString::fromUtf8(shape);
    // The text after the first "%1" is escaped too, so "%1 Std." becomes the number capture
    // followed by a literal " Std." with its dot.
    return QRegularExpression::escape(text.section(QLatin1String("%1"), 0, 0)) + QLatin1String("(\\d+)") +
           QRegularExpression::escape(text.section(QLatin1String("%1"), 1));
}

// A duration in the words' language, hours and minutes caught; made once, as most recipes give a time.
const QRegularExpression &durationShape(const Words &words)
{
    const auto shape = [](const Words &of) {
        // Both parts are optional, so hours alone or minutes alone match. The empty string matches
        // as well, and timeOf rejects it by checking the captures.
        return QRegularExpression(
            QStringLiteral("^(?:%1)?\\s*(?:%2)?$").arg(numberPattern(of.hours), numberPattern(of.minutes)));
    };
    static const QRegularExpression english = shape(kEnglish), german = shape(kGerman);
    // Chosen by the table's address, so any table other than kGerman gets the English pattern.
    return &words == &kGerman ? german : english;
}

// The labels the readers below look for, made once: a recipe's every line is asked whether it is
// one of these, and the export asks a hundred thousand recipes.
struct ReadLabels {
    // English "Serves %1" gives before "Serves " and an empty after. German gives "Für " and "
    // Personen".
    QString servesBefore, servesAfter, yield;
    QString times[3];
    QString perServing, source;
    QString nutrients[11]; // "fat " ...; calories are told by " kcal"
};

// Each label keeps the ": " or trailing space the writers put after it, so one startsWith test
// checks the separator too. Nutrient 0 stays empty.
ReadLabels readLabelsOf(const Words &words)
{
    ReadLabels labels;
    const QString serves = QString::fromUtf8(words.serves);
    labels.servesBefore = serves.section(QLatin1String("%1"), 0, 0);
    labels.servesAfter = serves.section(QLatin1String("%1"), 1);
    labels.yield = QString::fromUtf8(words.yield).section(QLatin1String("%1"), 0, 0);
    for (int kind = 0; kind < 3; ++kind)
        labels.times[kind] = QString::fromUtf8(words.times[kind]) + QLatin1String(": ");
    labels.perServing = QString::fromUtf8(words.perServing) + QLatin1String(": ");
    labels.source = QString::fromUtf8(words.source) + QLatin1String(": ");
    for (int nutrient = 1; nutrient < 11; ++nutrient)
        labels.nutrients[nutrient] = QString::fromUtf8(words.nutrients[nutrient]) + QLatin1Char(' ');
    return labels;
}

// Both languages' labels with the words they come from, English first.
struct LanguageLabels {
    const Words *words;
    ReadLabels labels;
};

// Built once on first use. The readers loop over it in order, so every line is tried as English
// before German.
const std::array<LanguageLabels, 2> &readLabels()
{
    static const std::array<LanguageLabels, 2> both{LanguageLabels{&kEnglish, readLabelsOf(kEnglish)},
                                                    LanguageLabels{&kGerman, readLabelsOf(kGerman)}};
    return both;
}

} // namespace

// Walks every QLocale language after C and compares its name without regard to case, so "german"
// and "German" give the same code. The first language whose name matches wins.
QString languageCode(const QString &languageName)
{
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language)
        if (QLocale::languageToString(QLocale::Language(language))
                .compare(languageName, Qt::CaseInsensitive) == 0)
            return QLocale::languageToCode(QLocale::Language(language));
    return languageName;
}

bool isGermanCode(const QString &languageCode)
{
    // Matches "de" alone, or "de" followed by "-" or "_" and anything, in any case, after
    // trimming. "deu" or "German" do not match.
    static const QRegularExpression german(QStringLiteral("^de(?:[-_].*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return german.match(languageCode.trimmed()).hasMatch();
}

QString yieldLine(const QString &yield, const QString &languageCode)
{
    // A count of one to six digits, optionally led by "serves" or "für" and followed by a word for
    // servings or people. "4", "Serves 4" and "4 Personen" match; "1 loaf" does not.
    static const QRegularExpression servings(
        QStringLiteral("^(?:serves|für)?\\s*(\\d{1,6})\\s*(?:servings?|portions?|people|persons?|personen|"
                       "portionen|pers\\.?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString text = yield.simplified();
    if (text.isEmpty())
        return {};
    const Words &words = wordsFor(languageCode);
    const QRegularExpressionMatch match = servings.match(text);
    if (match.hasMatch())
        return QString::fromUtf8(words.serves).arg(match.captured(1).toInt());
    return QString::fromUtf8(words.yield).arg(text);
}

std::optional<int> isoDurationMinutes(const QString &text)
{
    // Every part is optional and may carry a decimal written with "." or ",". So a bare "P" and
    // "PT" match the pattern and must be turned away separately.
    static const QRegularExpression iso(
        QStringLiteral("^P(?:(\\d+(?:[.,]\\d+)?)Y)?(?:(\\d+(?:[.,]\\d+)?)M)?(?:(\\d+(?:[.,]\\d+)?)W)?"
                       "(?:(\\d+(?:[.,]\\d+)?)D)?(?:T(?:(\\d+(?:[.,]\\d+)?)H)?(?:(\\d+(?:[.,]\\d+)?)M)?"
                       "(?:(\\d+(?:[.,]\\d+)?)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch match = iso.match(trimmed);
    // A bare "P", or a "T" with nothing after it, holds no part and is no duration.
    if (!match.hasMatch() || trimmed.size() < 2 || trimmed.endsWith(QLatin1Char('T'), Qt::CaseInsensitive))
        return std::nullopt;
    // Seconds per unit: years, months, weeks, days, hours, minutes, seconds.
    constexpr double unit[] = {365 * 86400.0, 30 * 86400.0, 7 * 86400.0, 86400.0, 3600.0, 60.0, 1.0};
    double seconds = 0;
    for (int i = 0; i < 7; ++i) {
        QString number = match.captured(i + 1);
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        if (!number.isEmpty())
            seconds += number.toDouble() * unit[i];
    }
    // More than a billion seconds is refused so that the minutes fit an int.
    if (seconds > 1e9)
        return std::nullopt;
    // A positive duration under a minute counts as one minute: "PT30S" gives 1. "PT90S" rounds 1.5
    // to 2, and "PT1H30M" gives 5400 / 60 = 90.
    if (seconds > 0 && seconds < 60)
        return 1;
    return int(std::lround(seconds / 60));
}

QString timeLine(RecipeTime kind, const QString &time, const QString &languageCode)
{
    const Words &words = wordsFor(languageCode);
    QString shown;
    // An ISO duration is rewritten in the language's words. Anything else, such as "about an
    // hour", is kept as simplified text.
    if (const std::optional<int> minutes = isoDurationMinutes(time)) {
        // A zero duration such as "PT0M" gives no line at all.
        if (*minutes == 0)
            return {};
        shown = durationText(*minutes, words);
    } else {
        shown = time.simplified();
    }
    if (shown.isEmpty())
        return {};
    return QString::fromUtf8(words.times[int(kind)]) + QLatin1String(": ") + shown;
}

namespace {

// "12", "12g", "12.0 grams", "12,5 g" -> "12 g", "12,5 g"; kcal for calories; mg for sodium and
// cholesterol when no unit is given. Text that holds no number stays as it is.
QString nutrientValue(int nutrient, const QString &value)
{
    // A number, optional spaces, letters only and one optional dot. "12 g per serving" does not
    // match and comes back only simplified.
    static const QRegularExpression numberAndUnit(
        QStringLiteral("^(\\d+(?:[.,]\\d+)?)\\s*([A-Za-zµ]*)\\.?$"));
    const QString text = value.simplified();
    const QRegularExpressionMatch match = numberAndUnit.match(text);
    if (!match.hasMatch())
        return text;
    QString number = match.captured(1);
    // Trailing zeros are cut only after a decimal separator, which is kept as written: "12.0"
    // gives "12" and "12,50" gives "12,5", while "120" stays.
    if (number.contains(QLatin1Char('.')) || number.contains(QLatin1Char(','))) {
        while (number.endsWith(QLatin1Char('0')))
            number.chop(1);
        if (number.endsWith(QLatin1Char('.')) || number.endsWith(QLatin1Char(',')))
            number.chop(1);
    }
    QString unit = match.captured(2).toLower();
    // For calories, no unit, a unit starting with "cal", or "kcal" becomes "kcal". Another unit
    // such as "kJ" is kept, lowercased.
    if (nutrient == 0) {
        if (unit.isEmpty() || unit.startsWith(QLatin1String("cal")) || unit == QLatin1String("kcal"))
            unit = QStringLiteral("kcal");
    } else if (unit.isEmpty()) {
        // Indexes 9 and 10 are sodium and cholesterol, which default to milligrams; every other
        // nutrient defaults to grams.
        unit = nutrient >= 9 ? QStringLiteral("mg") : QStringLiteral("g");
    } else if (unit.startsWith(QLatin1String("gram"))) {
        unit = QStringLiteral("g");
    } else if (unit.startsWith(QLatin1String("milligram"))) {
        unit = QStringLiteral("mg");
    }
    return number + QLatin1Char(' ') + unit;
}

} // namespace

QString nutritionLine(const QList<NutritionFact> &facts, const QString &languageCode)
{
    const Words &words = wordsFor(languageCode);
    QStringList parts;
    // The outer loop follows kNutrients order, so the output order does not depend on the facts'
    // order. For each nutrient only the first fact with that name and a non-blank value is used.
    // {("fatContent", "12g"), ("calories", "143")} gives "Per serving: 143 kcal, fat 12 g".
    for (int nutrient = 0; nutrient < 11; ++nutrient)
        for (const auto &[name, value] : facts)
            if (name == QLatin1String(kNutrients[nutrient]) && !value.simplified().isEmpty()) {
                const QString shown = nutrientValue(nutrient, value);
                parts.append(nutrient == 0
                                 ? shown
                                 : QString::fromUtf8(words.nutrients[nutrient]) + QLatin1Char(' ') + shown);
                break;
            }
    if (parts.isEmpty())
        return {};
    return QString::fromUtf8(words.perServing) + QLatin1String(": ") + parts.join(QLatin1String(", "));
}

QString sourceLine(const QString &address, const QString &languageCode)
{
    if (address.trimmed().isEmpty())
        return {};
    return QString::fromUtf8(wordsFor(languageCode).source) + QLatin1String(": ") + address.trimmed();
}

std::optional<QString> servingsOf(const QString &line)
{
    // English is tried fully, servings then yield, before German.
    for (const auto &[words, labels] : readLabels()) {
        const QString &before = labels.servesBefore, &after = labels.servesAfter;
        // The size test requires something between the label parts, so "Serves " alone is not read
        // as servings.
        if (line.startsWith(before) && line.endsWith(after) && line.size() > before.size() + after.size()) {
            const QString number = line.mid(before.size(), line.size() - before.size() - after.size());
            // Only a number that prints back identically counts. "4" and "0" pass, while "04",
            // "4.5" and words fail; words give toInt 0, which prints as "0".
            if (QString::number(number.toInt()) == number)
                return number;
        }
        // Any text after "Yield: " is returned as it stands.
        if (line.startsWith(labels.yield) && line.size() > labels.yield.size())
            return line.mid(labels.yield.size());
    }
    return std::nullopt;
}

std::optional<std::pair<RecipeTime, int>> timeOf(const QString &line)
{
    // The first time label the line starts with decides. If the rest is no duration in that
    // label's language, for example plain text kept by timeLine, nullopt comes back without trying
    // other labels.
    for (const auto &[words, labels] : readLabels())
        for (int kind = 0; kind < 3; ++kind) {
            const QString &label = labels.times[kind];
            if (!line.startsWith(label))
                continue;
            const QRegularExpressionMatch match =
                durationShape(*words).match(QStringView(line).mid(label.size()));
            if (!match.hasMatch() || (match.captured(1).isEmpty() && match.captured(2).isEmpty()))
                return std::nullopt;
            // "Zubereitung: 1 Std. 30 Min." captures 1 and 30 and gives (Preparation, 90). "Total:
            // 2 h" gives (Total, 120).
            return std::pair{RecipeTime(kind), match.captured(1).toInt() * 60 + match.captured(2).toInt()};
        }
    return std::nullopt;
}

QList<NutritionFact> nutritionOf(const QString &line)
{
    QList<NutritionFact> facts;
    for (const auto &[words, labels] : readLabels()) {
        // Only the first language whose per-serving label starts the line is read, and its result
        // is returned even when no part was recognised.
        if (!line.startsWith(labels.perServing))
            continue;
        for (const QString &part : line.mid(labels.perServing.size()).split(QLatin1String(", "))) {
            // Each part is checked against the labels from cholesterol down, with calories last,
            // known by the " kcal" ending. The value keeps its unit ("12 g"), a calories part is
            // kept whole ("143 kcal"), and parts matching no label are dropped.
            for (int nutrient = 10; nutrient >= 0; --nutrient) {
                const QString &name = labels.nutrients[nutrient];
                if (nutrient == 0 ? part.endsWith(QLatin1String(" kcal")) : part.startsWith(name)) {
                    facts.append(
                        {QLatin1String(kNutrients[nutrient]), nutrient == 0 ? part : part.mid(name.size())});
                    break;
                }
            }
        }
        return facts;
    }
    return facts;
}

QString sourceOf(const QString &line)
{
    for (const auto &[words, labels] : readLabels()) {
        // A remainder holding a space is not taken as a source, so only an address without spaces
        // is read back.
        if (line.startsWith(labels.source) && line.indexOf(QLatin1Char(' '), labels.source.size()) < 0)
            return line.mid(labels.source.size());
    }
    return {};
}

QString isoDuration(int minutes)
{
    // Splits hours and minutes like durationText: 120 gives "PT2H" and 45 gives "PT45M". 0 gives
    // "PT0M", so the result is never a bare "PT".
    QString text = QStringLiteral("PT");
    if (minutes >= 60)
        text += QString::number(minutes / 60) + QLatin1Char('H');
    if (minutes % 60 != 0 || minutes == 0)
        text += QString::number(minutes % 60) + QLatin1Char('M');
    return text;
}
