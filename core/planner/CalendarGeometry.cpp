/*
 * Turns day numbers, month layout and stored item records into the numbers that painting and hit
 * tests share. CalendarGrid places a month's days into week rows and gives each cell's rectangles
 * from its row and column. CalendarItems indexes the three-line records by day number, and hitTest
 * combines both to find what a point lies on. gradientLines works out the colour for each pixel
 * line of a gradient.
 */
#include "core/planner/CalendarGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Day number 0; for example, day 2 is 1 January 1900, and negative numbers reach earlier dates.
const QDate kDayZero(1899, 12, 30);

// The range of dates the calendar can show (1 January 100 to 31 December 9999).
constexpr double kFirstDay = -657434;
constexpr double kLastDay = 2958465;

} // namespace

QDate dateFromDayNumber(qint64 day)
{
    return kDayZero.addDays(day);
}

qint64 dayNumberOf(QDate date)
{
    return kDayZero.daysTo(date);
}

std::optional<qint64> parseDayNumber(QByteArrayView line)
{
    QByteArray text = line.trimmed().toByteArray();
    // A file written where the decimal separator is a comma still counts.
    text.replace(',', '.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < kFirstDay || value >= kLastDay + 1)
        return std::nullopt;
    return qint64(std::trunc(value));
}

// The walk fills cells row by row, Monday to Sunday, and places the next day only in the column of
// its weekday. It stops once the month's last day is placed, so leading empty columns get no cell.
CalendarGrid::CalendarGrid(QDate anyDayOfMonth, QSize size)
    : m_rows(anyDayOfMonth.isValid() ? rowsOf(anyDayOfMonth) : 0), m_cellWidth((size.width() - 2) / 7),
      m_rowHeight(m_rows > 0 ? (size.height() - 2) / m_rows : 0), m_height(size.height())
{
    if (m_rows == 0)
        return;
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    const int days = first.daysInMonth();
    int day = 1;
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < 7; ++c) {
            if (day > days)
                return;
            const QDate date = first.addDays(day - 1);
            if (date.dayOfWeek() == c + 1) {
                m_cells.append({r, c, date});
                ++day;
            }
        }
}

int CalendarGrid::rowsOf(QDate anyDayOfMonth)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // Example: a 28-day month starting on a Monday gives ceil(21 / 7) + 1 = 4 rows, and a 31-day
    // month starting on a Sunday gives ceil(30 / 7) + 1 = 6.
    return int(std::ceil((first.dayOfWeek() + first.daysInMonth() - 8) / 7.0)) + 1;
}

CellEdges CalendarGrid::frame(const CalendarCell &cell) const
{
    const int x = cell.column * m_cellWidth, y = cell.row * m_rowHeight;
    return {x + 3, y + 3, x + m_cellWidth + 1, y + m_rowHeight + 1};
}

CellEdges CalendarGrid::gradient(const CalendarCell &cell) const
{
    const int x = cell.column * m_cellWidth, y = cell.row * m_rowHeight;
    return {x + 4, y + 4, x + m_cellWidth, y + m_rowHeight};
}

CellEdges CalendarGrid::label(const CalendarCell &cell) const
{
    const int x = cell.column * m_cellWidth, y = cell.row * m_rowHeight;
    return {x + 7, y + 7, x + m_cellWidth, y + m_rowHeight + 7};
}

CellEdges CalendarGrid::itemBox(const CalendarCell &cell, int lineHeight, int k) const
{
    const int x = cell.column * m_cellWidth, y = cell.row * m_rowHeight;
    return {x + 7, y + 7 + lineHeight * k, x + m_cellWidth - 1, y + 7 + lineHeight * (k + 1)};
}

CellEdges CalendarGrid::itemText(const CalendarCell &cell, int lineHeight, int k) const
{
    const int x = cell.column * m_cellWidth, y = cell.row * m_rowHeight;
    return {x + 9, y + 8 + lineHeight * k, x + m_cellWidth - 2, y + 6 + lineHeight * (k + 1)};
}

