#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// Exit codes of the command line.
enum CommandLineExit : int {
    ExitSuccess = 0,     // every source gave at least one recipe
    ExitSomeFailed = 1,  // a source gave nothing
    ExitUsage = 2,       // a wrong command line; the usage was printed
    ExitStoreLocked = 3, // a running copy of the program holds the data folder; nothing was written
};

// Runs "saffin <command> ..." without a window on the data folder, with the language files of
// languageDir (both ending with '/'): the arguments without the program's name. Lines for the user
// go to out, failures and warnings to err.
int runCommandLine(const QStringList &arguments, const QString &dataDir, const QString &languageDir,
                   QTextStream &out, QTextStream &err);

// True when the command prints through the HTML view (a PDF export): it then needs a QApplication
// with a platform, offscreen where there is no display.
bool commandNeedsWindowSystem(const QStringList &arguments);
