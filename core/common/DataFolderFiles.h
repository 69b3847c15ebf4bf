#pragma once

#include <QStringList>

// The program's data files, the one list of them: their presence beside the executable makes its
// folder the data folder, a backup holds them and a restore replaces them (one the backup lacks is
// moved aside with the others, so nothing of the replaced cookbook, such as its list's ticks, stays).
const QStringList &dataFolderFiles();

// The household key stays through a restore: the phones already paired keep working, and a backup
// cannot bring in a key someone else knows.
bool keptThroughRestore(const QString &name);
