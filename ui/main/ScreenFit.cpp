#include "ui/main/ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Where a span starts so that it lies within [first, first + room); a span too long keeps its start in.
int moveInto(int start, int length, int first, int room)
{
    return std::max(first, std::min(start, first + room - length));
}

constexpr int kFrameWaitMs = 3000;

// Fits the window at the first of its moves and resizes that comes with a frame, then goes.
class FitWhenFramed : public QObject {
public:
    explicit FitWhenFramed(QWidget &window) : QObject(&window), m_window(window)
    {
        window.installEventFilter(this);
        QTimer::singleShot(kFrameWaitMs, this, [this] { finish(); });
        if (framed())
            fit();
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && framed())
            QTimer::singleShot(0, this, [this] { fit(); }); // after the window manager's own placing
        return false;
    }

private:
    bool framed() const
    {
        return m_window.windowHandle() && !m_window.windowHandle()->frameMargins().isNull();
    }
    void fit()
    {
        if (m_done)
            return;
        moveIntoScreen(m_window);
        finish();
    }
    void finish()
    {
        m_done = true;
        m_window.removeEventFilter(this);
        deleteLater();
    }

    QWidget &m_window;
    bool m_done = false;
};

} // namespace

void moveIntoScreen(QWidget &window)
{
    // The window manager places a maximised or full-screen window; moving it would take that state
    // away, and the next start would find a normal window.
    if (window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Once the window has its frame, a size taken from the screen alone (as a maximised window
    // leaves it) is too big by the frame: such a window shrinks until the frame fits as well. One
    // bigger than the screen by itself keeps its size, its top left in reach.
    const QSize frameExtra = window.frameGeometry().size() - window.size();
    const auto fitting = [](int length, int extra, int room) {
        return length <= room && length + extra > room ? room - extra : length;
    };
    const QSize fitted(fitting(window.width(), frameExtra.width(), area.width()),
                       fitting(window.height(), frameExtra.height(), area.height()));
    if (fitted != window.size())
        window.resize(fitted.expandedTo(window.minimumSize()));
    const QRect frame = window.frameGeometry();
    window.move(moveInto(frame.left(), frame.width(), area.left(), area.width()),
                moveInto(frame.top(), frame.height(), area.top(), area.height()));
}

void moveIntoScreenOnceFramed(QWidget &window)
{
    new FitWhenFramed(window);
}
