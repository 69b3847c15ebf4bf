// The built program's main window under a real window manager (openbox on Xvfb): a maximised window
// comes back maximised, a normal one wholly on the screen. Skipped where neither can be started.
#include "tests/support/TempDataDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Size of the virtual screen given to Xvfb, and the rectangle every frame must fit in.
constexpr int kScreenWidth = 1600, kScreenHeight = 1000;

// Waits until the check holds, looking every 100 ms; false when it did not within the time.
template <typename Check> bool waitFor(Check check, int ms)
{
    // Blocks the calling thread between looks, so no Qt events are processed; the checks here poll
    // outside processes and files instead. With ms = 10000 it looks about 100 times.
    QElapsedTimer clock;
    clock.start();
    while (!check()) {
        if (clock.elapsed() > ms)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// A process that is ended when the test is.
struct Started {
    // Each Started owns its QProcess; the destructor below stops it if it is still running.
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ~Started()
    {
        if (process->state() != QProcess::NotRunning) {
            // Asks politely first, kills after five seconds, then waits again so the process has
            // ended before the QProcess is destroyed.
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
    }
};

// A virtual screen with openbox managing its windows.
class ManagedDisplay {
public:
    // Empty when Xvfb or openbox is missing or does not come up.
    static std::unique_ptr<ManagedDisplay> start()
    {
        // All four tools are needed: Xvfb and openbox to run the screen, wmctrl and xprop to query
        // it.
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
            return nullptr;
        auto display = std::unique_ptr<ManagedDisplay>(new ManagedDisplay);
        // Tries display numbers 90 to 139, skipping any whose socket or lock file already exists
        // as taken.
        for (int number = 90; number < 140; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            display->m_name = QStringLiteral(":%1").arg(number);
            display->m_server.process->start(QStringLiteral("Xvfb"),
                                             {display->m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                                              QStringLiteral("%1x%2x24").arg(kScreenWidth).arg(kScreenHeight),
                                              QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
            QProcess &server = *display->m_server.process;
            // Success needs the server started, its socket present within ten seconds and the
            // server still running; the wait also ends early if the server exits, so a failed
            // number costs no full ten seconds.
            if (server.waitForStarted(5000) &&
                waitFor([&] { return QFile::exists(socket) || server.state() == QProcess::NotRunning; },
                        10000) &&
                server.state() == QProcess::Running)
                break;
            // On failure the server is killed and the name cleared, so if every number fails the
            // name is empty and start() gives up.
            display->m_server.process->kill();
            display->m_server.process->waitForFinished(5000);
            display->m_name.clear();
        }
        if (display->m_name.isEmpty())
            return nullptr;
        // openbox gets the display's environment so it manages that screen and no other.
        display->m_windowManager.process->setProcessEnvironment(display->environment());
        display->m_windowManager.process->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
        if (!display->m_windowManager.process->waitForStarted(5000))
            return nullptr;
        // The root window gains _NET_SUPPORTING_WM_CHECK once a window manager has taken the
        // screen; until xprop reports its window id, windows would be unmanaged.
        if (!waitFor(
                [&] {
                    return display
                        ->output(QStringLiteral("xprop"),
                                 {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                        .contains(QLatin1String("window id"));
                },
                10000))
            return nullptr;
        return display;
    }

    // DISPLAY selects the virtual screen; the xcb platform and the removed WAYLAND_DISPLAY keep Qt
    // programs and tools off any Wayland session.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    // Waits up to ten seconds and returns whatever standard output came, finished or not; standard
    // error is dropped.
    QString output(const QString &program, const QStringList &arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(program, arguments);
        process.waitForFinished(10000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

    // The id of the managed normal window titled "Saffin", if one is mapped.
    std::optional<QString> mainWindow() const
    {
        // wmctrl -l prints the id, desktop, host and then the title; from "0x00a00003  0 host
        // Saffin", simplified() and split give the title "Saffin" from the fourth field on.
        for (const QString &line :
             output(QStringLiteral("wmctrl"), {QStringLiteral("-l")}).split(QLatin1Char('\n'))) {
            const QStringList fields = line.simplified().split(QLatin1Char(' '));
            if (fields.size() < 4 || fields.mid(3).join(QLatin1Char(' ')) != QLatin1String("Saffin"))
                continue;
            // Only a window of normal type counts, so another window with the same title is
            // skipped.
            if (property(fields.first(), "_NET_WM_WINDOW_TYPE")
                    .contains(QLatin1String("_NET_WM_WINDOW_TYPE_NORMAL")))
                return fields.first();
        }
        return std::nullopt;
    }

    QString property(const QString &window, const char *name) const
    {
        return output(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QLatin1String(name)});
    }

    bool isMaximised(const QString &window) const
    {
        const QString state = property(window, "_NET_WM_STATE");
        // Maximised means both the vertical and the horizontal flag are set.
        return state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
               state.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
    }

    // The window with its frame, in screen coordinates.
    QRect frameOf(const QString &window) const
    {
        const QString info = output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
        // Takes the signed integer after a label in xwininfo's output; a missing label gives 0.
        auto number = [&](const char *label) {
            const QRegularExpression pattern(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)"));
            return pattern.match(info).captured(1).toInt();
        };
        const QRect client(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
                           number("Height"));
        // _NET_FRAME_EXTENTS reads as left, right, top, bottom after the '='; without exactly four
        // values the client rectangle is returned unframed.
        const QStringList extents =
            property(window, "_NET_FRAME_EXTENTS").section(QLatin1Char('='), 1).split(QLatin1Char(','));
        if (extents.size() != 4)
            return client;
        // With extents 1, 1, 22, 4 and client (1, 22, 800×600), the frame is (0, 0, 802×626).
        return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                               extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
    }

private:
    // Only start() makes instances, after checking the tools are there.
    ManagedDisplay() = default;

    QString m_name;
    // Members are destroyed in reverse, so the window manager is stopped before the X server it
    // runs on.
    Started m_server, m_windowManager;
};

// One start of the built program on the data folder, up to its window and past the start's last moves.
class ProgramWindow {
public:
    ProgramWindow(const ManagedDisplay &display, const QString &dataHome) : m_display(display)
    {
        QProcessEnvironment environment = display.environment();
        // XDG_DATA_HOME points the program at the test's data folder, where it keeps
        // Saffin/Saffin.ini.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        // Lets Qt WebEngine run without its sandbox and GPU on the virtual screen.
        environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
        m_run.process->setProcessEnvironment(environment);
        m_run.process->start(QStringLiteral(SAFFIN_PROGRAM), {});
        // Results are not checked here: if the window never appears, window() stays empty and the
        // tests assert on that.
        m_run.process->waitForStarted(10000);
        waitFor([&] { return (m_window = display.mainWindow()).has_value(); }, 60000);
        // What went wrong showed about one and a half seconds after the window.
        QThread::msleep(3000);
    }

    const std::optional<QString> &window() const { return m_window; }

    // Closes it as the window manager's close button does, and waits for the program to end.
    bool close()
    {
        // Needs a window id, so callers assert window() first.
        m_display.output(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), *m_window});
        // True when the program exits within thirty seconds of the close.
        return m_run.process->waitForFinished(30000);
    }

private:
    // Held by reference: the display must outlive this ProgramWindow.
    const ManagedDisplay &m_display;
    // Its destructor stops the program if a failed assertion left it running.
    Started m_run;
    std::optional<QString> m_window;
};

QByteArray rememberedMaximized(const TempDataDir &home)
{
    const QByteArray places = home.read("Saffin/Saffin.ini");
    const qsizetype at = places.indexOf("Maximized=");
    // Takes 11 bytes from the key on, which is "Maximized=" and one character, such as
    // "Maximized=1"; empty when the key is absent.
    return at < 0 ? QByteArray() : places.mid(at, 11);
}

} // namespace

TEST(WindowManager, AMaximisedWindowComesBackMaximisedAndANormalOneWhollyOnTheScreen)
{
    const std::unique_ptr<ManagedDisplay> display = ManagedDisplay::start();
    if (!display)
        GTEST_SKIP() << "Xvfb with openbox could not be started";
    TempDataDir home(false);

    {
        ProgramWindow first(*display, home.path());
        ASSERT_TRUE(first.window()) << "the main window never showed";
        display->output(QStringLiteral("wmctrl"),
                        {QStringLiteral("-i"), QStringLiteral("-r"), *first.window(), QStringLiteral("-b"),
                         QStringLiteral("add,maximized_vert,maximized_horz")});
        ASSERT_TRUE(waitFor([&] { return display->isMaximised(*first.window()); }, 10000));
        ASSERT_TRUE(first.close());
    }
    // Closing the program saves the maximised state into the ini.
    EXPECT_EQ(rememberedMaximized(home), "Maximized=1");

    // Two restarts, so a window that came back maximised must also save itself as maximised again.
    for (int start = 0; start < 2; ++start) {
        ProgramWindow again(*display, home.path());
        ASSERT_TRUE(again.window());
        EXPECT_TRUE(display->isMaximised(*again.window())) << "start " << start;
        const QRect frame = display->frameOf(*again.window());
        EXPECT_TRUE(QRect(0, 0, kScreenWidth, kScreenHeight).contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        ASSERT_TRUE(again.close());
        EXPECT_EQ(rememberedMaximized(home), "Maximized=1") << "start " << start;
    }

    // Unmaximised, the window keeps the screen-filling size it was saved with: its frame must still fit.
    QByteArray places = home.read("Saffin/Saffin.ini");
    // Edits the saved state in place, leaving the saved size as it was.
    home.write("Saffin/Saffin.ini", places.replace("Maximized=1", "Maximized=0"));
    ProgramWindow normal(*display, home.path());
    ASSERT_TRUE(normal.window());
    EXPECT_FALSE(display->isMaximised(*normal.window()));
    const QRect frame = display->frameOf(*normal.window());
    EXPECT_TRUE(QRect(0, 0, kScreenWidth, kScreenHeight).contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    ASSERT_TRUE(normal.close());
}
