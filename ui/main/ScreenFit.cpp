#include "ui/main/ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// Where a span starts so that it lies within [first, first + room); a span too long keeps its start in.
int moveInto(int start, int length, int first, int room)
{
    return std::max(first, std::min(start, first + room - length));
}

} // namespace

void moveIntoScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = window.frameGeometry();
    window.move(moveInto(frame.left(), frame.width(), area.left(), area.width()),
                moveInto(frame.top(), frame.height(), area.top(), area.height()));
}
