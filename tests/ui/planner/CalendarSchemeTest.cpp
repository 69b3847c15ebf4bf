// The dish calendar in the desktop's colour scheme: the dishes and the day labels read on a light one and
// on a dark one, and on a dark one the cells, the dishes and today take the palette's colours.
#include "tests/support/ColourSchemes.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/main/MainWindow.h"
#include "ui/planner/CalendarTab.h"
#include "ui/planner/MonthCalendar.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Finds the cell shown for date. A day not in the grid records a failure without stopping the test
// and returns a default cell.
CalendarCell cellOf(const CalendarGrid &grid, QDate date)
{
    for (const CalendarCell &cell : grid.cells())
        if (cell.date == date)
            return cell;
    ADD_FAILURE() << "day not shown";
    return {};
}

} // namespace

TEST(CalendarScheme, DishNamesAndDayLabelsReadOnALightAndADarkScheme)
{
    for (const bool dark : {false, true}) {
        // ApplicationPalette sets the application palette for this iteration; the light pass
        // reinstalls the current one. palette is read afterwards, so it holds the scheme in
        // effect.
        const ApplicationPalette colours(dark ? darkPalette() : QApplication::palette());
        const QPalette palette = QApplication::palette();
        TempDataDir dir;
        // Today is Tuesday 5 March 2024 (45356); a dish on it and one on the Wednesday.
        dir.write("Cal.dat", "45356\r\nKartoffelsuppe\r\n\r\n45357\r\nWiener Schnitzel mit Salat\r\n\r\n");
        // Cal.dat is written before the program starts, so both dishes are loaded at start-up.
        TestProgram t(dir.path());
        auto *tab = t.find<CalendarTab>(QStringLiteral("TntTabSheet6"));
        t.main().pageControl()->setCurrentWidget(tab);
        MonthCalendar &calendar = *tab->calendar();
        // The grabbed image is what gets measured; grid gives the geometry of the same paint.
        const QImage image = calendar.grab().toImage();
        const CalendarGrid grid = calendar.grid();
        // A dish line is one item font height plus 4 pixels, the line height the grid's item
        // rectangles are computed with.
        const int lineHeight = calendar.ItemFontHeight() + 4;
        ASSERT_GT(calendar.ItemFontHeight(), 0);
        const char *scheme = dark ? "dark" : "light";

        for (const QDate day : {QDate(2024, 3, 5), QDate(2024, 3, 6)}) {
            const CalendarCell cell = cellOf(grid, day);
            const QRect dish = grid.itemText(cell, lineHeight, 1).toRect();
            // Dish text must reach a contrast of 4.5 or more against the item colour. The day
            // label must reach the same against the day background, over a one-line strip 12
            // pixels narrower than the cell.
            EXPECT_GE(inkContrast(image, dish, calendar.itemColor()), 4.5) << scheme << " dish " << day.day();
            const CellEdges label = grid.label(cell);
            const QRect labelLine(label.left, label.top, grid.cellWidth() - 12, calendar.ItemFontHeight());
            EXPECT_GE(inkContrast(image, labelLine, calendar.dayBackgroundColor()), 4.5)
                << scheme << " label " << day.day();
        }
        // The colour checks below hold only for the dark scheme.
        if (!dark)
            continue;
        const CalendarCell wednesday = cellOf(grid, QDate(2024, 3, 6));
        const CellEdges box = grid.itemBox(wednesday, lineHeight, 1);
        // Pixels just inside the Wednesday dish box, the bottom of that cell's gradient, and the
        // left edge of today's frame must carry the palette's Base and Highlight colours.
        EXPECT_EQ(image.pixelColor(box.right - 3, box.top + 2), palette.color(QPalette::Base));
        const CellEdges fade = grid.gradient(wednesday);
        EXPECT_EQ(image.pixelColor(fade.left + 2, fade.bottom - 1), palette.color(QPalette::Base));
        const CellEdges today = grid.frame(cellOf(grid, QDate(2024, 3, 5)));
        EXPECT_EQ(image.pixelColor(today.left, today.top + 30), palette.color(QPalette::Highlight));
        EXPECT_EQ(calendar.color(), palette.color(QPalette::Window));
    }
}

// The scheme changing while the program runs changes the calendar with it, and back.
TEST(CalendarScheme, ASchemeChangedWhileRunningRepaintsTheCalendar)
{
    TempDataDir dir;
    TestProgram t(dir.path());
    MonthCalendar &calendar = *t.find<MonthCalendar>(QStringLiteral("RumaCalendar1"));
    // Without a scheme the calendar keeps its own colours. Inside the block the dark palette is in
    // force and the colours follow it, and when the block ends the defaults return.
    EXPECT_EQ(calendar.itemColor(), QColor(255, 251, 240));
    {
        const ApplicationPalette scheme(darkPalette());
        EXPECT_EQ(calendar.itemColor(), darkPalette().color(QPalette::Base));
        EXPECT_EQ(calendar.generalFontColor(), darkPalette().color(QPalette::Text));
        EXPECT_EQ(calendar.todayMarginColor(), darkPalette().color(QPalette::Highlight));
    }
    EXPECT_EQ(calendar.itemColor(), QColor(255, 251, 240));
    EXPECT_EQ(calendar.generalFontColor(), QColor(Qt::black));
}
