// The dish calendar names its month and year and the weekdays over its columns, in the interface
// language, and tells in its status bar how many planned dishes went to the shopping list.
#include "tests/support/BrowseFixture.h"
#include "tests/ui/planner/SimpleRecipe.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"
#include "ui/planner/CalendarTab.h"
#include "ui/planner/MonthCalendar.h"
#include "ui/planner/MonthHeading.h"

#include <QCalendarWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <tuple>

namespace {

// Writes Lang.ini before the program starts, because the program takes its interface language from
// the first line. t is a pointer so it can be built after that write; declared after dir, it is
// destroyed before the folder.
struct CalendarInFront {
    explicit CalendarInFront(const QByteArray &language)
    {
        dir.write("Lang.ini", language + "\r\nMS Sans Serif\r\n497\r\n891\r\n2\r\n185\r\n161\r\n");
        t = std::make_unique<TestProgram>(dir.path());
        // Page 5 is the calendar, brought to the front so the heading is laid out and visible.
        showPage(*t, 5);
    }
    MonthHeading &heading() { return *t->find<MonthHeading>(QStringLiteral("CalendarHeading")); }
    MonthCalendar &calendar() { return *t->find<MonthCalendar>(QStringLiteral("RumaCalendar1")); }

    TempDataDir dir;
    std::unique_ptr<TestProgram> t;
};

} // namespace

TEST(CalendarHeading, MonthYearAndWeekdaysInTheInterfaceLanguageAboveTheColumns)
{
    // Each row gives a language, the heading expected for the program's today in March 2024, and
    // the start of the first and the last weekday name. SCOPED_TRACE tags any failure with the
    // language.
    for (const auto &[language, month, monday, sunday] :
         {std::tuple{QByteArray("English"), QStringLiteral("March 2024"), QStringLiteral("Mon"),
                     QStringLiteral("Sun")},
          {QByteArray("German"), QStringLiteral("März 2024"), QStringLiteral("Mo"), QStringLiteral("So")}}) {
        SCOPED_TRACE(language.constData());
        CalendarInFront c(language);
        EXPECT_EQ(c.heading().monthText(), month);
        const QStringList days = c.heading().weekdayNames();
        ASSERT_EQ(days.size(), 7);
        EXPECT_TRUE(days.first().startsWith(monday)) << days.first().toStdString();
        EXPECT_TRUE(days.last().startsWith(sunday)) << days.last().toStdString();
        EXPECT_TRUE(c.heading().isVisible());
        // The heading must sit wholly above the calendar grid.
        EXPECT_LE(c.heading().geometry().bottom(), c.calendar().geometry().top());
        EXPECT_GE(c.heading().height(), 2 * c.heading().fontMetrics().height())
            << "two lines: month, weekdays";
        // The image is written to the working directory for inspection only and is not compared.
        c.heading().grab().save(QStringLiteral("calendar-heading-%1.png").arg(QLatin1String(language)));

        // Another month chosen: the heading follows.
        c.t->onNextDialog([](QDialog &dialog) {
            dialog.findChild<QCalendarWidget *>(QStringLiteral("TntMonthCalendar1"))
                ->setSelectedDate(QDate(2025, 1, 9));
            return int(QDialog::Accepted);
        });
        // The month button runs the date dialog on this click. The handler queued above answers it
        // with 9 January 2025, so it must be queued first.
        c.t->find<QToolButton>(QStringLiteral("TntToolButton2"))->click();
        EXPECT_TRUE(c.heading().monthText().endsWith(QStringLiteral(" 2025")));
        EXPECT_TRUE(c.heading().monthText().startsWith(language == "German" ? QStringLiteral("Januar")
                                                                            : QStringLiteral("January")));
    }
}

TEST(CalendarHeading, PlannedDishesToTheListAreCountedInTheStatusBar)
{
    // Two dishes are planned on 6 and 7 March and put on the list through the range dialog. Its
    // handler presses the accept button and returns the dialog's own result. The status bar must
    // then name the count 2 in the interface language.
    for (const auto &[language, told] :
         {std::pair{QByteArray("English"), QStringLiteral("Planned dishes put on the shopping list: 2")},
          {QByteArray("German"), QStringLiteral("Geplante Gerichte auf die Einkaufsliste gesetzt: 2")}}) {
        CalendarInFront c(language);
        addSimpleRecipe(c.t->program().context().store, "Suppe", "Wasser");
        auto *tab = c.t->find<CalendarTab>(QStringLiteral("TntTabSheet6"));
        for (const QDate day : {QDate(2024, 3, 6), QDate(2024, 3, 7)}) {
            c.t->onNextDialog([day](QDialog &dialog) {
                dialog.findChild<QCalendarWidget *>(QStringLiteral("TntMonthCalendar1"))
                    ->setSelectedDate(day);
                return int(QDialog::Accepted);
            });
            // Each planDish runs the date dialog once, answered by the handler queued just above
            // it.
            tab->planDish("Suppe");
        }
        c.t->onNextDialog([](QDialog &dialog) {
            dialog.findChild<QPushButton *>(QStringLiteral("PlanRangeAccept"))->click();
            return dialog.result();
        });
        c.t->find<QToolButton>(QStringLiteral("PlanToListButton"))->click();
        EXPECT_EQ(c.t->find<QStatusBar>(QStringLiteral("CalendarStatusBar"))->currentMessage(), told);
    }
}
