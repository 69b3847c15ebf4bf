/*
 * Paints the month and year, and below them the weekday names, over a MonthCalendar, taking the
 * month, language and column layout from that calendar. It repaints when the calendar emits
 * monthChanged and, through an event filter on the calendar, when the calendar's locale or size
 * changes. The calendar is held by reference and must outlive the heading.
 */
#include "ui/planner/MonthHeading.h"

#include "ui/planner/MonthCalendar.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

MonthHeading::MonthHeading(MonthCalendar &calendar, QWidget *parent) : QWidget(parent), m_calendar(calendar)
{
    setObjectName(QStringLiteral("CalendarHeading"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The calendar's month, language and width decide what is written where.
    m_calendar.installEventFilter(this);
    // qOverload<> picks the argument-less update() from its overloads.
    connect(&m_calendar, &MonthCalendar::monthChanged, this, qOverload<>(&QWidget::update));
}

QString MonthHeading::monthText() const
{
    const QDate month = m_calendar.month().date();
    // The standalone name is the form for a month shown by itself, e.g. "März" rather than a form
    // used inside a date.
    return m_calendar.locale().standaloneMonthName(month.month()) + QLatin1Char(' ') +
           QString::number(month.year());
}

QStringList MonthHeading::weekdayNames() const
{
    QStringList names;
    // Qt::Monday is 1 and Qt::Sunday 7, so index 0 is Monday, matching column 0.
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        names << m_calendar.locale().standaloneDayName(day, QLocale::ShortFormat);
    return names;
}

int MonthHeading::lineHeight() const
{
    return QFontMetrics(font()).height() + 4;
}

QSize MonthHeading::sizeHint() const
{
    // Two text lines plus two pixels high; as wide as the calendar wants to be.
    return {m_calendar.sizeHint().width(), 2 * lineHeight() + 2};
}

bool MonthHeading::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::Resize)
        update();
    // Returning false lets the calendar still handle the event itself.
    return false;
}

void MonthHeading::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    const int line = lineHeight();
    painter.drawText(QRect(0, 0, width(), line), Qt::AlignCenter, monthText());
    // Each name over its column, where the calendar's first week lays its cells.
    painter.setFont(font());
    const QStringList names = weekdayNames();
    const CalendarGrid grid = m_calendar.grid();
    // Moves calendar coordinates into the heading's; both x() values are relative to their
    // parents, so this lines up only when the two share a parent. Calendar at x 10 and heading at
    // x 0 give an offset of 10.
    const int offset = m_calendar.x() - x();
    QList<bool> named(7, false);
    // The first cell met in each column supplies that column's edges; named stops later weeks from
    // writing the name again, and columns outside 0 to 6 are skipped.
    for (const CalendarCell &cell : grid.cells()) {
        if (cell.column < 0 || cell.column > 6 || named[cell.column])
            continue;
        named[cell.column] = true;
        const QRect column = grid.frame(cell).toRect();
        painter.drawText(QRect(column.left() + offset, line, column.width(), line), Qt::AlignCenter,
                         names.at(cell.column));
    }
}
