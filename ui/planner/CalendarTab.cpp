/*
 * Shows a month calendar of planned dishes, stored as a flat list of byte lines in which planDish
 * appends three lines per dish: the day number, the recipe name and an empty line. The list is
 * loaded from and saved to a file in the data directory, and every edit goes through replaceItems,
 * which updates the calendar first and writes the file afterwards. askDate requires setDateDialog
 * to have been called; choosing a month and planning a dish both go through it. A right-click
 * records the item index that Delete later removes; a double-click asks for the dish's recipe. The
 * shopping-list button turns a chosen range of planned dishes into a request for names the store
 * still holds.
 */
#include "ui/planner/CalendarTab.h"

#include "core/common/InterfaceLanguage.h"
#include "core/planner/CalendarGeometry.h"
#include "core/store/RecipeStore.h"
#include "ui/common/AppContext.h"
#include "ui/common/ColourScheme.h"
#include "ui/common/ErrorReport.h"
#include "ui/common/ThemeIcons.h"
#include "ui/planner/DatePickerWindow.h"
#include "ui/planner/MonthCalendar.h"
#include "ui/planner/MonthHeading.h"
#include "ui/planner/PlanRangeDialog.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The designed colours on a light scheme; on a dark one the palette's: its base under the days and the
// dishes, its text on them, its highlight around today.
void setUpColours(MonthCalendar &calendar, const QPalette &palette)
{
    // A dark scheme takes every colour from the palette, so the calendar follows the system theme.
    if (isDarkScheme(palette)) {
        calendar.setColor(palette.color(QPalette::Window));
        calendar.setTodayFontColor(palette.color(QPalette::Text));
        calendar.setGeneralFontColor(palette.color(QPalette::Text));
        calendar.setTodayMarginColor(palette.color(QPalette::Highlight));
        calendar.setSundayMarginColor(palette.color(QPalette::Mid));
        calendar.setWeekdayMaringColor(palette.color(QPalette::Text));
        calendar.setDayBackgroundColor(palette.color(QPalette::AlternateBase));
        calendar.setItemColor(palette.color(QPalette::Base));
        calendar.setItemMarginColor(palette.color(QPalette::Mid));
    } else {
        calendar.setColor(MonthCalendar::colourFromPacked(15461355));
        calendar.setTodayFontColor(Qt::black);
        calendar.setGeneralFontColor(Qt::black);
        calendar.setTodayMarginColor(QColor(0, 0, 128));
        calendar.setSundayMarginColor(QColor(128, 128, 128));
        calendar.setWeekdayMaringColor(Qt::black);
        calendar.setDayBackgroundColor(MonthCalendar::colourFromPacked(16316664));
        calendar.setItemColor(QColor(255, 251, 240));
        calendar.setItemMarginColor(MonthCalendar::colourFromPacked(6316128));
    }
    // Orange reads on either scheme.
    calendar.setSundayFontColor(MonthCalendar::colourFromPacked(33012));
    // This value is set after the branch, so it is the same on both schemes.
    calendar.setDayBackgroundColor2(MonthCalendar::colourFromPacked(13556206));
}

} // namespace

