#pragma once

#include "apps/saffin/cli/CommandLineExit.h"

#include <QString>
#include <QStringList>

class QTextStream;

// Runs "saffin <command> ..." without a window on the data folder, with the language files of
// languageDir (both ending with '/'): the arguments without the program's name. Lines for the user
// go to out, failures and warnings to err.
int runCommandLine(const QStringList &arguments, const QString &dataDir, const QString &languageDir,
                   QTextStream &out, QTextStream &err);

// True when the command prints through the HTML view (a PDF export): it then needs a QApplication
// with a platform, offscreen where there is no display.
bool commandNeedsWindowSystem(const QStringList &arguments);