bool CalendarGrid::hidesItemBox(const CalendarCell &cell, const CellEdges &box) const
{
    if (box.top >= m_height)
        return true;
    if (m_rowHeight <= 0 || box.top < 3)
        return false;
    // Frames start 3 pixels below their row's origin, so the row is found from the box top minus
    // 3. Example: with a row height of 80, a top of 170 falls in row 2.
    const int row = (box.top - 3) / m_rowHeight;
    if (row <= cell.row || row >= m_rows)
        return false;
    // The cell of that row in the same column holds the day a whole number of weeks later.
    const QDate below = cell.date.addDays(7 * (row - cell.row));
    if (below.month() != cell.date.month())
        return false;
    const CellEdges frame = this->frame({row, cell.column, below});
    return box.left >= frame.left && box.right <= frame.right && box.top >= frame.top &&
           box.bottom <= frame.bottom;
}

CalendarItems::CalendarItems(QList<QByteArray> lines) : m_lines(std::move(lines))
{
    for (qsizetype i = 0; i < m_lines.size() - 1; i += 3)
        if (const std::optional<qint64> day = parseDayNumber(m_lines[i]))
            m_byDay[*day].append(int(i));
}

QList<int> CalendarItems::itemsOn(QDate date) const
{
    return m_byDay.value(dayNumberOf(date));
}

QList<int> CalendarItems::itemsBetween(QDate first, QDate last) const
{
    const qint64 from = dayNumberOf(first);
    const qint64 to = dayNumberOf(last);
    QList<qint64> days;
    for (auto it = m_byDay.cbegin(); it != m_byDay.cend(); ++it)
        if (it.key() >= from && it.key() <= to)
            days.append(it.key());
    // The hash has no order, so the matching days are sorted to give day order.
    std::sort(days.begin(), days.end());
    QList<int> found;
    for (qint64 day : days)
        found.append(m_byDay.value(day));
    return found;
}

CalendarHit hitTest(const CalendarGrid &grid, const CalendarItems &items, int lineHeight, QPoint point)
{
    CalendarHit hit;
    // Cells are walked in painting order, and each later match overwrites hit, so the last painted
    // cell or box wins.
    for (const CalendarCell &cell : grid.cells()) {
        if (grid.frame(cell).contains(point))
            hit = CalendarHit{CalendarHit::Day, cell.date, -1};
        const QList<int> onDay = items.itemsOn(cell.date);
        if (onDay.isEmpty() || lineHeight <= 0)
            continue;
        // The boxes of one cell stack without overlap, so at most one of them holds the point.
        const CellEdges first = grid.itemBox(cell, lineHeight, 1);
        if (point.y() < first.top || point.x() < first.left || point.x() >= first.right)
            continue;
        // Box 1 starts one line below the label line. The bottom is not checked, so boxes that
        // spill into cells further down still count here, unless a later cell overwrites the hit.
        const qsizetype k = (point.y() - first.top) / lineHeight + 1;
        if (k <= onDay.size())
            hit = CalendarHit{CalendarHit::Item, cell.date, onDay[k - 1]};
    }
    return hit;
}

QString FormatDayLabel(int style, QDate date)
{
    const int d = date.day(), m = date.month(), y = date.year();
    switch (style) {
    case 1:
        return QString::asprintf("%02d.%02d.%d", d, m, y);
    case 2:
        return QString::asprintf("%d.%02d.%02d", y, m, d);
    default:
        return QString::asprintf("%02d.%02d.%d", m, d, y);
    }
}

QList<GradientLine> gradientLines(int extent, const QList<GradientColour> &colours)
{
    const qsizetype n = colours.size() - 1;
    if (n <= 0)
        throw MathError(QStringLiteral("Es müssen mindestens zwei Farben angegeben werden."));
    // Halves round to the even neighbour.
    const int seg = int(std::nearbyint(double(extent) / double(n)));
    QList<GradientLine> lines;
    for (qsizetype i = 0; i < n; ++i) {
        // The last segment ends at extent - 1, and each segment's first line repeats the previous
        // one's end. Example: extent 10 with three colours gives seg 5, positions 0..5 and then
        // 5..9.
        const int len = i == n - 1 ? extent - int(i) * seg - 1 : seg;
        const GradientColour &from = colours[i], &to = colours[i + 1];
        for (int k = 0; k <= len; ++k) {
            const double t = len == 0 ? 0.0 : double(k) / len;
            const auto channel = [t](int a, int b) { return int(std::trunc(a + (b - a) * t)); };
            lines.append(GradientLine{
                int(i) * seg + k,
                {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)}});
        }
    }
    return lines;
}
