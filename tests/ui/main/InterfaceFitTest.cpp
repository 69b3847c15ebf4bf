/*
 * Starts the program in a fresh data folder, picks a language through the TntComboBox7 box, and
 * checks that the main window's tab bar and every visible captioned control on each tab and in the
 * date and search dialogs have room for their texts. Helpers turn each misfit into a readable
 * line, and a test compares the joined lines with an empty string, so a failure lists every
 * problem at once. Further tests check that German really reaches the checked captions, and that
 * an overlong tab caption is elided without pushing the other tabs off. They also check that Qt's
 * and the program's own translations and the calendar locale follow the chosen language and are
 * dropped when the program ends.
 */
#include "core/common/TextLines.h"
#include "tests/support/TempDataDir.h"
#include "tests/support/TestProgram.h"
#include "ui/browse/SearchWindow.h"
#include "ui/common/CaptionWidth.h"
#include "ui/main/MainWindow.h"
#include "ui/planner/DatePickerWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <gtest/gtest.h>

// The main window at its default size, in each shipped language: every tab, every caption whole.

namespace {

// Selects the entry by its visible text and then emits activated as well. setCurrentIndex alone
// fires only currentIndexChanged, so handlers tied to a user's pick would not run without the
// emit. A missing text fails the ASSERT, which returns from this helper only.
void choose(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
}

void settle()
{
    // Three rounds of event processing let events that post further events, such as relayouts and
    // deferred resizes, run before any geometry is read.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// A program in the language, its main window shown at the size a first start gives it.
std::unique_ptr<TestProgram> startIn(const TempDataDir &dir, const QString &language)
{
    auto program = std::make_unique<TestProgram>(dir.path());
    // The language is switched through the box after the start, the way a user picks it, and
    // settle lets the new captions be laid out before the caller measures anything.
    choose(program->find<QComboBox>(QStringLiteral("TntComboBox7")), language);
    settle();
    return program;
}

// Where the tab bar leaves a tab or its caption out; empty when all ten show whole.
QStringList tabProblems(MainWindow &main)
{
    QStringList problems;
    const QTabBar *bar = main.pageControl()->tabBar();
    // The function comment's ten pages are the expected count; any other count is reported rather
    // than assumed.
    if (bar->count() != 10)
        problems << QStringLiteral("%1 tabs").arg(bar->count());
    // right() is inclusive, so a bar that ends in the last column has right() == width() - 1. For
    // example, a page control 891 wide allows right() up to 890.
    if (bar->geometry().right() > main.pageControl()->width() - 1)
        problems << QStringLiteral("the bar is wider than the window");
    // QTabBar shows QToolButton children as scroll arrows when its tabs need more room than it
    // has, so any visible one means some tab can be scrolled out of sight.
    for (const QToolButton *arrow : bar->findChildren<QToolButton *>())
        if (arrow->isVisible())
            problems << QStringLiteral("a scroll arrow shows");
    for (int i = 0; i < bar->count(); ++i) {
        // tabRect is in the bar's own coordinates, so it is checked against rect(), not
        // geometry().
        const QRect tab = bar->tabRect(i);
        if (!bar->rect().contains(tab))
            problems << QStringLiteral("tab %1 lies outside the bar").arg(i);
        if (bar->tabIcon(i).isNull())
            problems << QStringLiteral("tab %1 has no icon").arg(i);
        // The tab's width also holds its icon and margins, so this catches only a tab narrower
        // than the bare text. For example, a text 120 pixels wide in a 100-pixel tab is reported.
        if (tab.width() < bar->fontMetrics().horizontalAdvance(bar->tabText(i)))
            problems << QStringLiteral("tab %1 cuts \"%2\"").arg(i).arg(bar->tabText(i));
    }
    return problems;
}

// The room a control needs for its caption against the room it has; empty when it fits or has none.
QString captionMisfit(const QWidget *control)
{
    int needed = 0;
    QString caption;
    // Order matters: QPushButton derives from QAbstractButton, so its branch must come before the
    // generic button branch, or captionWidth would never be used.
    if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        needed = group->minimumSizeHint().width();
        caption = group->title();
    } else if (const auto *push = qobject_cast<const QPushButton *>(control)) {
        needed = captionWidth(*push);
        caption = push->text();
    } else if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        needed = button->sizeHint().width();
        caption = button->text();
    } else if (const auto *label = qobject_cast<const QLabel *>(control); label && !label->wordWrap()) {
        needed = label->sizeHint().width();
        caption = label->text();
    }
    // A control with no caption passes whatever its width. Otherwise one pixel short fails; for
    // example, needed 101 against a width of 100 gives a line.
    if (caption.isEmpty() || needed <= control->width())
        return QString();
    return QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
        .arg(control->objectName(), caption)
        .arg(needed)
        .arg(control->width());
}

