/*
 * Paints the label's pixmap fitted and centred in the contents area, or the plain label when there
 * is none.
 */
#include "ui/editor/PicturePreview.h"

#include <QPainter>

void PicturePreview::paintEvent(QPaintEvent *event)
{
    const QPixmap picture = pixmap();
    if (picture.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QFrame::paintEvent(event); // the frame only: the label would stretch the picture
    const QRect area = contentsRect();
    // E.g. a 400×200 picture in a 100×100 area gives 100×50, with 25 free above and below.
    QRect target(QPoint(), picture.size().scaled(area.size(), Qt::KeepAspectRatio));
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}
