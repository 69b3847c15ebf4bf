/*
 * Paints a month of day cells with the items planned on each, and turns mouse presses into day and
 * item hits. Painting and hit testing both build the same CalendarGrid from the month and the
 * widget size and use the same lineHeight, so the boxes hit are the boxes drawn. lineHeight
 * depends on m_itemFontHeight, which is set only while painting a day that has items; until then
 * item boxes are 4 pixels high for hit testing. A press records its hit in m_hitKind, m_hitDate
 * and m_hitIndex, and release and double-click report that recorded hit through signals.
 */
#include "ui/planner/MonthCalendar.h"

#include <QFontInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

MonthCalendar::MonthCalendar(QWidget *parent)
    : QWidget(parent), m_month(m_now()), m_color(palette().color(QPalette::Button))
{
    // paintMonth covers the whole rectangle, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MonthCalendar::setItems(QList<QByteArray> items)
{
    m_items = CalendarItems(std::move(items));
    update();
}

void MonthCalendar::setMonth(const QDateTime &month)
{
    m_month = month;
    update();
    // Emitted after the repaint is scheduled, for listeners such as the month heading.
    emit monthChanged();
}

QColor MonthCalendar::colourFromPacked(quint32 packed)
{
    // Packed 0x0000FF gives red (255,0,0) and 0xFF0000 gives blue; bits above the lowest 24 are
    // dropped.
    return QColor(int(packed & 0xFF), int((packed >> 8) & 0xFF), int((packed >> 16) & 0xFF));
}

void MonthCalendar::setColour(QColor &member, const QColor &value)
{
    member = value;
    update();
}

CalendarGrid MonthCalendar::grid() const
{
    // Built anew on each call, so it always follows the current size and month.
    return CalendarGrid(m_month.date(), size());
}

int MonthCalendar::GetItemAtPos(int x, int y) const
{
    const CalendarHit hit = hitTest(grid(), m_items, lineHeight(), QPoint(x, y));
    return hit.kind == CalendarHit::Item ? hit.index : -1;
}

double MonthCalendar::GetDayAtPos(int x, int y) const
{
    const CalendarHit hit = hitTest(grid(), m_items, lineHeight(), QPoint(x, y));
    // A hit on a cell or on one of its items both give that cell's day.
    return hit.kind == CalendarHit::None ? -1.0 : double(dayNumberOf(hit.date));
}

void MonthCalendar::DrawGradient(QPainter &painter, const QRect &rect, bool verticalLines,
                                 const QList<QColor> &colours)
{
    QList<GradientColour> channels;
    channels.reserve(colours.size());
    for (const QColor &c : colours)
        channels.append({c.red(), c.green(), c.blue()});
    // With verticalLines the strips run across the width, one per column; otherwise one per row of
    // the height.
    const int extent = verticalLines ? rect.width() : rect.height();
    // Filling one-pixel strips leaves the painter's pen as it was.
    for (const GradientLine &line : gradientLines(extent, channels)) {
        const QColor colour(line.colour.red, line.colour.green, line.colour.blue);
        if (verticalLines)
            painter.fillRect(QRect(rect.left() + line.pos, rect.top(), 1, rect.height()), colour);
        else
            painter.fillRect(QRect(rect.left(), rect.top() + line.pos, rect.width(), 1), colour);
    }
}

int MonthCalendar::fontHeight() const
{
    const int pixels = font().pixelSize();
    // pixelSize is -1 for a font set in points, so QFontInfo supplies the resolved pixel size
    // instead.
    return pixels > 0 ? pixels : QFontInfo(font()).pixelSize();
}

void MonthCalendar::paintEvent(QPaintEvent *)
{
    // The month is drawn off-screen and copied in one go, so the grid never flickers.
    const qreal ratio = devicePixelRatioF();
    // The buffer is sized in device pixels while the painter keeps working in logical ones: a
    // 300×200 widget at ratio 2 gets a 600×400 pixmap that drawPixmap at (0,0) fits back over the
    // widget.
    QPixmap buffer(size() * ratio);
    buffer.setDevicePixelRatio(ratio);
    {
        QPainter painter(&buffer);
        // The inner scope ends this painter before the buffer is drawn onto the widget.
        paintMonth(painter);
    }
    QPainter(this).drawPixmap(0, 0, buffer);
}

void MonthCalendar::drawPanelFrame(QPainter &painter)
{
    const int w = width(), h = height();
    // The panel colour fills everything, then light top and left edges and dark bottom and right
    // edges, one pixel each, give a raised frame.
    painter.fillRect(rect(), m_color);
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    painter.fillRect(QRect(0, 0, w, 1), light);
    painter.fillRect(QRect(0, 0, 1, h), light);
    painter.fillRect(QRect(0, h - 1, w, 1), dark);
    painter.fillRect(QRect(w - 1, 0, 1, h), dark);
}

void MonthCalendar::drawText(QPainter &painter, const CellEdges &edges, const QString &text)
{
    int align = Qt::AlignLeft;
    if (m_textAlignment == Alignment::Right)
        align = Qt::AlignRight;
    else if (m_textAlignment == Alignment::Centre)
        align = Qt::AlignHCenter;
    painter.drawText(edges.toRect(), align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextExpandTabs, text);
}

void MonthCalendar::paintMonth(QPainter &painter)
{
    drawPanelFrame(painter);
    const CalendarGrid cells = grid();
    const QDate today = m_now().date();
    QFont labelFont = font();
    labelFont.setBold(true);
    QFont itemFont = font();
    itemFont.setBold(false);
    // The day cells fade into the palette's base, and the dishes are written in its text colour.
    const QColor base = palette().color(QPalette::Base);
    const QColor textColour = palette().color(QPalette::Text);
    const int height = this->height();

    for (const CalendarCell &cell : cells.cells()) {
        // Today is tested first, so a Sunday that is today takes the today colours.
        QColor margin = m_weekdayMargin, label = m_generalFont;
        if (cell.date == today) {
            margin = m_todayMargin;
            label = m_todayFont;
        } else if (cell.date.dayOfWeek() == Qt::Sunday) {
            margin = m_sundayMargin;
            label = m_sundayFont;
        }
        const QRect frame = cells.frame(cell).toRect();
        painter.fillRect(frame, m_dayBackground);
        painter.setPen(margin);
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one pixel so the one-pixel pen stays inside the cell's frame.
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        DrawGradient(painter, cells.gradient(cell).toRect(), false, {m_dayBackground, base});

        painter.setFont(labelFont);
        painter.setPen(label);
        // An opaque background paints the day background behind the label, so the gradient does
        // not show through the text.
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(m_dayBackground);
        drawText(painter, cells.label(cell), FormatDayLabel(m_dateStyle, cell.date));
        // Back to transparent so item text has no background of its own.
        painter.setBackgroundMode(Qt::TransparentMode);

        const QList<int> onDay = m_items.itemsOn(cell.date);
        if (onDay.isEmpty())
            continue;
        // Example: a 12-pixel font gives lineHeight 16, used both for these boxes and for later
        // hit tests.
        m_itemFontHeight = fontHeight();
        painter.setFont(itemFont);
        for (qsizetype k = 1; k <= onDay.size(); ++k) {
            const CellEdges box = cells.itemBox(cell, lineHeight(), int(k));
            if (box.top >= height)
                break; // the rest runs on below the control
            if (cells.hidesItemBox(cell, box))
                continue; // a cell painted later covers it whole
            painter.fillRect(box.toRect(), m_item);
            painter.setPen(m_itemMargin);
            painter.drawRect(box.toRect().adjusted(0, 0, -1, -1));
            painter.setPen(textColour);
            drawText(painter, cells.itemText(cell, lineHeight(), int(k)),
                     QString::fromUtf8(m_items.lines().value(onDay[k - 1] + 1)));
        }
    }
}

void MonthCalendar::pressAt(QPoint point)
{
    const CalendarHit hit = hitTest(grid(), m_items, lineHeight(), point);
    if (hit.kind == CalendarHit::None)
        return; // a press beside every cell keeps the last hit
    m_hitKind = hit.kind;
    m_hitDate = hit.date;
    m_hitIndex = hit.index;
}

void MonthCalendar::mousePressEvent(QMouseEvent *event)
{
    // Any button hit-tests, so a right press also moves the recorded hit that HitKind, HitDate and
    // HitIndex return.
    pressAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
}

void MonthCalendar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A click needs the left button pressed on this widget and released inside it; the day
    // reported is the one hit at the press, not where the release falls.
    const bool clicked = event->button() == Qt::LeftButton && m_leftPressed && rect().contains(pos);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    // m_hitKind stays -1 until the first press lands on a cell.
    if (clicked && m_hitKind != -1)
        emit dayClicked(m_hitKind == CalendarHit::Item, m_hitDate, m_hitIndex);
    // Sent for every button, after any dayClicked.
    emit mouseReleased(event->button(), event->modifiers(), pos);
}

void MonthCalendar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press is hit-tested like any other before the double click is reported.
    pressAt(event->position().toPoint());
    // Unlike a click, no earlier press is required here.
    if (event->button() == Qt::LeftButton && m_hitKind != -1)
        emit dayDoubleClicked(m_hitKind == CalendarHit::Item, m_hitDate, m_hitIndex);
}
