/*
 * Checks the planner's month calendar widget in three ways: by painting it into an image and
 * reading pixels, by hit tests, and by simulated mouse clicks. The fixture fixes the clock on 5
 * March 2024 at noon and shows March. It also gives the widget the size, font and colours that the
 * checks compare against. The cell and insideBox helpers turn a date into grid coordinates, so
 * pixel positions follow the widget's own layout rather than fixed numbers. Items are passed as
 * groups of three lines: a day number, a text and an empty line. The day number 45356 is 5 March.
 */
#include "ui/planner/MonthCalendar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The calendar as the main window sets it up, at the size it has on the "Kalender" tab.
class MonthCalendarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPixelSize(11);
        calendar.setFont(font);
        // A fixed clock makes 5 March today in every test, so the today frame colour and the hit
        // results do not depend on the machine's date.
        calendar.setNow([] { return QDateTime(QDate(2024, 3, 5), QTime(12, 0)); });
        calendar.setMonth(QDateTime(QDate(2024, 3, 20), QTime(8, 30)));
        calendar.resize(875, 397);
        calendar.setItemColor(QColor(255, 251, 240));
        // The box frame check further down compares against (96, 96, 96), which is the colour this
        // packed value gives.
        calendar.setItemMarginColor(MonthCalendar::colourFromPacked(6316128));
        calendar.setTodayMarginColor(QColor(0, 0, 128));
        calendar.setWeekdayMaringColor(Qt::black);
        calendar.setDayBackgroundColor(MonthCalendar::colourFromPacked(16316664));
    }

    // Finds the grid cell that shows the date; for a date the grid does not show, it returns a
    // default-constructed cell.
    CalendarCell cell(QDate date) const
    {
        const CalendarGrid grid = calendar.grid();
        for (const CalendarCell &c : grid.cells())
            if (c.date == date)
                return c;
        return {};
    }
    // Gives a point 4 pixels left of the right edge and 2 pixels below the top of box k in the
    // date's cell, so the point lies inside the box and away from its left and top frame.
    QPoint insideBox(QDate date, int k) const
    {
        const CellEdges box = calendar.grid().itemBox(cell(date), 15, k);
        return QPoint(box.right - 4, box.top + 2);
    }

    MonthCalendar calendar;
};

} // namespace

// Worked example: 33012 is 128 × 256 + 244, so the lowest byte gives red 244, the next byte green
// 128 and the third byte blue 0.
TEST_F(MonthCalendarTest, PackedColoursHaveRedInTheLowestByte)
{
    EXPECT_EQ(MonthCalendar::colourFromPacked(33012), QColor(244, 128, 0));
    EXPECT_EQ(MonthCalendar::colourFromPacked(13556206), QColor(238, 217, 206));
    EXPECT_EQ(MonthCalendar::colourFromPacked(15461355), QColor(235, 235, 235));
}