QStringList misfitsIn(const QWidget &area)
{
    QStringList problems;
    // findChildren searches recursively, so nested controls are included; hidden ones are skipped,
    // so only what shows must fit.
    for (const QWidget *control : area.findChildren<QWidget *>())
        if (control->isVisible())
            if (const QString misfit = captionMisfit(control); !misfit.isEmpty())
                problems << misfit;
    return problems;
}

// Every captioned control of every tab (the language table's and those that keep their design
// captions), and of the date and search dialogs, each checked where it is laid out.
QStringList captionProblems(TestProgram &t)
{
    QStringList problems;
    QTabWidget *pages = t.main().pageControl();
    for (int page = 0; page < pages->count(); ++page) {
        // Each page is brought to the front and settled first, because controls on pages behind
        // report isVisible() as false and misfitsIn would skip them.
        pages->setCurrentIndex(page);
        settle();
        problems << misfitsIn(*pages->widget(page));
    }
    for (QWidget *dialog :
         std::initializer_list<QWidget *>{&t.program().dateDialog(), &t.program().searchDialog()}) {
        // Each dialog is shown only for its check and hidden again. Its misfits are prefixed with
        // the dialog's objectName, so they can be told apart from the main window's.
        dialog->show();
        settle();
        for (const QString &misfit : misfitsIn(*dialog))
            problems << dialog->objectName() + QLatin1Char(' ') + misfit;
        dialog->hide();
    }
    return problems;
}

std::string described(const QStringList &problems)
{
    // One problem per line lets a failing EXPECT_EQ against "" print every problem readably.
    return problems.join(QLatin1Char('\n')).toStdString();
}

QString shownMonth(DatePickerWindow &dialog)
{
    // Finds the calendar's month button by the object name Qt gives it; if no such button exists,
    // the empty string makes the comparison fail instead of crashing.
    const auto *button = dialog.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    return button ? button->text() : QString();
}

} // namespace

// Each TEST_P runs once for each language listed in INSTANTIATE_TEST_SUITE_P below.
class ShippedLanguage : public ::testing::TestWithParam<const char *> {};

TEST_P(ShippedLanguage, AllTenTabsShowWithIconsAtTheDefaultSize)
{
    TempDataDir dir;
    auto t = startIn(dir, QLatin1String(GetParam()));
    // ASSERT stops the test here unless the window has its first-start width, since tab fit is
    // only claimed for that size.
    ASSERT_EQ(t->main().width(), 891);
    EXPECT_EQ(described(tabProblems(t->main())), "");
}

TEST_P(ShippedLanguage, EveryCaptionFitsItsControl)
{
    TempDataDir dir;
    auto t = startIn(dir, QLatin1String(GetParam()));
    EXPECT_EQ(described(captionProblems(*t)), "");
}

// Only these two languages are run; a language missing from this list is never checked for fit.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguage, ::testing::Values("English", "German"));

TEST(InterfaceFit, TheGermanCaptionsAreTheOnesChecked)
{
    TempDataDir dir;
    auto t = startIn(dir, QStringLiteral("German"));
    // Pins two German texts of the main window, so the fit tests cannot pass on English captions
    // left over from a switch that did nothing.
    EXPECT_EQ(t->main().pageControl()->tabText(6), QStringLiteral("Rezepte online stellen"));
    EXPECT_EQ(t->find<QPushButton>(QStringLiteral("TntBitBtn3"))->text(),
              QStringLiteral("Nach neuen Rezepten suchen"));
}

TEST(InterfaceFit, AnOverlongOwnCaptionIsElidedNeverPushedOffTheBar)
{
    TempDataDir dir;
    // A copy of the English file with one line replaced is written as a new language, "Long",
    // which startIn must then find in the box.
    QList<QByteArray> lines = splitLines(dir.read(QStringLiteral("Languages/English.txt")));
    // The line becomes "Upload " repeated 60 times, 420 characters; the ASSERT below shows this
    // line is tab 6's caption.
    lines[28] = QByteArray("Upload ").repeated(60);
    dir.write(QStringLiteral("Languages/Long.txt"), joinLinesCrLf(lines));
    auto t = startIn(dir, QStringLiteral("Long"));
    const QTabBar *bar = t->main().pageControl()->tabBar();
    ASSERT_EQ(bar->tabText(6), QString::fromLatin1(lines[28]));
    // The overlong tab must be narrower than its text, that is, elided, rather than grown to fit
    // it.
    EXPECT_LT(bar->tabRect(6).width(), bar->fontMetrics().horizontalAdvance(bar->tabText(6)));
    QStringList problems = tabProblems(t->main());
    // Only the expected cut on tab 6 is removed. A scroll arrow, a tab outside the bar or a bar
    // wider than the window would still fail.
    problems.removeAll(QStringLiteral("tab 6 cuts \"%1\"").arg(bar->tabText(6)));
    EXPECT_EQ(described(problems), "") << "the other tabs stay on the bar";
}

