/*
 * A borderless splash widget holding only the logo, sized to the picture and centred each time it
 * is shown.
 */
#include "ui/main/SplashWindow.h"

#include "ui/common/Logo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(new QLabel(this))
{
    setObjectName(QStringLiteral("TForm6"));
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_picture->setScaledContents(true);
    m_picture->setPixmap(saffinLogo());
}

void SplashWindow::showEvent(QShowEvent *event)
{
    const QSize size = m_picture->pixmap().size();
    setFixedSize(size);
    m_picture->setGeometry(0, 0, size.width(), size.height());
    // Without a primary screen the window keeps its position; e.g. a 400×300 logo on a 1920×1040
    // area at the origin lands at (759, 369).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    QWidget::showEvent(event);
}
