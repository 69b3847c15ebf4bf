/*
 * Paints three 24 by 24 icons with QPainter onto the transparent pixmaps that blank() gives, so
 * everything outside the drawn shapes shows the background.
 */
#include "planner/PlannerIcons.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap blank()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

} // namespace

QIcon calendarIcon()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(2, 4, 19, 17);
    // A red strip across the top forms the calendar's header.
    p.fillRect(3, 5, 18, 4, QColor(200, 40, 40));
    p.setPen(QColor(150, 150, 150));
    // Vertical lines at x 7, 12 and 17 and horizontal ones at y 13 and 17 make the grid of days.
    for (int x = 7; x < 21; x += 5)
        p.drawLine(x, 9, x, 20);
    for (int y = 13; y < 21; y += 4)
        p.drawLine(3, y, 20, y);
    // One dark blue cell stands out as the marked day.
    p.fillRect(13, 14, 4, 3, QColor(0, 0, 128));
    p.setPen(QColor(64, 64, 64));
    // Two short strokes over the top edge form the binding rings.
    p.drawLine(7, 2, 7, 6);
    p.drawLine(16, 2, 16, 6);
    return QIcon(pixmap);
}

QIcon printerIcon()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    p.drawRect(6, 2, 11, 8); // paper going in
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(2, 9, 19, 8); // body
    p.setBrush(Qt::white);
    p.drawRect(6, 14, 11, 7); // printed page
    p.setPen(QColor(120, 120, 120));
    p.drawLine(8, 17, 15, 17);
    p.drawLine(8, 19, 13, 19);
    p.fillRect(17, 11, 2, 2, QColor(0, 160, 0));
    return QIcon(pixmap);
}

QIcon mergeIcon()
{
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    // Antialiasing smooths the slanted connecting lines.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::white);
    // Two small lists on the left and a taller one on the right.
    p.drawRect(1, 2, 8, 10);
    p.drawRect(1, 13, 8, 9);
    p.drawRect(15, 6, 8, 13);
    p.setPen(QPen(QColor(40, 110, 40), 1.6));
    p.drawLine(QPointF(9, 7), QPointF(15, 11));
    p.drawLine(QPointF(9, 17), QPointF(15, 14));
    p.setPen(QColor(120, 120, 120));
    // Lines at y 9, 12 and 15 draw the merged list's rows.
    for (int y = 9; y < 18; y += 3)
        p.drawLine(17, y, 21, y);
    return QIcon(pixmap);
}
