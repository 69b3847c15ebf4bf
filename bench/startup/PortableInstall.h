#pragma once

#include <QString>

// A portable install in `folder` (ending with '/'): a linked copy of the executable, its languages,
// its settings and the realistic store's files of that size, linked, not copied.
void preparePortableInstall(const QString &folder, int recipes);
