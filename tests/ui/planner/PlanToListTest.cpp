/*
 * Tests the planner button that copies planned dishes onto the shopping list, running a whole test
 * program in a temporary data folder. The fixture adds six recipes and plans seven dishes through
 * the date dialog, with today on 5 March 2024. It then deletes Gulasch, so two planned days refer
 * to a recipe that no longer exists. Each press of the button opens the range dialog, which the
 * chooseRange handler answers; the tests then read the list memo, the EList.dat file and the
 * messages shown. Further tests cover the proposed range for every weekday and the dialog's words
 * in both interface languages.
 */
#include "core/store/RecipeStore.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "tests/ui/planner/SimpleRecipe.h"
#include "ui/common/AppContext.h"
#include "ui/main/MainWindow.h"
#include "ui/planner/CalendarTab.h"
#include "ui/planner/DatePickerWindow.h"
#include "ui/planner/PlanRangeDialog.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Encodes text the way EList.dat is expected to be written: the UTF-16 little-endian byte order
// mark, then each 16-bit code unit with its low byte first.
QByteArray utf16le(const QString &text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

// The block a recipe tab appends for the recipe, in the field's line breaks.
QString block(const QString &name, const QString &ingredients)
{
    // Worked example: block("Suppe", "A\nB") gives "--------\n\nSuppe\n\nA\nB\n\n\n\n". That is a
    // dash line, a blank line, the name, a blank line, the ingredients and four breaks.
    return QStringLiteral("--------\n\n") + name + QStringLiteral("\n\n") + ingredients +
           QStringLiteral("\n\n\n\n");
}

// Answers the range dialog: picks the days (when given) and presses one of its buttons.
TestProgram::DialogHandler chooseRange(QDate from, QDate to, const char *button = "PlanRangeAccept")
{
    // The handler runs while the dialog is open. If any of the three named widgets is missing, it
    // rejects without touching the dialog.
    return [from, to, button](QDialog &dialog) {
        auto *first = dialog.findChild<QCalendarWidget *>(QStringLiteral("PlanFromCalendar"));
        auto *last = dialog.findChild<QCalendarWidget *>(QStringLiteral("PlanToCalendar"));
        auto *press = dialog.findChild<QPushButton *>(QLatin1String(button));
        if (!first || !last || !press)
            return int(QDialog::Rejected);
        // An invalid date leaves that calendar at the day the dialog proposed.
        if (from.isValid())
            first->setSelectedDate(from);
        if (to.isValid())
            last->setSelectedDate(to);
        press->click();
        // Reading result() after click() reports what the pressed button did to the dialog.
        return dialog.result();
    };
}

TestProgram::DialogHandler chooseDay(QDate day)
{
    // Picks the day in the date dialog and accepts; when that calendar is not found, the dialog is
    // accepted with its own date.
    return [day](QDialog &dialog) {
        if (auto *calendar = dialog.findChild<QCalendarWidget *>(QStringLiteral("TntMonthCalendar1")))
            calendar->setSelectedDate(day);
        return int(QDialog::Accepted);
    };
}

class PlanToList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The ingredient texts mix CRLF and LF breaks, and Brot's text ends with a break; the
        // expected blocks below show every break as LF and drop the trailing one.
        for (const auto &[name, ingredients] :
             {std::pair{"Suppe", "1 l Wasser\r\n2 Zwiebeln"},
              std::pair{"Kuchen \xC3\xA4", "500 g Mehl\r\n3 Eier"}, std::pair{"Brot", "Mehl\nSalz\n"},
              std::pair{"Salat", "1 Kopf Salat"}, std::pair{"Eintopf", "Linsen"},
              std::pair{"Gulasch", "Rind"}})
            addRecipe(name, ingredients);
        // Today is Tuesday 5 March 2024: the proposal runs from 5 to 11 March.
        plan("Suppe", QDate(2024, 3, 8));
        plan("Gulasch", QDate(2024, 3, 6));
        plan("Kuchen \xC3\xA4", QDate(2024, 3, 4));
        plan("Salat", QDate(2024, 3, 11));
        plan("Brot", QDate(2024, 3, 8));
        plan("Eintopf", QDate(2024, 3, 3));
        plan("Gulasch", QDate(2024, 3, 9));
        // Deleting Gulasch after planning it leaves its two planned days, 6 and 9 March, pointing
        // at no recipe; those days produce the message the tests count.
        ASSERT_TRUE(t.program().context().store.deleteRecipe("Gulasch"));
    }

    void addRecipe(const QByteArray &name, const QByteArray &ingredients)
    {
        addSimpleRecipe(t.program().context().store, name, ingredients);
    }

    // The handler is queued first because it answers the next dialog, which is the one planDish
    // opens.
    void plan(const QByteArray &name, QDate day)
    {
        t.onNextDialog(chooseDay(day));
        t.find<CalendarTab>(QStringLiteral("TntTabSheet6"))->planDish(name);
    }

    QToolButton &button() { return *t.find<QToolButton>(QStringLiteral("PlanToListButton")); }
    QString list() { return t.find<QPlainTextEdit>(QStringLiteral("TntMemo3"))->toPlainText(); }

    TempDataDir dir;
    // Declared after dir, so the folder exists before the program starts and outlives it.
    TestProgram t{dir.path()};
};

} // namespace