TEST(QtTranslation, GermanGivesQtsOwnDialogsGermanTextsAndEnglishTakesThemBack)
{
    TempDataDir dir;
    auto t = startIn(dir, QStringLiteral("German"));
    // Choosing German must also translate Qt's own texts, checked through the QFileDialog context.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QString::fromUtf8("&Öffnen"));
    QStringList buttons;
    // The handler answers the next modal dialog in place of a user: it collects the button texts
    // and rejects, so no file is opened.
    t->onNextDialog([&buttons](QDialog &dialog) {
        EXPECT_TRUE(qobject_cast<QFileDialog *>(&dialog));
        if (const auto *box = dialog.findChild<QDialogButtonBox *>())
            for (const QAbstractButton *button : box->buttons())
                buttons << button->text();
        return int(QDialog::Rejected);
    });
    // The page is brought to the front before the click; dialogsRun then shows that the click
    // opened exactly one dialog.
    t->main().pageControl()->setCurrentIndex(3);
    t->find<QToolButton>(QStringLiteral("TntToolButton23"))->click();
    EXPECT_EQ(t->dialogsRun(), 1);
    EXPECT_TRUE(buttons.contains(QString::fromUtf8("&Öffnen")))
        << buttons.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(buttons.contains(QStringLiteral("Abbrechen")))
        << buttons.join(QLatin1Char('|')).toStdString();

    choose(t->find<QComboBox>(QStringLiteral("TntComboBox7")), QStringLiteral("English"));
    // Switching back must restore Qt's untranslated texts, not just stop adding German ones.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
}

TEST(QtTranslation, TheProgramsOwnMessagesFollowTheChosenLanguage)
{
    // The translation is asked for on each call, so each check sees the translators installed at
    // that moment.
    const auto importMessage = [] {
        return QCoreApplication::translate("ImportSource", "No recipe was found at %1.");
    };
    TempDataDir dir;
    auto t = startIn(dir, QStringLiteral("English"));
    EXPECT_EQ(importMessage(), QStringLiteral("No recipe was found at %1."));
    choose(t->find<QComboBox>(QStringLiteral("TntComboBox7")), QStringLiteral("German"));
    EXPECT_EQ(importMessage(), QStringLiteral("Unter %1 wurde kein Rezept gefunden."));
    choose(t->find<QComboBox>(QStringLiteral("TntComboBox7")), QStringLiteral("English"));
    EXPECT_EQ(importMessage(), QStringLiteral("No recipe was found at %1."));
}

TEST(QtTranslation, EndsWithTheProgram)
{
    {
        TempDataDir dir;
        auto t = startIn(dir, QStringLiteral("German"));
        // The ASSERT confirms a translator is active while the program lives. The check after the
        // block then shows that destroying the program removed it.
        ASSERT_NE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
    }
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Open"));
}

TEST(DateDialog, CalendarNamesFollowTheLanguageAndTheWeekStaysMondayFirst)
{
    TempDataDir dir;
    auto t = startIn(dir, QStringLiteral("German"));
    DatePickerWindow &date = t->program().dateDialog();
    auto *calendar = date.findChild<QCalendarWidget *>(QStringLiteral("TntMonthCalendar1"));
    ASSERT_TRUE(calendar);
    // The month is read from the calendar's own button, so the check covers the names the widget
    // paints.
    EXPECT_EQ(shownMonth(date), QString::fromUtf8("März")) << "today is 5 March 2024";
    EXPECT_EQ(calendar->locale().language(), QLocale::German);
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(t->main().monthCalendar()->locale().language(), QLocale::German);

    choose(t->find<QComboBox>(QStringLiteral("TntComboBox7")), QStringLiteral("English"));
    // Back in English, the calendar uses the default QLocale again, while Monday stays the first
    // day of the week.
    EXPECT_EQ(shownMonth(date), QLocale().standaloneMonthName(3)) << "the system's names, as before";
    EXPECT_EQ(calendar->locale(), QLocale());
    EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(t->main().monthCalendar()->locale(), QLocale());
}
