/*
 * Reads tables of ingredient lines with their expected readings, parses each line with
 * parseIngredientLine, and compares the kind, amount, unit and item name. readTable loads the
 * rows. number and amountMatches compare the parsed quantity with the amount as written in the
 * table. checkTable runs every row, counts the ingredient rows and prints how many of them had
 * both amount and unit right. Each table must hold at least a given number of ingredient rows, so
 * a table that reads short fails as well.
 */
#include "core/kitchen/IngredientLine.h"
#include "tests/core/kitchen/Printing.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// One expected reading per row: "line<TAB>amount<TAB>unit<TAB>item". The amount is empty for none,
// "text" for a line that is no ingredient, "low-high" for a range; numbers are decimals or "n/d".
struct Row {
    QString line;
    QString amount;
    QString unit;
    QString item;
};

// The file is read from the source tree, and its first line is skipped as a header. Empty lines
// are dropped. A row without exactly four fields is reported as a failure and left out, so the
// rows after it are still checked.
std::vector<Row> readTable(const char *name)
{
    QFile file(QStringLiteral(SAFFIN_SOURCE_DIR "/tests/core/kitchen/") + QLatin1StringView(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    std::vector<Row> rows;
    for (const QString &line : lines.mid(1)) {
        const QStringList fields = line.split(u'\t');
        EXPECT_EQ(fields.size(), 4) << line.toStdString();
        if (fields.size() == 4)
            rows.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return rows;
}

// A slash marks a fraction, so "3/4" gives 3 / 4 = 0.75. Any other text is read as a plain decimal
// such as "1.5".
double number(QStringView text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return text.toDouble();
    return text.left(slash).toDouble() / text.mid(slash + 1).toDouble();
}

QString unitOf(const IngredientLine &line)
{
    // A line without a measure compares as an empty unit, which matches an empty unit column.
    return line.measure() ? QString(line.measure()->unit->id) : QString();
}

bool amountMatches(const IngredientLine &line, const QString &expected)
{
    if (expected.isEmpty())
        return !line.quantity;
    if (!line.quantity)
        return false;
    // The search starts at index 1, so a dash in the first position never splits a range, and dash
    // > 0 means a range was written. For "1/2-1", low is 0.5 and high is 1, and the parsed
    // quantity must be ranged.
    const qsizetype dash = expected.indexOf(u'-', 1);
    const double low = number(dash < 0 ? QStringView(expected) : QStringView(expected).left(dash));
    // The ranged flag must agree as well: a parse of 2-3 against an expected "2" fails even though
    // the low ends match within 1e-6.
    if (std::abs(line.quantity->low - low) > 1e-6 || line.quantity->ranged != (dash > 0))
        return false;
    return dash < 0 || std::abs(line.quantity->high - number(QStringView(expected).mid(dash + 1))) < 1e-6;
}

// Every row is checked; the count of rows read right in amount and unit is what the table measures.
void checkTable(const char *name, Language fallback, size_t minimumIngredients)
{
    const std::vector<Row> rows = readTable(name);
    size_t ingredients = 0;
    size_t amountAndUnitRight = 0;
    for (const Row &row : rows) {
        // Every failure inside this iteration carries the row's raw line, which identifies the row
        // in the output.
        SCOPED_TRACE(row.line.toStdString());
        const IngredientLine line = parseIngredientLine(row.line, fallback);
        // Rows marked "text" are checked only for their kind and are not counted as ingredients.
        if (row.amount == u"text") {
            EXPECT_EQ(line.kind, IngredientLine::Kind::Text);
            continue;
        }
        ++ingredients;
        EXPECT_EQ(line.kind, IngredientLine::Kind::Ingredient);
        const bool amountRight = amountMatches(line, row.amount);
        EXPECT_TRUE(amountRight) << "amount " << (line.quantity ? line.quantity->low : -1) << " expected "
                                 << row.amount.toStdString();
        EXPECT_EQ(unitOf(line), row.unit);
        EXPECT_EQ(line.name(), row.item);
        // The bool adds 0 or 1, and a row counts only when its amount and unit are both right; the
        // item name plays no part in the printed score.
        amountAndUnitRight += amountRight && unitOf(line) == row.unit;
    }
    EXPECT_GE(ingredients, minimumIngredients);
    std::cout << name << ": " << amountAndUnitRight << " of " << ingredients
              << " ingredient lines with the right amount and unit\n";
}

TEST(LineTable, EnglishLines)
{
    // English is the fallback language passed to the parser for each line of this table.
    checkTable("lines-english.tsv", Language::English, 400);
}

TEST(LineTable, GermanLines)
{
    checkTable("lines-german.tsv", Language::German, 400);
}

} // namespace