TEST_F(PlanToList, TheComingWeeksDishesGoToTheListInDateOrder)
{
    ASSERT_NE(t.find<QToolButton>(QStringLiteral("PlanToListButton")), nullptr);
    EXPECT_FALSE(button().icon().isNull());
    // Invalid dates keep the proposed range, 5 to 11 March.
    t.onNextDialog(chooseRange({}, {}));
    button().click();

    // Yesterday's cake and the stew of the week before stay off the list.
    const QString expected = block(QStringLiteral("Suppe"), QStringLiteral("1 l Wasser\n2 Zwiebeln")) +
                             block(QStringLiteral("Brot"), QStringLiteral("Mehl\nSalz")) +
                             block(QStringLiteral("Salat"), QStringLiteral("1 Kopf Salat"));
    // Of the days 5 to 11 March, days 6 and 9 hold the deleted Gulasch, 8 holds Suppe then Brot in
    // the order they were planned, and 11 holds Salat.
    EXPECT_EQ(list(), expected);
    // The file holds the same text in UTF-16 little endian with CRLF breaks.
    EXPECT_EQ(dir.read("EList.dat"), utf16le(QString(expected).replace(u'\n', QStringLiteral("\r\n"))));
    ASSERT_EQ(t.messages.size(), 1);
    // Gulasch is missing on two days of the range but is named only once, in a single message.
    EXPECT_EQ(t.messages[0].count(QStringLiteral("Gulasch")), 1) << t.messages[0].toStdString();
}

TEST_F(PlanToList, AChosenRangeTakesItsDaysWhicheverCalendarHoldsTheFirst)
{
    // The first calendar gets the later day, yet the range still runs from 8 to 11 March and holds
    // the same three dishes.
    t.onNextDialog(chooseRange(QDate(2024, 3, 11), QDate(2024, 3, 8)));
    button().click();
    EXPECT_EQ(list(), block(QStringLiteral("Suppe"), QStringLiteral("1 l Wasser\n2 Zwiebeln")) +
                          block(QStringLiteral("Brot"), QStringLiteral("Mehl\nSalz")) +
                          block(QStringLiteral("Salat"), QStringLiteral("1 Kopf Salat")));
    ASSERT_EQ(t.messages.size(), 1); // Gulasch on the 9th

    // A range of one day without dishes adds nothing and tells nothing.
    t.onNextDialog(chooseRange(QDate(2024, 3, 5), QDate(2024, 3, 5)));
    button().click();
    EXPECT_EQ(t.messages.size(), 1);
    // Nine dialogs in all: the seven date dialogs from SetUp and the two range dialogs in this
    // test.
    EXPECT_EQ(t.dialogsRun(), 9);
}

TEST_F(PlanToList, CancelAddsNothing)
{
    // Cancel is pressed over a range that holds all of March's dishes, including Gulasch, yet it
    // produces no text, no file and no message.
    t.onNextDialog(chooseRange(QDate(2024, 3, 1), QDate(2024, 3, 31), "PlanRangeCancel"));
    button().click();
    EXPECT_TRUE(list().isEmpty());
    EXPECT_FALSE(dir.exists("EList.dat"));
    EXPECT_TRUE(t.messages.isEmpty());
}

// Every weekday proposes today and the six days after it, never a day already past.
TEST(PlanToListRange, TheDefaultIsTodayAndTheSixDaysAfterIt)
{
    const QDate cases[] = {
        QDate(2024, 3, 4),   // Monday
        QDate(2024, 3, 5),   // Tuesday
        QDate(2024, 3, 6),   // Wednesday
        QDate(2024, 3, 7),   // Thursday
        QDate(2024, 3, 8),   // Friday
        QDate(2024, 3, 9),   // Saturday
        QDate(2024, 3, 10),  // Sunday: not the week that is ending
        QDate(2024, 12, 29), // the seven days cross the year
        QDate(2024, 2, 26),  // across the leap day
    };
    // Each case runs a fresh program in its own folder, with the clock at 23:59 of that day.
    for (const QDate today : cases) {
        TempDataDir dir;
        Platform platform = TestProgram::platformFor(dir.path());
        platform.now = [today] { return QDateTime(today, QTime(23, 59)); };
        TestProgram t(std::move(platform));
        QDate shownFirst, shownLast;
        // The handler only records the days the two calendars propose, then rejects.
        t.onNextDialog([&](QDialog &dialog) {
            shownFirst =
                dialog.findChild<QCalendarWidget *>(QStringLiteral("PlanFromCalendar"))->selectedDate();
            shownLast = dialog.findChild<QCalendarWidget *>(QStringLiteral("PlanToCalendar"))->selectedDate();
            return int(QDialog::Rejected);
        });
        t.find<QToolButton>(QStringLiteral("PlanToListButton"))->click();
        const std::string day = today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(shownFirst, today) << day;
        EXPECT_EQ(shownLast, today.addDays(6)) << day;
        // The free function comingWeek gives the same pair of days.
        EXPECT_EQ(comingWeek(today), std::pair(today, today.addDays(6))) << day;
    }
}

