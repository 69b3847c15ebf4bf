/*
 * Tests the planner's month calendar: grid layout, day-number dates, item records and hit testing.
 * CalendarGrid puts each day in a week row and weekday column, Monday first, and derives frame,
 * gradient, label and item-box rectangles from the control size. CalendarItems reads lines in
 * records of three (day number, text, spare line) and lists the records of a day or a span.
 * hitTest uses both to tell the day or item under a point, with later-painted cells covering
 * earlier item boxes, and gradientLines spreads colour stops over a height.
 */
#include "core/planner/CalendarGeometry.h"

#include <gtest/gtest.h>

namespace {

// Every grid in these tests lays out a control of 875×397 pixels.
const QSize kSize(875, 397);

// A missing date records a failure and returns a default cell, so the test goes on.
CalendarCell cellAt(const CalendarGrid &grid, QDate date)
{
    for (const CalendarCell &cell : grid.cells())
        if (cell.date == date)
            return cell;
    ADD_FAILURE() << "no cell for " << date.toString().toStdString();
    return {};
}

} // namespace

TEST(CalendarGrid, RowsAndCellsOfAMonth)
{
    // February 2021 starts on a Monday and has 28 days, filling exactly four rows; March 2024
    // starts on a Friday, so three days in row 0 and 28 more make five.
    EXPECT_EQ(CalendarGrid::rowsOf(QDate(2021, 2, 14)), 4); // Monday start, 28 days
    EXPECT_EQ(CalendarGrid::rowsOf(QDate(2024, 3, 5)), 5);

    // Any date of the month selects it; 1 October is a Sunday in column 6, and 30 more days need
    // rows 1 to 5, ending on Tuesday the 31st in column 1.
    const CalendarGrid october(QDate(2023, 10, 20), kSize); // Sunday start, 31 days
    ASSERT_EQ(october.rows(), 6);
    ASSERT_EQ(october.cells().size(), 31);
    EXPECT_EQ(october.cells()[0].row, 0);
    EXPECT_EQ(october.cells()[0].column, 6);
    EXPECT_EQ(october.cells()[0].date, QDate(2023, 10, 1));
    EXPECT_EQ(october.cells()[1].row, 1);
    EXPECT_EQ(october.cells()[1].column, 0);
    EXPECT_EQ(october.cells().last().row, 5);
    EXPECT_EQ(october.cells().last().column, 1);

    const CalendarGrid february(QDate(2021, 2, 1), kSize);
    EXPECT_EQ(february.cells()[0].column, 0);
    EXPECT_EQ(february.cells().last().row, 3);
    EXPECT_EQ(february.cells().last().column, 6);
}

TEST(CalendarGrid, RectanglesAt875By397WithSixRows)
{
    const CalendarGrid grid(QDate(2023, 10, 1), kSize);
    // At six rows cells step 124 across and 65 down from a 3-pixel margin; each frame spans
    // 122×63, leaving a 2-pixel gap to the next.
    EXPECT_EQ(grid.cellWidth(), 124);
    EXPECT_EQ(grid.rowHeight(), 65);
    const CalendarCell topLeft{0, 0, {}}, secondRow{1, 1, {}};
    EXPECT_EQ(grid.frame(topLeft), (CellEdges{3, 3, 125, 66}));
    EXPECT_EQ(grid.frame(secondRow), (CellEdges{127, 68, 249, 131}));
    // The gradient lies one pixel inside the frame.
    EXPECT_EQ(grid.gradient(secondRow), (CellEdges{128, 69, 248, 130}));
    EXPECT_EQ(grid.label(secondRow), (CellEdges{131, 72, 248, 137}));

    // With the 11-pixel font an item line is 15 pixels; the first box starts 22 below the row line.
    const int lineHeight = 11 + 4;
    EXPECT_EQ(grid.itemBox(secondRow, lineHeight, 1), (CellEdges{131, 65 + 22, 247, 65 + 37}));
    // Item boxes stack one line height apart.
    EXPECT_EQ(grid.itemBox(secondRow, lineHeight, 2).top - grid.itemBox(secondRow, lineHeight, 1).top, 15);
    // The text lies inside its box, 2 pixels in from the left and 1 from the right, top and
    // bottom.
    EXPECT_EQ(grid.itemText(secondRow, lineHeight, 1), (CellEdges{133, 65 + 23, 246, 65 + 36}));
}