// The two buttons start without a parent; adding them to the toolbar reparents them.
CalendarTab::CalendarTab(AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_file(context.dataDir), m_dateButton(new QToolButton),
      m_planToListButton(new QToolButton), m_calendar(new MonthCalendar(this)), m_popup(new QMenu(this)),
      m_deleteAction(new QAction(QStringLiteral("Delete"), m_popup)), m_statusBar(new QStatusBar(this))
{
    setObjectName(QStringLiteral("TntTabSheet6"));

    auto *toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("calendarToolBar"));
    toolBar->setIconSize(QSize(24, 24));
    toolBar->setMovable(false);
    m_dateButton->setObjectName(QStringLiteral("TntToolButton2"));
    m_dateButton->setText(QStringLiteral("Date"));
    m_dateButton->setIcon(themeIcon(ThemeIcon::Calendar));
    m_dateButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_dateButton->setAutoRaise(true);
    m_dateButton->setMinimumSize(41, 31);
    toolBar->addWidget(m_dateButton);
    m_planToListButton->setObjectName(QStringLiteral("PlanToListButton"));
    m_planToListButton->setIcon(themeIcon(ThemeIcon::ShoppingList));
    m_planToListButton->setAutoRaise(true);
    m_planToListButton->setFixedSize(41, 31);
    toolBar->addWidget(m_planToListButton);
    // This gives the plan button its tooltip in the default language, so the button must already
    // exist here.
    setKitchenLanguage(m_language);

    m_calendar->setObjectName(QStringLiteral("RumaCalendar1"));
    const Platform &platform = m_context.platform;
    // When the platform supplies no clock, the system time is used.
    const auto now = [&platform] { return platform.now ? platform.now() : QDateTime::currentDateTime(); };
    m_calendar->setNow(now);
    m_calendar->setMonth(now());
    // Colours are set once here and set again on each PaletteChange in changeEvent.
    setUpColours(*m_calendar, palette());
    m_calendar->setDateStyle(0);
    m_calendar->setTextAlignment(MonthCalendar::Alignment::Left);

    m_popup->setObjectName(QStringLiteral("TntPopupMenu1"));
    m_deleteAction->setObjectName(QStringLiteral("Delete1"));
    m_popup->addAction(m_deleteAction);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(new MonthHeading(*m_calendar, this));
    // Stretch 1 gives the calendar all spare height between the heading and the status bar.
    layout->addWidget(m_calendar, 1);
    m_statusBar->setObjectName(QStringLiteral("CalendarStatusBar"));
    m_statusBar->setSizeGripEnabled(false);
    layout->addWidget(m_statusBar);

    connect(m_dateButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &CalendarTab::chooseMonth));
    connect(m_planToListButton, &QToolButton::clicked, this,
            reportingErrors(platform, this, &CalendarTab::planToShoppingList));
    connect(m_deleteAction, &QAction::triggered, this,
            reportingErrors(platform, this, &CalendarTab::deleteChosenDish));
    // These signals carry arguments, so they go through lambdas that call runReportingErrors
    // instead of reportingErrors.
    connect(m_calendar, &MonthCalendar::mouseReleased, this,
            [this, &platform](Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos) {
                runReportingErrors(platform, [&] { showDishMenu(button, modifiers, pos); });
            });
    connect(m_calendar, &MonthCalendar::dayDoubleClicked, this,
            [this, &platform](bool item, QDate date, int index) {
                runReportingErrors(platform, [&] { openDish(item, date, index); });
            });
}

void CalendarTab::changeEvent(QEvent *event)
{
    // The colour scheme changed while the program runs.
    if (event->type() == QEvent::PaletteChange)
        setUpColours(*m_calendar, palette()); // the calendar's own follows after this event
    QWidget::changeEvent(event);
}

void CalendarTab::loadItems()
{
    // When nothing can be loaded, the calendar keeps the items it already has.
    if (std::optional<QList<QByteArray>> items = m_file.load())
        m_calendar->setItems(std::move(*items));
}

void CalendarTab::setMonth(const QDateTime &month)
{
    m_calendar->setMonth(month);
}

void CalendarTab::setDateStyle(int style)
{
    m_calendar->setDateStyle(style);
}

void CalendarTab::setDateDialog(DatePickerWindow &dialog)
{
    m_dateDialog = &dialog;
}

void CalendarTab::setKitchenLanguage(Language language)
{
    m_language = language;
    m_planToListButton->setToolTip(
        MessagesIn(language).translate("CalendarTab", "Planned dishes to the shopping list"));
}

QDate CalendarTab::askDate()
{
    if (!m_dateDialog)
        throw Error(QStringLiteral("The date dialog is missing."));
    // The dialog is centred on this tab's window each time, because it is shared through
    // setDateDialog.
    m_dateDialog->centreOn(*window());
    // There is no cancel: however the dialog is closed, the day it shows is the answer.
    m_context.platform.execModal(*m_dateDialog);
    return m_dateDialog->selectedDate();
}