// On a Sunday the proposal takes that Sunday's dish and the coming week's, not the Saturday before.
TEST(PlanToListRange, AcceptingTheProposalOnASundaySkipsTheDaysPast)
{
    TempDataDir dir;
    Platform platform = TestProgram::platformFor(dir.path());
    platform.now = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)); };
    TestProgram t(std::move(platform));
    // Today is Sunday 10 March: the 9th is already past, and the range ends on the 16th, so
    // Rouladen on the 17th falls outside it.
    const std::pair<const char *, QDate> planned[] = {{"Linsensuppe", QDate(2024, 3, 9)},
                                                      {"Gulasch", QDate(2024, 3, 10)},
                                                      {"Kaiserschmarrn", QDate(2024, 3, 16)},
                                                      {"Rouladen", QDate(2024, 3, 17)}};
    for (const auto &[name, day] : planned) {
        addSimpleRecipe(t.program().context().store, name, "1 Zwiebel");
        t.onNextDialog(chooseDay(day));
        t.find<CalendarTab>(QStringLiteral("TntTabSheet6"))->planDish(name);
    }
    t.onNextDialog(chooseRange({}, {}));
    t.find<QToolButton>(QStringLiteral("PlanToListButton"))->click();
    // Only Gulasch on the 10th and Kaiserschmarrn on the 16th reach the list.
    EXPECT_EQ(t.find<QPlainTextEdit>(QStringLiteral("TntMemo3"))->toPlainText(),
              block(QStringLiteral("Gulasch"), QStringLiteral("1 Zwiebel")) +
                  block(QStringLiteral("Kaiserschmarrn"), QStringLiteral("1 Zwiebel")));
}

TEST(PlanToListWords, TheButtonAndDialogSpeakTheInterfaceLanguage)
{
    const struct {
        const char *language;
        QLocale::Language calendarLanguage; // any: the locale the program had at its start
        const char *hint, *title, *accept, *cancel;
    } cases[] = {
        {"English", QLocale::AnyLanguage, "Planned dishes to the shopping list",
         "Dishes to the shopping list", "Add", "Cancel"},
        {"German", QLocale::German, "Geplante Gerichte auf die Einkaufsliste",
         "Gerichte auf die Einkaufsliste", "Hinzufügen", "Abbrechen"},
    };
    TempDataDir dir;
    TestProgram t(dir.path());
    for (const auto &c : cases) {
        // The interface language is chosen on the About tab, as a user does.
        auto *languages = t.find<QComboBox>(QStringLiteral("TntComboBox7"));
        // Entries are matched by their shown text, so a missing language stops the test here.
        const int index = languages->findText(QLatin1String(c.language));
        ASSERT_GE(index, 0) << c.language;
        languages->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand to make the program switch language.
        emit languages->activated(index);
        auto *button = t.find<QToolButton>(QStringLiteral("PlanToListButton"));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.hint));
        QString title, accept, cancel;
        QLocale shownLocale;
        Qt::DayOfWeek weekStart = Qt::Sunday;
        t.onNextDialog([&](QDialog &dialog) {
            title = dialog.windowTitle();
            const auto *calendar = dialog.findChild<QCalendarWidget *>(QStringLiteral("PlanToCalendar"));
            shownLocale = calendar->locale();
            weekStart = calendar->firstDayOfWeek();
            accept = dialog.findChild<QPushButton *>(QStringLiteral("PlanRangeAccept"))->text();
            cancel = dialog.findChild<QPushButton *>(QStringLiteral("PlanRangeCancel"))->text();
            return int(QDialog::Rejected);
        });
        button->click();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(accept, QString::fromUtf8(c.accept));
        EXPECT_EQ(cancel, QString::fromUtf8(c.cancel));
        // Its calendars speak as the date dialog's do.
        EXPECT_EQ(shownLocale, t.program().dateDialog().findChild<QCalendarWidget *>()->locale());
        if (c.calendarLanguage != QLocale::AnyLanguage) {
            EXPECT_EQ(shownLocale.language(), c.calendarLanguage);
        }
        // Weeks start on Monday in both languages.
        EXPECT_EQ(weekStart, Qt::Monday);
    }
}