TEST_F(MonthCalendarTest, PaintingShowsItemBoxesAndSetsTheItemFontHeight)
{
    // 45356.75 falls on the same day as 45356 and becomes that day's second box; 45360, four days
    // later, is 9 March.
    calendar.setItems({"45356", "Soup", "", "45356.75", "Cake & cream", "", "45360", "Stew"});
    // The item font height stays 0 until the widget paints; after the grab it matches the 11-pixel
    // font set in SetUp.
    EXPECT_EQ(calendar.ItemFontHeight(), 0);
    // grab() renders the widget through its paint event into a pixmap, and that pass fills in the
    // layout values read below.
    const QImage image = calendar.grab().toImage();
    EXPECT_EQ(calendar.ItemFontHeight(), 11);

    const CalendarGrid grid = calendar.grid();
    const CellEdges first = grid.itemBox(cell(QDate(2024, 3, 5)), 15, 1);
    // 5 March sits in the grid's second row, row 1, and its first box starts 22 pixels below that
    // row's top.
    EXPECT_EQ(first.top, grid.rowHeight() * 1 + 22);
    const QPoint inside = insideBox(QDate(2024, 3, 5), 1);
    EXPECT_EQ(image.pixelColor(inside), QColor(255, 251, 240));
    EXPECT_EQ(image.pixelColor(first.left, first.top + 5), QColor(96, 96, 96)); // the box's frame
    EXPECT_EQ(image.pixelColor(insideBox(QDate(2024, 3, 5), 2)), QColor(255, 251, 240));
    EXPECT_EQ(image.pixelColor(insideBox(QDate(2024, 3, 9), 1)), QColor(255, 251, 240)); // spare line missing
    // 6 March has no item, so the same spot shows no box colour.
    EXPECT_NE(image.pixelColor(insideBox(QDate(2024, 3, 6), 1)), QColor(255, 251, 240));

    // Today's frame is navy, another weekday's black; the gradient ends near white.
    const CellEdges today = grid.frame(cell(QDate(2024, 3, 5)));
    EXPECT_EQ(image.pixelColor(today.left, today.top + 30), QColor(0, 0, 128));
    const CellEdges other = grid.frame(cell(QDate(2024, 3, 6)));
    EXPECT_EQ(image.pixelColor(other.left, other.top + 30), QColor(Qt::black));
    EXPECT_GE(image.pixelColor(other.right - 3, other.bottom - 2).red(), 250);
}

TEST_F(MonthCalendarTest, BoxesRunOnBelowTheirCellUnderTheNextRow)
{
    // Eight items, all on 5 March.
    QList<QByteArray> lines;
    for (int i = 0; i < 8; ++i)
        lines << "45356"
              << "Eintopf"
              << "";
    calendar.setItems(lines);
    const QImage image = calendar.grab().toImage();
    const CalendarGrid grid = calendar.grid();
    const CellEdges below = grid.frame(cell(QDate(2024, 3, 12)));
    // This x lies inside 5 March's boxes, so following it downwards crosses the boxes that do not
    // fit into the cell.
    const int x = insideBox(QDate(2024, 3, 5), 1).x();
    EXPECT_EQ(image.pixelColor(x, below.top - 2), QColor(255, 251, 240));  // in the gap between the rows
    EXPECT_NE(image.pixelColor(x, below.top + 20), QColor(255, 251, 240)); // covered by 12 March
    EXPECT_NE(image.pixelColor(x, below.top + 20), QColor(96, 96, 96));
}

TEST_F(MonthCalendarTest, ADateLineThatIsNoNumberIsSkipped)
{
    // The first group's date line is not a number, so that item gets no box, yet items() still
    // holds all six lines.
    calendar.setItems({"abc", "X", "", "45356", "B", ""});
    calendar.grab();
    EXPECT_EQ(calendar.items().size(), 6);
    EXPECT_EQ(calendar.GetItemAtPos(insideBox(QDate(2024, 3, 5), 1).x(), insideBox(QDate(2024, 3, 5), 1).y()),
              3);
}

TEST_F(MonthCalendarTest, HitTestsAnswerTheItemAndTheDay)
{
    calendar.setItems({"45356", "Soup", ""});
    calendar.grab();
    const QPoint onItem = insideBox(QDate(2024, 3, 5), 1);
    EXPECT_EQ(calendar.GetItemAtPos(onItem.x(), onItem.y()), 0);
    // GetDayAtPos answers with the day's serial number as a double.
    EXPECT_EQ(calendar.GetDayAtPos(onItem.x(), onItem.y()), 45356.0);
    const CellEdges frame = calendar.grid().frame(cell(QDate(2024, 3, 6)));
    EXPECT_EQ(calendar.GetItemAtPos(frame.left + 2, frame.top + 2), -1);
    EXPECT_EQ(calendar.GetDayAtPos(frame.left + 2, frame.top + 2), 45357.0);
    // A point on no day gives -1.0, just as a point on no box gives -1 for the item.
    EXPECT_EQ(calendar.GetDayAtPos(frame.right, frame.top + 2), -1.0); // the gap
}