void CalendarTab::replaceItems(QList<QByteArray> items)
{
    // A change that cannot be written stays in memory and reaches the file with the next write.
    m_calendar->setItems(std::move(items));
    // The calendar's copy is saved, because the argument has been moved into it.
    m_file.save(m_calendar->items());
}

void CalendarTab::planDish(QByteArrayView name)
{
    const QDate date = askDate();
    QList<QByteArray> items = m_calendar->items();
    // A dish always adds three lines, for example the day number as text, "Soup" and an empty
    // line, so deleteChosenDish can remove it as one block.
    items << QByteArray::number(dayNumberOf(date)) << name.toByteArray() << QByteArray();
    replaceItems(std::move(items));
}

void CalendarTab::chooseMonth()
{
    // The calendar switches to the month that contains the chosen day, taken at midnight.
    m_calendar->setMonth(QDateTime(askDate(), QTime(0, 0)));
}

void CalendarTab::showDishMenu(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos)
{
    // Only a right-button release opens the menu; other buttons are ignored.
    if (button != Qt::RightButton)
        return;
    // The index is kept until Delete runs; -1 means no item lies under the pointer, and then no
    // menu is shown.
    m_calendarMenuIndex = m_calendar->GetItemAtPos(pos.x(), pos.y());
    if (m_calendarMenuIndex != -1)
        m_popup->popup(m_calendar->mapToGlobal(pos));
}

void CalendarTab::deleteChosenDish()
{
    QList<QByteArray> items = m_calendar->items();
    // The index is checked again because the items can change between the menu opening and Delete.
    if (m_calendarMenuIndex < 0 || m_calendarMenuIndex >= items.size())
        return;
    // This removes the dish's three lines, or fewer when the list ends early: with 7 lines and
    // index 6, only 1 line is removed.
    items.remove(m_calendarMenuIndex, std::min<qsizetype>(3, items.size() - m_calendarMenuIndex));
    replaceItems(std::move(items));
}

void CalendarTab::openDish(bool item, QDate, int index)
{
    const QList<QByteArray> &items = m_calendar->items();
    // The name is the line after index: with 4 lines, index 3 has no name line (3+1 ≥ 4) and
    // nothing opens.
    if (!item || index < 0 || index + 1 >= items.size())
        return;
    emit openRecipeRequested(items[index + 1]);
}

void CalendarTab::planToShoppingList()
{
    // The dialog opens on the coming week as counted from the platform's clock.
    const auto [first, last] = comingWeek(m_context.platform.now().date());
    // The dialog's calendars speak the language the month calendar was given.
    PlanRangeDialog dialog(m_language, m_calendar->locale(), first, last, window());
    // Cancelling leaves the shopping list and the status bar unchanged.
    if (m_context.platform.execModal(dialog) != QDialog::Accepted)
        return;

    const CalendarItems items(m_calendar->items());
    QList<QByteArray> names;
    QStringList missing;
    // Each index returned here is a dish's day line, so its name sits at index + 1.
    for (int index : items.itemsBetween(dialog.firstDay(), dialog.lastDay())) {
        const QByteArray &name = items.lines()[index + 1];
        // A dish planned twice is added twice, while a missing name is listed only once, compared
        // by its displayed text.
        if (m_context.store.findFirst(name))
            names.append(name);
        else if (const QString shown = QString::fromUtf8(name); !missing.contains(shown))
            missing.append(shown);
    }
    const MessagesIn messages(m_language);
    // The request is sent only when there are names, but the status bar always shows the count,
    // including 0.
    if (!names.isEmpty())
        emit shoppingListRequested(names);
    m_statusBar->showMessage(
        messages.translate("CalendarTab", "Planned dishes put on the shopping list: %1").arg(names.size()));
    if (missing.isEmpty())
        return;
    //: between two dish names
    const QString separator = messages.translate("CalendarTab", ", ");
    m_context.platform.showMessage(
        messages
            .translate("CalendarTab", "These planned dishes have no recipe any more and were left out: %1")
            .arg(missing.join(separator)));
}
