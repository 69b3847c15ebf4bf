// The start-up of the real executable as a user meets it: from the command until the splash is on
// the screen, and until the main window is, on a realistic store of 1,000, 10,000 and 100,000
// recipes. The program runs on an X server of its own (Xvfb), the data folder being the folder of
// a linked copy of the executable, as in a portable install.
#include "bench/startup/PortableInstall.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int kSplashPauseMs = 1000;
constexpr int kSplashWidth = 360;

class VirtualScreen {
public:
    VirtualScreen()
    {
        m_server.start(QStringLiteral("Xvfb"),
                       {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        for (int i = 0; i < 200 && !m_display; ++i) {
            QThread::msleep(25);
            m_display = XOpenDisplay(m_name.toLatin1().constData());
        }
        if (!m_display)
            throw std::runtime_error("Xvfb did not start");
        // Windows come and go while they are looked at; a vanished one is simply not the one.
        XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    }
    ~VirtualScreen()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_server.terminate();
        m_server.waitForFinished();
    }
    const QString &name() const { return m_name; }

    // A mapped top-level window of the program: any (the splash) or the main window.
    bool shows(bool mainWindow) const
    {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return false;
        bool found = false;
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            XClassHint hint{};
            if (!XGetClassHint(m_display, children[i], &hint))
                continue;
            const bool ours =
                hint.res_class && QByteArray(hint.res_class).compare("saffin", Qt::CaseInsensitive) == 0;
            XFree(hint.res_name);
            XFree(hint.res_class);
            if (!ours)
                continue;
            // Both carry the program's name; the splash is the small one.
            found = !mainWindow || attributes.width > kSplashWidth;
        }
        if (children)
            XFree(children);
        return found;
    }

private:
    QString m_name = QStringLiteral(":%1").arg(90 + getpid() % 100);
    QProcess m_server;
    Display *m_display = nullptr;
};

void BM_StartUntilShown(benchmark::State &state)
{
    VirtualScreen screen;
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    preparePortableInstall(folder, int(state.range(0)));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), screen.name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    double splashMs = 0, mainMs = 0;
    for (auto _ : state) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setStandardOutputFile(QProcess::nullDevice());
        program.setStandardErrorFile(QProcess::nullDevice());
        QElapsedTimer timer;
        timer.start();
        program.start(folder + QStringLiteral("saffin"), {});
        qint64 splash = -1;
        program.waitForStarted();
        while (!screen.shows(true) && timer.elapsed() < 60000) {
            if (splash < 0 && screen.shows(false))
                splash = timer.nsecsElapsed();
            QThread::usleep(500);
        }
        const qint64 shown = timer.nsecsElapsed();
        splashMs = double(splash) / 1e6;
        mainMs = double(shown) / 1e6 - kSplashPauseMs;
        state.SetIterationTime(double(shown) / 1e9);
        program.terminate();
        program.waitForFinished();
        QFile::remove(folder + QStringLiteral("Rezept.htm"));
    }
    // Of the last start: what the user waits beside the prescribed pause.
    state.counters["splash_ms"] = splashMs;
    state.counters["main_beside_pause_ms"] = mainMs;
}
BENCHMARK(BM_StartUntilShown)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
