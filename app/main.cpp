#include "app/GuardedApplication.h"
#include "app/Program.h"
#include "cli/CommandLine.h"

#include <QTextStream>

#include <unistd.h>

int main(int argc, char *argv[]) {
    // Arguments ask for a command: it runs without any window, so no display is needed.
    if (argc > 1) {
        QCoreApplication application(argc, argv);
        QTextStream out(stdout), err(stderr);
        return runCommandLine(application.arguments().mid(1),
                              Platform::real(QCoreApplication::applicationFilePath()).programFolder, out, err);
    }
    // Chromium refuses to start its sandbox for the root user; there the views run without it.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    GuardedApplication application(argc, argv);
    // The real path of the executable, also when it was started through PATH or a link.
    Program program(Platform::real(QCoreApplication::applicationFilePath()));
    if (!program.isRunning())
        return 1;
    return application.exec();
}
