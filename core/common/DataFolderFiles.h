#pragma once

#include <QStringList>

// The program's data files, the one list of them: their presence beside the executable makes its
// folder the data folder, a backup holds them and a restore replaces them.
const QStringList &dataFolderFiles();
