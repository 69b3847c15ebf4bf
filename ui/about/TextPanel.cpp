/*
 * Scrolls a looping list of narrow strings upwards. The timer calls TimerTick, which moves
 * PixelOffset up by the step size and advances TopIndex once a whole line has passed. Paint then
 * renders the visible rows into an off-screen image and asks for a repaint. paintEvent runs Paint
 * with m_inPaintEvent set, so no further update is queued, then draws the optional single border
 * and copies the image inside it. drawnLines, shownPicture and copiesToScreen report what the last
 * Paint produced.
 */
#include "ui/about/TextPanel.h"

#include "core/common/TextEncoding.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QTimer>

#include <cstdlib>

TextPanel::TextPanel(QWidget *parent, const QString &name) : QWidget(parent), ScrollTimer(new QTimer(this))
{
    setObjectName(name);
    ScrollTimer->setObjectName(QStringLiteral("Timer") + name);
    ScrollTimer->setInterval(int(m_interval));
    connect(ScrollTimer, &QTimer::timeout, this, &TextPanel::TimerTick);
    ScrollTimer->start();
    // Qt buffers every widget's painting already; the panel needs no double buffering of its own.
}

void TextPanel::setInterval(quint32 interval)
{
    m_interval = interval;
    ScrollTimer->setInterval(int(interval));
}

void TextPanel::setEnableTimer(bool enable)
{
    m_enableTimer = enable;
    if (enable)
        ScrollTimer->start();
    else
        ScrollTimer->stop();
}

void TextPanel::setBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    update();
}

QRect TextPanel::clientRect() const
{
    // The client area is the widget shrunk by the border on each side but kept at the origin,
    // because paintEvent draws the picture offset by the border.
    const int border = m_borderStyle == bsSingle ? 1 : 0;
    return QRect(0, 0, width() - 2 * border, height() - 2 * border);
}

void TextPanel::frame3D(QPainter &painter, QRect &rect, const QColor &topLeft, const QColor &bottomRight,
                        int width) const
{
    // Each pass draws one ring, top and left in one colour and right and bottom in the other, then
    // shrinks rect by a pixel per side, so callers get back the rect inside the frame. A width of
    // 0 draws nothing and leaves rect unchanged.
    for (int i = 0; i < width; ++i) {
        const int l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
        painter.setPen(topLeft);
        painter.drawLine(l, b, l, t);
        painter.drawLine(l, t, r, t);
        painter.setPen(bottomRight);
        painter.drawLine(r, t, r, b);
        painter.drawLine(r, b, l, b);
        rect.adjust(1, 1, -1, -1);
    }
}

void TextPanel::drawBevel(QPainter &painter, QRect &rect, Bevel bevel) const
{
    if (bevel == bvNone)
        return;
    QColor highlight = palette().color(QPalette::Light);
    QColor shadow = palette().color(QPalette::Dark);
    // A lowered bevel is the raised one with its light and dark colours swapped.
    if (bevel == bvLowered)
        std::swap(highlight, shadow);
    frame3D(painter, rect, highlight, shadow, BevelWidth);
}

void TextPanel::Paint()
{
    QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    QRect r = clientRect();
    drawBevel(painter, r, BevelOuter);
    frame3D(painter, r, Color, Color, BorderWidth);
    drawBevel(painter, r, BevelInner);
    // Qt draws no themed parent background behind a panel, so the panel colour is always filled.
    painter.fillRect(r, Color);

    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setFont(m_textFont);
    painter.setPen(TextColor);
    // The line height is the height of a single "W" in the text font, measured again at every
    // paint, so a font change shows on the next tick. rows counts the whole lines that fit, and
    // the loop draws one more to fill the partly visible line at the bottom.
    LineHeight = QFontMetrics(m_textFont, &picture).size(Qt::TextSingleLine, QStringLiteral("W")).height();
    const int rows = LineHeight > 0 ? height() / LineHeight : 0;

    // Lines are inset 3 pixels from each side and start at PixelOffset, which is 0 or negative, so
    // the first line slides out over the top.
    QRect line(QPoint(3, PixelOffset), QPoint(width() - 3 - 1, PixelOffset + LineHeight - 1));
    Qt::Alignment alignment = m_textAlignment;
    const bool rightToLeft = BiDi == bdRightToLeft && QLocale::system().textDirection() == Qt::RightToLeft;
    if (rightToLeft) {
        if (alignment & Qt::AlignLeft)
            alignment = Qt::AlignRight;
        else if (alignment & Qt::AlignRight)
            alignment = Qt::AlignLeft;
        painter.setLayoutDirection(Qt::RightToLeft);
    }
    // AlignAbsolute keeps left and right literal after the swap above, so the painter's
    // right-to-left direction does not mirror them again.
    const int flags =
        int(alignment | Qt::AlignVCenter | Qt::AlignAbsolute) | Qt::TextExpandTabs | Qt::TextSingleLine;

    m_drawn.clear();
    if (m_items.isEmpty())
        return;
    // TopIndex is saved and restored around the loop because wrapping changes it. With 5 items and
    // TopIndex 2, i = 1 and 2 draw items 3 and 4. At i = 3 the index would be 5, so TopIndex
    // becomes -3 and items 0, 1 and onward follow.
    PaintedTopIndex = TopIndex;
    const qsizetype count = m_items.size();
    for (int i = 1; i <= rows + 1; ++i) {
        if (TopIndex + i >= count)
            TopIndex = -i;
        const int index = TopIndex + i;
        painter.drawText(line, flags, fromAnsi(m_items[index]));
        m_drawn.append({index, line});
        line.translate(0, LineHeight);
    }
    TopIndex = PaintedTopIndex;
    painter.end();

    // The picture is kept for paintEvent to copy. Outside a paint event, update schedules that
    // copy; every Paint adds one to the count of copies.
    m_shown = picture;
    ++m_copies;
    if (!m_inPaintEvent)
        update();
}

void TextPanel::TimerTick()
{
    // The panel's own flag, not whether its window is on screen: the text moves on while hidden.
    if (testAttribute(Qt::WA_WState_ExplicitShowHide) && testAttribute(Qt::WA_WState_Hidden))
        return;
    // Once the offset has moved a full line, it is moved back by one line and the next top line
    // follows the last painted one, wrapping at the item count. With LineHeight 14 and step 1, an
    // offset of -14 becomes 0.
    PixelOffset -= m_stepSize;
    if (std::abs(PixelOffset) >= LineHeight) {
        PixelOffset += LineHeight;
        TopIndex = m_items.isEmpty() ? 0 : int((PaintedTopIndex + 1) % m_items.size());
    }
    Paint();
}

void TextPanel::paintEvent(QPaintEvent *)
{
    // The flag stops Paint from calling update while a paint event is already running.
    m_inPaintEvent = true;
    Paint();
    m_inPaintEvent = false;
    QPainter painter(this);
    const int border = m_borderStyle == bsSingle ? 1 : 0;
    // A single border is a 1-pixel rectangle in the palette's shadow colour; the picture is
    // clipped to the area inside it.
    if (border) {
        painter.setPen(palette().color(QPalette::Shadow));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect client = rect().adjusted(border, border, -border, -border);
    painter.setClipRect(client);
    if (!m_shown.isNull())
        painter.drawImage(client.topLeft(), m_shown);
}
