#include "app/GuardedApplication.h"
#include "app/Program.h"
#include "cli/CommandLine.h"

#include <QApplication>
#include <QTextStream>

#include <unistd.h>

namespace {

// The command the arguments name, on the data folder of the executable.
int runCommand()
{
    QTextStream out(stdout), err(stderr);
    return runCommandLine(QCoreApplication::arguments().mid(1),
                          Platform::real(QCoreApplication::applicationFilePath()).programFolder, out, err);
}

} // namespace

int main(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Chromium refuses to start its sandbox for the root user; there the views run without it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // A PDF is printed by the HTML view, which needs a GUI application; without a display it
    // works offscreen, so the command runs on a server too.
    if (commandNeedsWindowSystem(arguments)) {
        if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
            qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QApplication application(argc, argv);
        return runCommand();
    }
    // Other commands run without any window, so no display is needed.
    if (argc > 1) {
        QCoreApplication application(argc, argv);
        return runCommand();
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication application(argc, argv);
    // The real path of the executable, also when it was started through PATH or a link.
    Program program(Platform::real(QCoreApplication::applicationFilePath()));
    if (!program.isRunning())
        return 1;
    return application.exec();
}
