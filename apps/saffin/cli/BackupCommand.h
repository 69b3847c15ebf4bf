#pragma once

#include <QString>

class QTextStream;

// "saffin backup FILE.zip": every data file of dataDir into one checked archive.
int runBackup(const QString &zipPath, const QString &dataDir, QTextStream &out, QTextStream &err);

// "saffin restore FILE.zip": the data files of dataDir replaced by the archive's, after checking it.
int runRestore(const QString &zipPath, const QString &dataDir, QTextStream &out, QTextStream &err);