TEST_F(MonthCalendarTest, ClicksReportTheHitAndAPressOnAGapKeepsIt)
{
    calendar.setItems({"45356", "Soup", ""});
    calendar.grab();
    QSignalSpy clicks(&calendar, &MonthCalendar::dayClicked);
    QSignalSpy doubles(&calendar, &MonthCalendar::dayDoubleClicked);
    // HitKind is -1 before any press; the checks below show 1 after hitting a bare day and 2 after
    // hitting an item box.
    EXPECT_EQ(calendar.HitKind(), -1);

    // Nothing hit yet: a click on the gap reports nothing.
    const CellEdges sixth = calendar.grid().frame(cell(QDate(2024, 3, 6)));
    const QPoint gap(sixth.right, sixth.top + 10);
    QTest::mouseClick(&calendar, Qt::LeftButton, {}, gap);
    EXPECT_EQ(clicks.size(), 0);

    QTest::mouseClick(&calendar, Qt::LeftButton, {}, QPoint(sixth.left + 2, sixth.top + 2));
    ASSERT_EQ(clicks.size(), 1);
    // The click's arguments are whether an item was hit, the date, and the item's index, which is
    // -1 for a bare day.
    EXPECT_EQ(clicks[0][0].toBool(), false);
    EXPECT_EQ(clicks[0][1].toDate(), QDate(2024, 3, 6));
    EXPECT_EQ(clicks[0][2].toInt(), -1);
    EXPECT_EQ(calendar.HitKind(), 1);

    QTest::mouseClick(&calendar, Qt::LeftButton, {}, insideBox(QDate(2024, 3, 5), 1));
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[1][0].toBool(), true);
    EXPECT_EQ(clicks[1][1].toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(clicks[1][2].toInt(), 0);

    // A press on the gap keeps the previous hit, here the item box at index 0 on 5 March, so the
    // double click on the gap reports that item.
    QTest::mousePress(&calendar, Qt::LeftButton, {}, gap);
    QTest::mouseRelease(&calendar, Qt::LeftButton, {}, gap);
    EXPECT_EQ(calendar.HitKind(), 2);
    EXPECT_EQ(calendar.HitIndex(), 0);
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, gap);
    ASSERT_EQ(doubles.size(), 1);
    EXPECT_EQ(doubles[0][0].toBool(), true);
    EXPECT_EQ(doubles[0][2].toInt(), 0);

    // Any button's press hit-tests; only the left button clicks.
    const int before = int(clicks.size());
    // A right click still moves the hit to 6 March but emits no dayClicked.
    QTest::mouseClick(&calendar, Qt::RightButton, {}, QPoint(sixth.left + 2, sixth.top + 2));
    EXPECT_EQ(calendar.HitKind(), 1);
    EXPECT_EQ(calendar.HitDate(), QDate(2024, 3, 6));
    EXPECT_EQ(clicks.size(), before);
}

TEST_F(MonthCalendarTest, DrawGradientNeedsTwoColoursAndKeepsThePen)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    const QPen pen(Qt::green, 3, Qt::DashLine);
    painter.setPen(pen);
    // Given a single colour, DrawGradient throws MathError.
    EXPECT_THROW(MonthCalendar::DrawGradient(painter, QRect(0, 0, 20, 10), false, {Qt::black}), MathError);
    // With true, the colours run across the width: the leftmost column ends up black and the
    // rightmost white.
    MonthCalendar::DrawGradient(painter, QRect(0, 0, 20, 10), true, {Qt::black, Qt::white});
    // The green, dashed, 3-pixel pen set before the call is still the painter's pen afterwards.
    EXPECT_EQ(painter.pen(), pen);
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(19, 5), QColor(Qt::white));
}
