/*
 * Rewrites the oven temperatures of a line into the other scale. One pattern finds degree readings
 * and another finds gas marks; each match becomes a replacement, and the replacements are applied
 * from the end of the line backwards. A reading close to a step of the table takes that step's
 * counterpart, while others are converted by formula and rounded to 5. The same table gives the
 * degrees for each gas mark.
 */
#include "core/food/OvenTemperature.h"

#include <QRegularExpression>
#include <array>
#include <cmath>

namespace {

struct OvenStep {
    double gasMark;
    int celsius;
    int fahrenheit;
};

// The oven settings recipes use in both scales, with the gas mark of each.
constexpr std::array<OvenStep, 12> ovenSteps{{{0.25, 110, 225},
                                              {0.5, 120, 250},
                                              {1, 140, 275},
                                              {2, 150, 300},
                                              {3, 160, 325},
                                              {4, 180, 350},
                                              {5, 190, 375},
                                              {6, 200, 400},
                                              {7, 220, 425},
                                              {8, 230, 450},
                                              {9, 240, 475},
                                              {10, 260, 500}}};

enum class Scale { Celsius, Fahrenheit };

int roundToFive(double degrees)
{
    // Rounds to the nearest multiple of 5: 176.7 / 5 = 35.3, which rounds to 35 and gives 175.
    return int(std::lround(degrees / 5) * 5);
}

int converted(int degrees, Scale from)
{
    for (const OvenStep &step : ovenSteps) {
        const int known = from == Scale::Celsius ? step.celsius : step.fahrenheit;
        // A reading within 3 degrees counts as that step, so 177 °C matches 180 and gives 350 °F.
        // Celsius steps lie at least 10 apart and Fahrenheit steps 25 apart, so no reading is near
        // two steps.
        if (std::abs(degrees - known) <= 3)
            return from == Scale::Celsius ? step.fahrenheit : step.celsius;
    }
    // Off the table, 170 °C gives 338 °F, which is written as 340.
    return from == Scale::Celsius ? roundToFive(degrees * 9.0 / 5 + 32)
                                  : roundToFive((degrees - 32) * 5.0 / 9);
}

QString written(int degrees, Scale scale)
{
    return QStringLiteral("%1 °%2").arg(degrees).arg(QChar(scale == Scale::Celsius ? u'C' : u'F'));
}

const QRegularExpression &degreesPattern()
{
    // "350°F", "180 °C", "350 degrees Fahrenheit", "180 Grad", "200º"; or "350F" with a capital letter.
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\d.,])(\\d{2,3})(?:\\s*(?:°|º|˚|(?i:degrees?|grad)\\b)(?:\\s*((?i:fahrenheit|"
                       "celsius)|[FCfc])\\b)?"
                       "|\\s?([FC])\\b)"));
    return pattern;
}

const QRegularExpression &gasPattern()
{
    // "gas mark 4", "Gas 6", "Gasstufe 3", "Gas-Stufe 2"
    static const QRegularExpression pattern(
        QStringLiteral("\\bgas(?:[\\s-]*(?:mark|stufe))?\\s*(\\d{1,2}|½|1/2|¼|1/4)(?!\\d)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

// The scale a match is written in; without a letter German "Grad" is Celsius, and English degrees
// above what an oven reaches in Celsius are Fahrenheit.
Scale scaleOf(const QRegularExpressionMatch &match, int degrees)
{
    const QString letter = match.captured(2).isEmpty() ? match.captured(3) : match.captured(2);
    if (!letter.isEmpty())
        return letter.front().toUpper() == u'F' ? Scale::Fahrenheit : Scale::Celsius;
    if (match.captured(0).contains(QStringLiteral("grad"), Qt::CaseInsensitive))
        return Scale::Celsius;
    // 260 is the hottest Celsius step, so a bare "350 degrees" reads as Fahrenheit and "200°" as
    // Celsius.
    return degrees > 260 ? Scale::Fahrenheit : Scale::Celsius;
}

double gasMarkValue(const QString &text)
{
    if (text == u"½" || text == u"1/2")
        return 0.5;
    if (text == u"¼" || text == u"1/4")
        return 0.25;
    // Only digits reach this call; a mark such as 11 finds no step later, and its text stays as
    // written.
    return text.toDouble();
}

} // namespace

bool temperatureAt(const QString &line, qsizetype position)
{
    const QRegularExpressionMatch match = degreesPattern().match(line, position);
    // The match must begin at position itself; a temperature found further along the line does not
    // count.
    return match.hasMatch() && match.capturedStart() == position;
}

QString convertTemperatures(const QString &line, MeasureSystem system)
{
    if (system == MeasureSystem::AsWritten)
        return line;
    const Scale target = system == MeasureSystem::Metric ? Scale::Celsius : Scale::Fahrenheit;
    struct Replacement {
        qsizetype start, length;
        QString text;
    };
    std::vector<Replacement> replacements;
    for (auto it = degreesPattern().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const int degrees = match.captured(1).toInt();
        const Scale scale = scaleOf(match, degrees);
        // Any reading already in the target scale leaves the whole line untouched, gas marks
        // included, so "180°C/350°F" never becomes two Celsius readings.
        if (scale == target)
            return line;
        replacements.push_back(
            {match.capturedStart(), match.capturedLength(), written(converted(degrees, scale), target)});
    }
    for (auto it = gasPattern().globalMatch(line); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const double mark = gasMarkValue(match.captured(1));
        // A gas mark adds a replacement only where a step has exactly that mark.
        for (const OvenStep &step : ovenSteps)
            if (step.gasMark == mark)
                replacements.push_back(
                    {match.capturedStart(), match.capturedLength(),
                     written(target == Scale::Celsius ? step.celsius : step.fahrenheit, target)});
    }
    // Replacing from the highest start down keeps every earlier start valid after a later piece
    // changes length.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement &a, const Replacement &b) { return a.start > b.start; });
    QString result = line;
    for (const Replacement &r : replacements)
        result.replace(r.start, r.length, r.text);
    return result;
}