TEST(CalendarGrid, InvalidMonthHasNoCells)
{
    // An invalid date gives no rows and no cells.
    const CalendarGrid grid(QDate(), kSize);
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_TRUE(grid.cells().isEmpty());
}

TEST(CalendarDates, DayLabelsInTheThreeStyles)
{
    const QDate date(2024, 3, 5);
    EXPECT_EQ(FormatDayLabel(1, date), QStringLiteral("05.03.2024"));
    EXPECT_EQ(FormatDayLabel(2, date), QStringLiteral("2024.03.05"));
    EXPECT_EQ(FormatDayLabel(0, date), QStringLiteral("03.05.2024"));
    // Style 7 is none of the three and gives the month-first form, as style 0 does.
    EXPECT_EQ(FormatDayLabel(7, QDate(2023, 12, 24)), QStringLiteral("12.24.2023"));
}

TEST(CalendarDates, DateLinesTakeTheirWholeDay)
{
    // Only the whole day counts, with a decimal point or comma and surrounding blanks allowed;
    // trailing text, nan and a value too large for a day number give nothing.
    const struct {
        const char *line;
        std::optional<qint64> day;
    } cases[] = {
        {"45356", 45356},
        {"45356.75", 45356},
        {"45356,75", 45356},
        {" 45356 ", 45356},
        {"0", 0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12x", std::nullopt},
        {"nan", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseDayNumber(c.line), c.day) << c.line;
    EXPECT_EQ(dateFromDayNumber(45356), QDate(2024, 3, 5));
    EXPECT_EQ(dayNumberOf(QDate(2024, 3, 5)), 45356);
    // Day 0 is 30 December 1899, so 45356 days later is 5 March 2024.
    EXPECT_EQ(dateFromDayNumber(0), QDate(1899, 12, 30));
}

TEST(CalendarItems, RecordsAreReadInThrees)
{
    const QDate fifth(2024, 3, 5), sixth(2024, 3, 6);
    // The last record lacks its spare line: it still counts.
    EXPECT_EQ(CalendarItems({"45356", "A", "", "45356.75", "B"}).itemsOn(fifth), (QList<int>{0, 3}));
    // A last date line without its text line is no record.
    EXPECT_TRUE(CalendarItems({"45356", "A", "", "45357"}).itemsOn(sixth).isEmpty());
    // A date line that is no number shows nowhere, and the list keeps it.
    const CalendarItems withText({"abc", "X", "", "45356", "B", ""});
    // Records stay three lines apart from the start, so the record at 3 is found after the
    // unreadable one at 0.
    EXPECT_EQ(withText.itemsOn(fifth), QList<int>{3});
    EXPECT_EQ(withText.lines().size(), 6);
    EXPECT_TRUE(CalendarItems().itemsOn(fifth).isEmpty());
}

TEST(CalendarItems, ItemsBetweenTwoDaysComeByDayThenInListOrder)
{
    // 45356 is 5 March 2024; "45355,5" is the 4th written with a decimal comma.
    const CalendarItems items({"45358", "C", "", "abc", "X", "", "45356", "A", "", "45355,5", "M", "",
                               "45358.9", "D", "", "45363", "S", ""});
    const struct {
        QDate first, last;
        QList<int> expected;
    } cases[] = {
        {QDate(2024, 3, 4), QDate(2024, 3, 10), {9, 6, 0, 12}},
        {QDate(2024, 3, 7), QDate(2024, 3, 7), {0, 12}},
        {QDate(2024, 3, 5), QDate(2024, 3, 12), {6, 0, 12, 15}},
        {QDate(2024, 3, 8), QDate(2024, 3, 11), {}},
        {QDate(2024, 3, 7), QDate(2024, 3, 4), {}}, // the last day before the first
    };
    for (const auto &c : cases)
        EXPECT_EQ(items.itemsBetween(c.first, c.last), c.expected)
            << c.first.toString(Qt::ISODate).toStdString();
}

TEST(CalendarHitTest, DaysItemsAndGaps)
{
    // Five rows make each row 79 high instead of 65.
    const CalendarGrid grid(QDate(2024, 3, 1), kSize); // 5 rows: rh 79
    const CalendarItems items({"45356", "A", "", "45356", "B", "", "45358", "C", ""});
    const CalendarCell fifth = cellAt(grid, QDate(2024, 3, 5));
    const int lh = 15;

    const CellEdges frame = grid.frame(fifth);
    CalendarHit hit = hitTest(grid, items, lh, QPoint(frame.left + 1, frame.top + 1));
    EXPECT_EQ(hit.kind, CalendarHit::Day);
    EXPECT_EQ(hit.date, QDate(2024, 3, 5));
    // A day hit carries index -1, as no item is involved.
    EXPECT_EQ(hit.index, -1);

    const CellEdges second = grid.itemBox(fifth, lh, 2);
    hit = hitTest(grid, items, lh, QPoint(second.left, second.top));
    EXPECT_EQ(hit.kind, CalendarHit::Item);
    EXPECT_EQ(hit.index, 3);
    hit = hitTest(grid, items, lh, QPoint(second.right - 1, second.bottom - 1));
    EXPECT_EQ(hit.index, 3);
    // Right and bottom edges are outside the box; below the last box only the day is hit.
    EXPECT_EQ(hitTest(grid, items, lh, QPoint(second.right, second.top)).kind, CalendarHit::Day);
    EXPECT_EQ(hitTest(grid, items, lh, QPoint(second.left, second.bottom)).kind, CalendarHit::Day);

    // The 2-pixel gap between two cells hits nothing.
    EXPECT_EQ(hitTest(grid, items, lh, QPoint(frame.right, frame.top + 5)).kind, CalendarHit::None);
    // The margin left of and above the first cell hits nothing either.
    EXPECT_EQ(hitTest(grid, items, lh, QPoint(1, 1)).kind, CalendarHit::None);
}

TEST(CalendarHitTest, TheCellPaintedLastWins)
{
    const CalendarGrid grid(QDate(2024, 3, 1), kSize);
    QList<QByteArray> lines;
    // Eight records all on 5 March, at line indices 0, 3, …, 21.
    for (int i = 0; i < 8; ++i)
        lines << "45356"
              << "dish"
              << "";
    const CalendarItems items(lines);
    const CalendarCell fifth = cellAt(grid, QDate(2024, 3, 5));
    const CalendarCell twelfth = cellAt(grid, QDate(2024, 3, 12));
    const int lh = 15;
    // Boxes 4 and 5 run on below their cell (rows are 79 high): in the gap the item is hit ...
    const CellEdges below = grid.frame(twelfth);
    const CellEdges fourth = grid.itemBox(fifth, lh, 4), fifthBox = grid.itemBox(fifth, lh, 5);
    // These two checks secure the premise: the fourth box ends just past the next row's top and
    // the fifth starts inside that row.
    ASSERT_TRUE(fourth.contains(QPoint(fourth.left + 2, below.top - 1)));
    ASSERT_TRUE(fifthBox.contains(QPoint(fifthBox.left + 2, below.top + 1)));
    CalendarHit hit = hitTest(grid, items, lh, QPoint(fourth.left + 2, below.top - 1));
    EXPECT_EQ(hit.kind, CalendarHit::Item);
    EXPECT_EQ(hit.index, 9);
    // ... but inside the next row's cell, painted later, that cell covers it.
    hit = hitTest(grid, items, lh, QPoint(fifthBox.left + 2, below.top + 1));
    EXPECT_EQ(hit.kind, CalendarHit::Day);
    EXPECT_EQ(hit.date, QDate(2024, 3, 12));
}

TEST(CalendarGradient, LinesThroughTheColours)
{
    const GradientColour black{0, 0, 0}, white{255, 255, 255}, red{255, 0, 0};
    const QList<GradientLine> two = gradientLines(10, {black, white});
    ASSERT_EQ(two.size(), 10);
    EXPECT_EQ(two.first().pos, 0);
    EXPECT_EQ(two.first().colour, black);
    EXPECT_EQ(two.last().pos, 9);
    EXPECT_EQ(two.last().colour, white);
    // The middle of three lines is halfway between the stops, {15, 30, 45}.
    EXPECT_EQ(gradientLines(3, {{0, 0, 0}, {30, 60, 90}})[1].colour, (GradientColour{15, 30, 45}));

    // seg = 7 / 2 = 3.5 goes to 4, 5 / 2 = 2.5 goes to 2: halves round to the even neighbour.
    const QList<GradientLine> seven = gradientLines(7, {black, white, red});
    // The first segment has positions 0 to 4 and the second 4 to 6, so the shared stop appears
    // twice at position 4, giving 5 + 3 lines.
    ASSERT_EQ(seven.size(), 5 + 3);
    EXPECT_EQ(seven[4].pos, 4);
    EXPECT_EQ(seven[4].colour, white);
    EXPECT_EQ(seven[5].pos, 4);
    EXPECT_EQ(seven[5].colour, white);
    EXPECT_EQ(seven.last().pos, 6);
    EXPECT_EQ(seven.last().colour, red);
    const QList<GradientLine> five = gradientLines(5, {black, white, red});
    // 5 / 2 = 2.5 rounds to 2, so the segments are 0–2 and 2–4, again repeating the middle stop.
    ASSERT_EQ(five.size(), 3 + 3);
    EXPECT_EQ(five[3].pos, 2);
    EXPECT_EQ(five.last().pos, 4);

    // A height of 0 gives no lines, even with enough colours.
    EXPECT_TRUE(gradientLines(0, {black, white}).isEmpty());
}

TEST(CalendarGradient, FewerThanTwoColoursIsAMathsError)
{
    for (const QList<GradientColour> &colours : {QList<GradientColour>{}, QList<GradientColour>{{1, 2, 3}}}) {
        try {
            gradientLines(10, colours);
            ADD_FAILURE() << "no error";
        } catch (const MathError &error) {
            // The German message says at least two colours must be given.
            EXPECT_EQ(error.text(), QStringLiteral("Es müssen mindestens zwei Farben angegeben werden."));
        }
    }
}

TEST(CalendarGrid, BoxesCoveredByALaterCellOrBelowTheControlAreHidden)
{
    const CalendarGrid grid(QDate(2024, 3, 1), kSize); // rows 79 high
    const int lh = 15;
    const CalendarCell fifth = cellAt(grid, QDate(2024, 3, 5));
    // Box 1 lies inside its own cell, and box 4 only reaches into the gap below it.
    EXPECT_FALSE(grid.hidesItemBox(fifth, grid.itemBox(fifth, lh, 1)));
    EXPECT_FALSE(grid.hidesItemBox(fifth, grid.itemBox(fifth, lh, 4))); // reaches into the gap
    // From box 5 on, boxes lie inside 12 March, which is painted later and covers them, up to box
    // 9.
    EXPECT_TRUE(grid.hidesItemBox(fifth, grid.itemBox(fifth, lh, 5)));  // inside 12 March
    EXPECT_TRUE(grid.hidesItemBox(fifth, grid.itemBox(fifth, lh, 9)));
    // Box 10 lies over the gap below the 12 March row and is shown.
    EXPECT_FALSE(grid.hidesItemBox(fifth, grid.itemBox(fifth, lh, 10))); // over the next gap
    // Below 24 April there is no cell: its boxes stay visible down to the control's edge.
    const CalendarGrid april(QDate(2024, 4, 1), kSize);
    // April 2024 starts on a Monday and ends on Tuesday the 30th, so no cell lies below Wednesday
    // the 24th.
    const CalendarCell late = cellAt(april, QDate(2024, 4, 24));
    EXPECT_FALSE(april.hidesItemBox(late, april.itemBox(late, lh, 6)));
    EXPECT_FALSE(april.hidesItemBox(late, april.itemBox(late, lh, 10)));
    // Box 11 reaches past the control's bottom edge and is hidden.
    EXPECT_TRUE(april.hidesItemBox(late, april.itemBox(late, lh, 11))); // below the control
}
