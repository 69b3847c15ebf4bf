#include "apps/saffin/cli/CommandLine.h"
#include "apps/saffin/cli/SavedSettings.h"
#include "core/common/Error.h"
#include "core/common/InterfaceLanguage.h"
#include "ui/main/GuardedApplication.h"
#include "ui/main/Program.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <QTextStream>

#include <unistd.h>

namespace {

// The installed theme's icon where there is one, else the sizes built into the program.
QIcon windowIcon()
{
    QIcon builtIn;
    for (const QFileInfo &file : QDir(QStringLiteral(":/saffin/window-icon")).entryInfoList())
        builtIn.addFile(file.filePath() + QStringLiteral("/" SAFFIN_APP_ID ".png"));
    return QIcon::fromTheme(QStringLiteral(SAFFIN_APP_ID), builtIn);
}

// The command the arguments name, on the data folder the executable's place gives.
int runCommand()
{
    QTextStream out(stdout), err(stderr);
    try {
        const Platform platform = Platform::real(QCoreApplication::applicationFilePath());
        // The commands speak the language the window was last given.
        InterfaceLanguage language;
        language.use(readSavedSettings(platform.dataFolder).language);
        return runCommandLine(QCoreApplication::arguments().mid(1), platform.dataFolder,
                              platform.languageFolder, out, err);
    } catch (const Error &error) {
        err << error.text() << '\n';
        return 1;
    }
}

} // namespace

int main(int argc, char *argv[])
{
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
    // Lets the desktop match the windows to the installed entry, and find its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(SAFFIN_APP_ID));
    QApplication::setWindowIcon(windowIcon());
    Platform platform;
    try {
        // The real path of the executable, also when it was started through PATH or a link.
        platform = Platform::real(QCoreApplication::applicationFilePath());
    } catch (const Error &error) {
        QMessageBox::critical(nullptr, QStringLiteral("Saffin"), error.text());
        return 1;
    }
    Program program(std::move(platform));
    if (!program.isRunning())
        return 1;
    return application.exec();
}
