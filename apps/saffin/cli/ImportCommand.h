#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// "saffin import SOURCE...": every recipe of every source (web address, file or folder) added to
// the store in dataDir, categories matched through the language files of languageDir. Prints "Imported:
// <name>" per recipe added, "Failed: <source>: <reason>" on err per source that gave nothing. Returns the
// command line's exit code.
int runImport(const QStringList &sources, const QString &dataDir, const QString &languageDir,
              QTextStream &out, QTextStream &err);
